// Radiance HDR files, read back by an independent reader: ImageMagick built
// with floating-point pixels (HDRI), which keeps light above 1.0.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "hdrfile.h"

namespace {

// Round-trips a synthetic picture through the HDR writer and checks the parts around it. Light
// makes the floats, Write_Hdr_File pulls them row by row through a callback, Read_With_Reader has
// a child process decode the file, and Expect_Read_Back compares the two arrays. The other tests
// pin the four encoded bytes, what stays on disk after a failed write, and which names count as
// HDR. Files go to Temp_Path names and are removed at the end of the test that wrote them.
const char* const READER = "convert-im6.q16hdri";

// The process id keeps test processes running side by side off each other's files; within one
// process the same name gives the same path.
std::string Temp_Path(const char* name)
{
  const char* dir = std::getenv("TMPDIR");
  return std::string(dir != nullptr ? dir : "/tmp") + "/skyloom-hdr-" + std::to_string(getpid()) +
         "-" + name;
}

std::vector<unsigned char> Read_Bytes(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in),
                                    std::istreambuf_iterator<char>());
}

bool Exists(const std::string& path)
{
  return std::ifstream(path).good();
}

// The file's pixels as the reader decodes them, as linear floats (its
// colourspace is set, not converted), top row first.
std::vector<float> Read_With_Reader(const std::string& path, int width, int height)
{
  // rgb:- sends bare samples to standard output with no header, so the bytes can be read straight
  // into a float array on a little-endian machine.
  const std::string command = std::string(READER) + " '" + path +
                              "' -set colorspace sRGB -depth 32 -define "
                              "quantum:format=floating-point -endian LSB rgb:-";
  FILE* pipe = popen(command.c_str(), "r");
  std::vector<float> pixels(static_cast<size_t>(width) * height * 3);
  if (pipe == nullptr) {
    ADD_FAILURE() << "cannot run " << command;
    return {};
  }
  const size_t got = std::fread(pixels.data(), sizeof(float), pixels.size(), pipe);
  // One byte past the expected count means the decoded picture is larger than width by height,
  // which the count in got alone would not show.
  char extra;
  const bool more = std::fread(&extra, 1, 1, pipe) == 1;
  const int status = pclose(pipe);
  EXPECT_EQ(status, 0) << command;
  EXPECT_EQ(got, pixels.size()) << command;
  EXPECT_FALSE(more) << command;
  return pixels;
}

// Light with smooth ramps (runs), noise (literal spans), values far above 1
// and none at all.
std::vector<float> Light(int width, int height)
{
  std::vector<float> light(static_cast<size_t>(width) * height * 3);
  for (int y = 0; y < height; y++) {
    for (int x = 0; x < width; x++) {
      float* p = &light[(static_cast<size_t>(y) * width + x) * 3];
      // Unsigned arithmetic wraps, so the noise is the same on every run.
      const unsigned hash =
          (static_cast<unsigned>(x) * 2654435761u) ^ (static_cast<unsigned>(y) * 40503u);
      p[0] = x < width / 3 ? 0.0f : 0.001f * static_cast<float>(hash % 4096);
      // Green depends on y alone, so it is one long run in each row; at height 37 it climbs from
      // 0.05 to about 19.5.
      p[1] = 0.05f + 20.0f * static_cast<float>(y) / static_cast<float>(height);
      p[2] = (x + y) % 17 == 0 ? 1000.0f : 0.25f;
    }
  }
  return light;
}

void Expect_Read_Back(const std::vector<float>& light, const std::vector<float>& read, int width)
{
  // Must come first, since the loop indexes read by light's size; read is empty when the reader
  // could not be started. A failed ASSERT leaves only this function, so the caller still removes
  // its file.
  ASSERT_EQ(read.size(), light.size());
  float largest = 0.0f;
  for (size_t i = 0; i < light.size(); i += 3) {
    const float* a = &light[i];
    const float* b = &read[i];
    // The brightest channel sets the step for all three: at 1000 the step is 1024/256 = 4, inside
    // the tolerance of 7.8.
    const float top = std::fmax(a[0], std::fmax(a[1], a[2]));
    largest = std::fmax(largest, b[0]);
    largest = std::fmax(largest, std::fmax(b[1], b[2]));
    for (int c = 0; c < 3; c++) {
      // A shared 8-bit mantissa: within 1/128 of the brightest channel.
      ASSERT_NEAR(b[c], a[c], top / 128.0f + 1e-30f)
          << "pixel " << (i / 3) % width << "," << (i / 3) / width << " channel " << c;
    }
  }
  EXPECT_GT(largest, 900.0f);
}

