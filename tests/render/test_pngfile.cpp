#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "framedriver.h"
#include "pngfile.h"

#ifdef _WIN32
#include <direct.h>
#define MAKE_DIRECTORY(path) _mkdir(path)
#define REMOVE_DIRECTORY(path) _rmdir(path)
#else
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#define MAKE_DIRECTORY(path) mkdir(path, 0755)
#define REMOVE_DIRECTORY(path) rmdir(path)
#endif

namespace {

std::vector<unsigned char> Read_File(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in),
                                    std::istreambuf_iterator<char>());
}

void Write_File(const std::string& path, const std::vector<unsigned char>& bytes)
{
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

bool Exists(const std::string& path)
{
  return std::ifstream(path).good();
}

// Rows in the read-back layout whose every pixel byte differs from its
// neighbours, with zero fill bytes as the frame driver leaves them.
std::vector<unsigned char> Pattern(int width, int height)
{
  const size_t stride = static_cast<size_t>(Row_Stride(width));
  std::vector<unsigned char> rows(stride * static_cast<size_t>(height), 0);
  for (int y = 0; y < height; y++) {
    for (int i = 0; i < width * 3; i++) {
      rows[stride * y + i] = static_cast<unsigned char>(y * 31 + i * 7 + 1);
    }
  }
  return rows;
}

const std::vector<SPngText> TEXTS = {
    {"Software", "Skyloom"},
    {"Seed", "4294967295"},
    {"Render", "--seed 4294967295 --width 5 --height 3"},
    {"Empty", ""},
    {"Latin1", "caf\xe9 \xfc"},
};

struct SSizeCase {
  int Width;
  int Height;
};

class PngRoundTrip : public ::testing::TestWithParam<SSizeCase> {};

// What is written decodes to the same pixels, rows in the same order, with the
// texts in the order given.
TEST_P(PngRoundTrip, PixelsAndTextsComeBackExactly)
{
  const SSizeCase& c = GetParam();
  const std::vector<unsigned char> rows = Pattern(c.Width, c.Height);
  const std::string path =
      "skyloom_test_" + std::to_string(c.Width) + "x" + std::to_string(c.Height) + ".png";
  ASSERT_TRUE(Write_Png_File(path.c_str(), c.Width, c.Height, rows.data(), TEXTS));
  EXPECT_FALSE(Exists(path + ".tmp"));
  const std::vector<unsigned char> file = Read_File(path);
  ASSERT_GT(file.size(), 8u);
  const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  EXPECT_TRUE(std::equal(signature, signature + 8, file.begin()));

  SPicture picture;
  std::vector<SPngText> texts;
  ASSERT_TRUE(Read_Png_File(path.c_str(), &picture, &texts));
  std::remove(path.c_str());
  EXPECT_EQ(c.Width, picture.Width);
  EXPECT_EQ(c.Height, picture.Height);
  EXPECT_TRUE(rows == picture.Rows);
  ASSERT_EQ(TEXTS.size(), texts.size());
  for (size_t i = 0; i < TEXTS.size(); i++) {
    EXPECT_EQ(TEXTS[i].Key, texts[i].Key) << i;
    EXPECT_EQ(TEXTS[i].Value, texts[i].Value) << i;
  }
  ASSERT_NE(nullptr, Find_Png_Text(texts, "Seed"));
  EXPECT_EQ("4294967295", *Find_Png_Text(texts, "Seed"));
  EXPECT_EQ(nullptr, Find_Png_Text(texts, "Missing"));
}

INSTANTIATE_TEST_SUITE_P(Sizes, PngRoundTrip,
                         ::testing::Values(SSizeCase{1, 1}, SSizeCase{5, 3}, SSizeCase{1366, 4},
                                           SSizeCase{2, 700}),
                         [](const ::testing::TestParamInfo<SSizeCase>& info) {
                           return std::to_string(info.param.Width) + "x" +
                                  std::to_string(info.param.Height);
                         });

TEST(PngFile, WithoutTextsAndReplacingAnExistingFile)
{
  const std::string path = "skyloom_test_replace.png";
  const std::vector<unsigned char> big = Pattern(64, 64);
  const std::vector<unsigned char> small = Pattern(4, 2);
  ASSERT_TRUE(Write_Png_File(path.c_str(), 64, 64, big.data(), TEXTS));
  ASSERT_TRUE(Write_Png_File(path.c_str(), 4, 2, small.data(), {}));
  SPicture picture;
  std::vector<SPngText> texts;
  ASSERT_TRUE(Read_Png_File(path.c_str(), &picture, &texts));
  std::remove(path.c_str());
  EXPECT_EQ(4, picture.Width);
  EXPECT_EQ(2, picture.Height);
  EXPECT_TRUE(small == picture.Rows);
  EXPECT_TRUE(texts.empty());
}

// A write that cannot finish leaves the old file as it was and nothing else.
TEST(PngFile, FailedWritesLeaveNoPartialFile)
{
  const std::vector<unsigned char> rows = Pattern(8, 8);
  EXPECT_FALSE(Write_Png_File("no_such_folder_skyloom/x.png", 8, 8, rows.data(), TEXTS));

  const std::string folder = "skyloom_test_folder.png";
  ASSERT_EQ(0, MAKE_DIRECTORY(folder.c_str()));
  EXPECT_FALSE(Write_Png_File(folder.c_str(), 8, 8, rows.data(), TEXTS));
  EXPECT_FALSE(Exists(folder + ".tmp"));
  EXPECT_EQ(0, REMOVE_DIRECTORY(folder.c_str()));

  // Whatever holds the old fixed temporary name neither blocks the write nor
  // is touched by it: every write has a name of its own.
  const std::string path = "skyloom_test_kept.png";
  ASSERT_TRUE(Write_Png_File(path.c_str(), 8, 8, rows.data(), TEXTS));
  const std::vector<unsigned char> before = Read_File(path);
  const std::string blocker = path + ".tmp";
  ASSERT_EQ(0, MAKE_DIRECTORY(blocker.c_str()));
  const std::vector<unsigned char> other = Pattern(16, 16);
  EXPECT_TRUE(Write_Png_File(path.c_str(), 16, 16, other.data(), TEXTS));
  EXPECT_EQ(0, REMOVE_DIRECTORY(blocker.c_str()));
  EXPECT_FALSE(before == Read_File(path));
  SPicture picture;
  std::vector<SPngText> texts;
  ASSERT_TRUE(Read_Png_File(path.c_str(), &picture, &texts));
  EXPECT_EQ(16, picture.Width);
  std::remove(path.c_str());
}

// The chunk after IHDR (which ends at byte 33) made a text chunk whose length
// field says length, or, for 0, one byte more than the rest of the file holds.
std::vector<unsigned char> Lying_Text_Chunk(std::vector<unsigned char> png, uint32_t length)
{
  if (length == 0) {
    length = static_cast<uint32_t>(png.size() - 33 - 12 + 1);
  }
  const unsigned char head[8] = {static_cast<unsigned char>(length >> 24),
                                 static_cast<unsigned char>(length >> 16),
                                 static_cast<unsigned char>(length >> 8),
                                 static_cast<unsigned char>(length),
                                 't',
                                 'E',
                                 'X',
                                 't'};
  png.insert(png.begin() + 33, head, head + 8);
  return png;
}

// A whole, valid text chunk of MAX_PNG_TEXT_BYTES + 1 bytes after IHDR.
std::vector<unsigned char> Long_Text_Chunk(std::vector<unsigned char> png)
{
  const uint32_t length = MAX_PNG_TEXT_BYTES + 1;
  std::vector<unsigned char> chunk = {static_cast<unsigned char>(length >> 24),
                                      static_cast<unsigned char>(length >> 16),
                                      static_cast<unsigned char>(length >> 8),
                                      static_cast<unsigned char>(length),
                                      't',
                                      'E',
                                      'X',
                                      't',
                                      'K',
                                      0};
  chunk.resize(8 + length + 4, 'x');
  png.insert(png.begin() + 33, chunk.begin(), chunk.end());
  return png;
}

// Missing, truncated, damaged and foreign files are refused, never half read.
TEST(PngFile, BadFilesAreRefused)
{
  const std::string good_path = "skyloom_test_source.png";
  const std::vector<unsigned char> rows = Pattern(32, 32);
  ASSERT_TRUE(Write_Png_File(good_path.c_str(), 32, 32, rows.data(), TEXTS));
  const std::vector<unsigned char> good = Read_File(good_path);
  std::remove(good_path.c_str());

  std::vector<unsigned char> bad_signature = good;
  bad_signature[1] = 'Q';
  const std::vector<unsigned char> bmp = {'B', 'M', 0x3A, 0, 0, 0, 0, 0, 0, 0, 0x36, 0, 0, 0};
  const struct {
    const char* Name;
    std::vector<unsigned char> Bytes;
  } cases[] = {
      {"empty", {}},
      {"signature only", std::vector<unsigned char>(good.begin(), good.begin() + 8)},
      {"cut in the header", std::vector<unsigned char>(good.begin(), good.begin() + 20)},
      {"cut in the image data", std::vector<unsigned char>(good.begin(), good.begin() + 60)},
      {"wrong signature", bad_signature},
      {"a BMP", bmp},
      {"text", {'h', 'e', 'l', 'l', 'o'}},
      {"a text chunk claiming 0x7FFFFFFF bytes", Lying_Text_Chunk(good, 0x7FFFFFFF)},
      {"a text chunk claiming one byte past the end", Lying_Text_Chunk(good, 0)},
      {"a text chunk longer than any of ours", Long_Text_Chunk(good)},
  };
  SPicture picture;
  std::vector<SPngText> texts;
  EXPECT_FALSE(Read_Png_File("skyloom_test_missing.png", &picture, &texts));
  for (const auto& c : cases) {
    const std::string path = "skyloom_test_bad.png";
    Write_File(path, c.Bytes);
    EXPECT_FALSE(Read_Png_File(path.c_str(), &picture, &texts)) << c.Name;
    std::remove(path.c_str());
  }
}

#ifndef _WIN32
// A small file whose text chunk claims 2 GB is refused from its length field:
// the reader's peak memory does not grow by anything like the claim.
TEST(PngFile, ALyingTextLengthCostsNoMemory)
{
  const std::string path = "skyloom_test_lying.png";
  const std::vector<unsigned char> rows = Pattern(32, 32);
  ASSERT_TRUE(Write_Png_File(path.c_str(), 32, 32, rows.data(), TEXTS));
  const std::vector<unsigned char> lying = Lying_Text_Chunk(Read_File(path), 0x7FFFFFFF);
  Write_File(path, lying);
  struct rusage before;
  getrusage(RUSAGE_SELF, &before);
  SPicture picture;
  std::vector<SPngText> texts;
  for (int i = 0; i < 100; i++) {
    EXPECT_FALSE(Read_Png_File(path.c_str(), &picture, &texts));
  }
  struct rusage after;
  getrusage(RUSAGE_SELF, &after);
  // In kilobytes: less than 16 MB more at the peak.
  EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 16 * 1024);
  std::remove(path.c_str());
}
#endif

}  // namespace
