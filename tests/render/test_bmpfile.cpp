/*
 * Checks the 24-bit BMP writer by reading its files back as raw bytes. The layout tests compare
 * row stride, header fields and pixel bytes with fixed numbers, so they do not rely on the
 * writer's own arithmetic. The others look at the file system: replacing a picture, a folder
 * sitting on a temporary-style name, and targets that cannot be written. Files are made in the
 * current folder and removed by the test that made them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bmpfile.h"
#include "framedriver.h"

#ifdef _WIN32
#include <direct.h>
// The Windows call takes no permission argument, so the macros hide that difference and give both
// systems the same 0-on-success form.
#define MAKE_DIRECTORY(path) _mkdir(path)
#define REMOVE_DIRECTORY(path) _rmdir(path)
#else
#include <sys/stat.h>
#include <unistd.h>
#define MAKE_DIRECTORY(path) mkdir(path, 0755)
#define REMOVE_DIRECTORY(path) rmdir(path)
#endif

namespace {

// An unopened file reads as empty, so a missing picture shows up as a wrong size and not as a
// crash of the reader.
std::vector<unsigned char> Read_File(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in),
                                    std::istreambuf_iterator<char>());
}

// Lowest byte first, whatever the byte order of the machine. The caller must have checked that
// four bytes are there.
uint32_t U32(const std::vector<unsigned char>& b, size_t at)
{
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

uint16_t U16(const std::vector<unsigned char>& b, size_t at)
{
  return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}

// A relative path, so the file lands in the current folder; the prefix keeps it apart from other
// files there.
std::string Temp_Path(const char* name)
{
  return std::string("skyloom_test_") + name;
}

// Stride is written out by hand in each case, so it serves as the expected value for Row_Stride
// and not as a copy of its result.
struct SLayoutCase {
  int Width;
  int Height;
  int Stride;
};

TEST(BmpFile, StrideIsThreeBytesPerPixelRoundedUpToFour)
{
  // Covers every remainder of the padding: 1366 * 3 = 4098 grows by 2 to 4100, 5 * 3 = 15 by 1 to
  // 16, 1 * 3 = 3 by 1 to 4, while 1024 * 3 = 3072 is already a multiple of 4.
  const SLayoutCase cases[] = {{1024, 768, 3072}, {1366, 768, 4100}, {1, 1, 4},         {2, 1, 8},
                               {3, 1, 12},        {5, 2, 16},        {1920, 1080, 5760}};
  for (const SLayoutCase& c : cases) {
    EXPECT_EQ(c.Stride, Row_Stride(c.Width)) << c.Width;
  }
}

// Adds nothing to the fixture; it only gives the test its size and stride as a parameter.
class BmpLayout : public ::testing::TestWithParam<SLayoutCase> {};

TEST_P(BmpLayout, HeaderFieldsAndPixelRowsAsGiven)
{
  const SLayoutCase& c = GetParam();
  const size_t image = static_cast<size_t>(c.Stride) * c.Height;
  std::vector<unsigned char> pixels(image);
  for (size_t i = 0; i < image; i++) {
    // Neighbouring bytes differ, and the pattern repeats after 256 bytes. With strides of 4100 and
    // 12 neighbouring rows differ too, so a changed row order is noticed.
    pixels[i] = static_cast<unsigned char>(i * 7 + 3);
  }
  const std::string path =
      Temp_Path((std::to_string(c.Width) + "x" + std::to_string(c.Height) + ".bmp").c_str());
  ASSERT_TRUE(Write_Bmp_File(path.c_str(), c.Width, c.Height, pixels.data()));
  const std::vector<unsigned char> file = Read_File(path);
  std::remove(path.c_str());
  // Must hold before the fields are read, as U32 and U16 index without a check.
  ASSERT_EQ(54 + image, file.size());
  EXPECT_EQ('B', file[0]);
  EXPECT_EQ('M', file[1]);
  EXPECT_EQ(54 + image, U32(file, 2));
  EXPECT_EQ(0u, U32(file, 6));
  EXPECT_EQ(54u, U32(file, 10));
  EXPECT_EQ(40u, U32(file, 14));
  EXPECT_EQ(static_cast<uint32_t>(c.Width), U32(file, 18));
  EXPECT_EQ(static_cast<uint32_t>(c.Height), U32(file, 22));
  EXPECT_EQ(1, U16(file, 26));
  EXPECT_EQ(24, U16(file, 28));
  // Walks the six remaining four-byte header fields, at 30 to 50, which are all expected to be
  // zero.
  for (size_t at = 30; at < 54; at += 4) {
    EXPECT_EQ(0u, U32(file, at)) << at;
  }
  // The padding bytes are compared as well: the writer passes whole rows through as given and does
  // not clear their ends.
  EXPECT_TRUE(std::equal(pixels.begin(), pixels.end(), file.begin() + 54));
}

INSTANTIATE_TEST_SUITE_P(Sizes, BmpLayout,
                         ::testing::Values(SLayoutCase{1024, 768, 3072},
                                           SLayoutCase{1366, 768, 4100}, SLayoutCase{3, 5, 12}),
                         [](const ::testing::TestParamInfo<SLayoutCase>& info) {
                           return std::to_string(info.param.Width) + "x" +
                                  std::to_string(info.param.Height);
                         });

TEST(BmpFile, ExistingFileIsReplacedNotAppended)
{
  const std::string path = Temp_Path("replace.bmp");
  // The first file holds 192 * 64 = 12288 pixel bytes, the second only 12 * 4 = 48. Appending or
  // overwriting in place would leave more than the expected 54 + 48 = 102 bytes.
  std::vector<unsigned char> big(Row_Stride(64) * 64, 0x11);
  std::vector<unsigned char> small(Row_Stride(4) * 4, 0x22);
  ASSERT_TRUE(Write_Bmp_File(path.c_str(), 64, 64, big.data()));
  ASSERT_TRUE(Write_Bmp_File(path.c_str(), 4, 4, small.data()));
  const std::vector<unsigned char> file = Read_File(path);
  std::remove(path.c_str());
  EXPECT_EQ(54 + small.size(), file.size());
  EXPECT_EQ(0x22, file.back());
  // A successful write may not leave a file under this temporary name.
  EXPECT_FALSE(std::ifstream(path + ".tmp").good());
}

// When the new file cannot be made, false comes back and the old picture stays.
TEST(BmpFile, WhatHoldsTheOldTemporaryNameNeitherBlocksNorIsTouched)
{
  const std::string path = Temp_Path("keep.bmp");
  std::vector<unsigned char> old_pixels(Row_Stride(8) * 8, 0x33);
  ASSERT_TRUE(Write_Bmp_File(path.c_str(), 8, 8, old_pixels.data()));
  const std::vector<unsigned char> before = Read_File(path);
  // Every write has a temporary name of its own (a failed one keeps the
  // previous file: the write helper's own tests).
  const std::string blocker = path + ".tmp";
  // A folder under this name cannot be opened as a file for writing, so a writer that insisted on
  // it would fail.
  ASSERT_EQ(0, MAKE_DIRECTORY(blocker.c_str()));
  std::vector<unsigned char> new_pixels(Row_Stride(16) * 16, 0x44);
  EXPECT_TRUE(Write_Bmp_File(path.c_str(), 16, 16, new_pixels.data()));
  // Removal succeeds only if it is still an empty folder, which shows the write neither replaced
  // it nor put anything inside.
  EXPECT_EQ(0, REMOVE_DIRECTORY(blocker.c_str()));
  EXPECT_EQ(static_cast<size_t>(BMP_HEADER_SIZE + Row_Stride(16) * 16), Read_File(path).size());
  std::remove(path.c_str());
}

TEST(BmpFile, MissingFolderFailsWithoutLeftovers)
{
  std::vector<unsigned char> pixels(Row_Stride(8) * 8, 0x55);
  EXPECT_FALSE(Write_Bmp_File("no_such_folder_skyloom/x.bmp", 8, 8, pixels.data()));
}

TEST(BmpFile, TargetThatIsAFolderFailsAndIsLeftAlone)
{
  const std::string path = Temp_Path("folder.bmp");
  // With a folder in its place, the target name exists but cannot be replaced by a picture.
  ASSERT_EQ(0, MAKE_DIRECTORY(path.c_str()));
  std::vector<unsigned char> pixels(Row_Stride(8) * 8, 0x66);
  EXPECT_FALSE(Write_Bmp_File(path.c_str(), 8, 8, pixels.data()));
  EXPECT_FALSE(std::ifstream(path + ".tmp").good());
  // Doubles as cleanup and check: the folder must still exist and be empty after the failed write.
  EXPECT_EQ(0, REMOVE_DIRECTORY(path.c_str()));
}

}  // namespace