TEST(HdrFile, AnIndependentReaderGetsTheLightBackAboveOne)
{
  // 8 and 32767 bound run-length rows; 7 is written flat.
  for (int width : {640, 7, 8, 300}) {
    const int height = 37;
    const std::string path = Temp_Path(("light-" + std::to_string(width) + ".hdr").c_str());
    const std::vector<float> light = Light(width, height);
    ASSERT_TRUE(Write_Hdr_File(path.c_str(), width, height,
                               [&](int y) { return &light[static_cast<size_t>(y) * width * 3]; }));
    EXPECT_FALSE(Exists(path + ".tmp"));
    const std::vector<unsigned char> bytes = Read_Bytes(path);
    const std::string head(bytes.begin(), bytes.begin() + 11);
    EXPECT_EQ(head, "#?RADIANCE\n");
    // At width 7 flat pixels alone take 7 * 37 * 4 = 1036 bytes and the header comes on top, so
    // the bound could not hold.
    if (width >= 8) {
      // Run-length encoded: smaller than flat pixels.
      EXPECT_LT(bytes.size(), static_cast<size_t>(width) * height * 4) << width;
    }
    Expect_Read_Back(light, Read_With_Reader(path, width, height), width);
    std::remove(path.c_str());
  }
}

TEST(HdrFile, SharedExponentBytes)
{
  struct SCase {
    float R, G, B;
    unsigned char Bytes[4];
  };
  // The last byte is the exponent plus 128, and each channel is value * 256 / 2^exponent. For 0.75
  // the exponent is 0, giving 192 and 128; for 1.0 it is 1, giving 128 and 129.
  const SCase cases[] = {
      {1.0f, 0.5f, 0.25f, {128, 64, 32, 129}},
      {4.0f, 4.0f, 4.0f, {128, 128, 128, 131}},
      {0.0f, 0.0f, 0.0f, {0, 0, 0, 0}},
      {-3.0f, 2.0f, 0.0f, {0, 128, 0, 130}},          // negative light is none
      {std::nanf(""), 1.0f, 0.0f, {0, 128, 0, 129}},  // and so is not-a-number
      {1e-40f, 0.0f, 0.0f, {0, 0, 0, 0}},
      {0.75f, 0.0f, 0.0f, {192, 0, 0, 128}},
  };
  for (const SCase& c : cases) {
    unsigned char rgbe[4];
    Encode_Rgbe(c.R, c.G, c.B, rgbe);
    for (int i = 0; i < 4; i++) {
      EXPECT_EQ(rgbe[i], c.Bytes[i]) << c.R << " " << c.G << " " << c.B << " byte " << i;
    }
  }
}

TEST(HdrFile, AFailedWriteLeavesThePreviousFile)
{
  const std::string path = Temp_Path("kept.hdr");
  {
    // The temporary stream closes at the semicolon, so the old content is on disk before the write
    // begins.
    std::ofstream(path) << "previous";
  }
  const std::vector<float> row(16 * 3, 2.0f);
  // The light runs out halfway through.
  EXPECT_FALSE(
      Write_Hdr_File(path.c_str(), 16, 10, [&](int y) { return y < 5 ? row.data() : nullptr; }));
  const std::vector<unsigned char> bytes = Read_Bytes(path);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "previous");
  EXPECT_FALSE(Exists(path + ".tmp"));
  // A folder that does not exist.
  EXPECT_FALSE(
      Write_Hdr_File((path + ".missing/x.hdr").c_str(), 16, 1, [&](int) { return row.data(); }));
  std::remove(path.c_str());
}

// Case is ignored, the dot is required, and only the end of the name counts.
TEST(HdrFile, NamesEndingInHdr)
{
  EXPECT_TRUE(Is_Hdr_File_Name("sky.hdr"));
  EXPECT_TRUE(Is_Hdr_File_Name("a/b/SKY.HdR"));
  EXPECT_FALSE(Is_Hdr_File_Name("sky.png"));
  EXPECT_FALSE(Is_Hdr_File_Name("hdr"));
  EXPECT_FALSE(Is_Hdr_File_Name("sky.hdr.bmp"));
}

}  // namespace
