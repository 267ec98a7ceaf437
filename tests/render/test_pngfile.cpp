/*
 * Writes pictures to PNG files in the working folder, reads them back and compares size, rows and
 * texts, then feeds the readers files that are cut, altered or mislabelled. Pattern and Sky make
 * the rows, and a test keeps them as the reference for what comes back. For malformed thumbnails,
 * Chunks_Of takes a good file apart, the test changes one chunk, and Png_Of joins the pieces again
 * with matching CRCs, so the change itself is what the reader meets. Tests share the folder and
 * may run at the same time, so file names must differ between tests, and each test removes what it
 * made.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "framedriver.h"
#include "picturescale.h"
#include "pngfile.h"

#ifdef _WIN32
#include <direct.h>
// Both platforms' calls return 0 on success, which is what the tests compare with. The Windows
// call takes no permission argument, so the mode appears in the other definition alone.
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

// A file that cannot be opened gives an empty vector, the same as an empty file, so callers check
// the size before they index into the result.
std::vector<unsigned char> Read_File(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  // The stream buffer iterators copy raw bytes; formatted reading would skip bytes that happen to
  // be whitespace.
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in),
                                    std::istreambuf_iterator<char>());
}

void Write_File(const std::string& path, const std::vector<unsigned char>& bytes)
{
  // Opening this way empties a file that already exists, and the stream closes on return, so the
  // bytes are on hand for a reader called next.
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

bool Exists(const std::string& path)
{
  // Decides by opening the file for reading, so a file that is there but cannot be opened counts
  // as absent.
  return std::ifstream(path).good();
}

// Rows in the read-back layout whose every pixel byte differs from its
// neighbours, with zero fill bytes as the frame driver leaves them.
std::vector<unsigned char> Pattern(int width, int height)
{
  // The stride can be larger than width * 3. Tests compare whole row vectors, so a reader must
  // also return the fill bytes as zero to match.
  const size_t stride = static_cast<size_t>(Row_Stride(width));
  std::vector<unsigned char> rows(stride * static_cast<size_t>(height), 0);
  for (int y = 0; y < height; y++) {
    for (int i = 0; i < width * 3; i++) {
      // The cast keeps the value modulo 256. Row 1, byte 2 gives 31 + 14 + 1 = 46; the next byte
      // is 7 more and the byte below is 31 more, so swapped channels, shifted pixels or reversed
      // rows show up.
      rows[stride * y + i] = static_cast<unsigned char>(y * 31 + i * 7 + 1);
    }
  }
  return rows;
}

// Order matters: the tests compare by index, and the thumbnail test picks entry 2 directly. The
// values cover the largest 32-bit number, an empty value and bytes above ASCII; the space in the
// last one also ends the first hex escape.
const std::vector<SPngText> TEXTS = {
    {"Software", "Skyloom"},
    {"Seed", "4294967295"},
    {"Render", "--seed 4294967295 --width 5 --height 3"},
    {"Empty", ""},
    {"Latin1", "caf\xe9 \xfc"},
};

// The bytes our writer makes of these rows; empty where it fails.
std::vector<unsigned char> Png_Bytes(int width, int height, const std::vector<unsigned char>& rows,
                                     const std::vector<SPngText>& texts = TEXTS)
{
  // Cases run side by side in one folder: each writes under its own name.
  const std::string path = std::string("skyloom_test_") +
                           ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png";
  // Call this from a running plain TEST: outside a test there is no current test info, and a
  // parameterised test's name contains a slash, which would turn the file name into a folder path.
  std::vector<unsigned char> bytes;
  if (Write_Png_File(path.c_str(), width, height, rows.data(), texts)) {
    bytes = Read_File(path);
  }
  // Runs after a failed write too, where removing a file that is not there does no harm. The name
  // is then free for a second call from the same test.
  std::remove(path.c_str());
  return bytes;
}

struct SSizeCase {
  int Width;
  int Height;
};

// Holds no state; it ties the size cases to the TEST_P body, which runs once for each of them.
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
  // The finished file must stand alone, with no working copy left beside it.
  EXPECT_FALSE(Exists(path + ".tmp"));
  const std::vector<unsigned char> file = Read_File(path);
  // Must stay fatal: the comparison below reads eight bytes from the start of the file without
  // checking its length.
  ASSERT_GT(file.size(), 8u);
  const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  EXPECT_TRUE(std::equal(signature, signature + 8, file.begin()));

  SPicture picture;
  std::vector<SPngText> texts;
  ASSERT_TRUE(Read_Png_File(path.c_str(), &picture, &texts));
  // Removed as soon as it is read, so that a fatal assertion further down leaves no file behind.
  std::remove(path.c_str());
  EXPECT_EQ(c.Width, picture.Width);
  EXPECT_EQ(c.Height, picture.Height);
  EXPECT_TRUE(rows == picture.Rows);
  ASSERT_EQ(TEXTS.size(), texts.size());
  for (size_t i = 0; i < TEXTS.size(); i++) {
    EXPECT_EQ(TEXTS[i].Key, texts[i].Key) << i;
    EXPECT_EQ(TEXTS[i].Value, texts[i].Value) << i;
  }
  // Find_Png_Text returns a pointer, null for a key that is not there, so this check has to stop
  // the test before the next line dereferences it.
  ASSERT_NE(nullptr, Find_Png_Text(texts, "Seed"));
  EXPECT_EQ("4294967295", *Find_Png_Text(texts, "Seed"));
  EXPECT_EQ(nullptr, Find_Png_Text(texts, "Missing"));
}

// The rows hold 3, 15, 4098 and 6 pixel bytes, none a multiple of four, so a stride rounded up to
// four would add fill in every case. The sizes also cover a single pixel, a very wide picture and
// a very tall one.
INSTANTIATE_TEST_SUITE_P(Sizes, PngRoundTrip,
                         ::testing::Values(SSizeCase{1, 1}, SSizeCase{5, 3}, SSizeCase{1366, 4},
                                           SSizeCase{2, 700}),
                         [](const ::testing::TestParamInfo<SSizeCase>& info) {
                           // The result becomes part of the test's name, so it must be unique and
                           // made of letters, digits or underscores: 5 by 3 gives "5x3".
                           return std::to_string(info.param.Width) + "x" +
                                  std::to_string(info.param.Height);
                         });

TEST(PngFile, WithoutTextsAndReplacingAnExistingFile)
{
  const std::string path = "skyloom_test_replace.png";
  const std::vector<unsigned char> big = Pattern(64, 64);
  const std::vector<unsigned char> small = Pattern(4, 2);
  ASSERT_TRUE(Write_Png_File(path.c_str(), 64, 64, big.data(), TEXTS));
  // The second picture is smaller and has no texts, so anything surviving from the first file
  // would show as a wrong size, wrong rows or a leftover text.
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
  // The folder does not exist, so no file can be created there, neither the final one nor a
  // temporary one.
  EXPECT_FALSE(Write_Png_File("no_such_folder_skyloom/x.png", 8, 8, rows.data(), TEXTS));

  const std::string folder = "skyloom_test_folder.png";
  // A folder now holds the target's own name, so the write has to fail when it comes to put a file
  // there.
  ASSERT_EQ(0, MAKE_DIRECTORY(folder.c_str()));
  EXPECT_FALSE(Write_Png_File(folder.c_str(), 8, 8, rows.data(), TEXTS));
  EXPECT_FALSE(Exists(folder + ".tmp"));
  // Removing a folder succeeds only when it is empty, so a result of 0 also shows that nothing was
  // written inside it.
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
  // A result of 0 shows that the folder is still there and still empty after the write.
  EXPECT_EQ(0, REMOVE_DIRECTORY(blocker.c_str()));
  // The new picture is 16 by 16 instead of 8 by 8, so equal bytes would mean that the reported
  // success replaced nothing.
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
  // PNG stores lengths with the most significant byte first. These eight bytes are all that is
  // inserted: no data or CRC follows them, so the chunks that came after IHDR are now read as this
  // chunk's contents.
  const unsigned char head[8] = {static_cast<unsigned char>(length >> 24),
                                 static_cast<unsigned char>(length >> 16),
                                 static_cast<unsigned char>(length >> 8),
                                 static_cast<unsigned char>(length),
                                 't',
                                 'E',
                                 'X',
                                 't'};
  // Offset 33 is the 8-byte signature plus IHDR's 4 length, 4 type, 13 data and 4 CRC bytes. The
  // input must be at least that long.
  png.insert(png.begin() + 33, head, head + 8);
  return png;
}

// A whole, valid text chunk of MAX_PNG_TEXT_BYTES + 1 bytes after IHDR.
std::vector<unsigned char> Long_Text_Chunk(std::vector<unsigned char> png)
{
  // One byte over the limit. A chunk's length counts its data alone, so the key "K" and the zero
  // that ends it are included, while the 8 bytes of length and type and the 4 of CRC are not.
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
  const std::vector<unsigned char> good = Png_Bytes(32, 32, Pattern(32, 32));
  // The cases below take iterators up to 60 bytes into this vector, so an empty one has to stop
  // the test here.
  ASSERT_FALSE(good.empty());

  std::vector<unsigned char> bad_signature = good;
  bad_signature[1] = 'Q';
  const std::vector<unsigned char> bmp = {'B', 'M', 0x3A, 0, 0, 0, 0, 0, 0, 0, 0x36, 0, 0, 0};
  // Each case carries its own bytes. The cut at 8 leaves the bare signature; the cut at 20 falls
  // inside IHDR, whose data starts at byte 16 and ends at 28.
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
  // Shared by every case. The return value is what gets checked; the test says nothing about what
  // a refused read leaves in them.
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

// --- The stored thumbnail --------------------------------------------------

// A dark sky with a gradient and bright single-pixel stars: what averaging
// must keep and what a wrong scale or crop moves.
std::vector<unsigned char> Sky(int width, int height)
{
  const size_t stride = static_cast<size_t>(Row_Stride(width));
  std::vector<unsigned char> rows(stride * static_cast<size_t>(height), 0);
  // A fixed start makes each call with the same size return the same picture, so tests can compare
  // separate runs.
  unsigned int state = 12345u;
  for (int y = 0; y < height; y++) {
    for (int x = 0; x < width; x++) {
      unsigned char* p = &rows[stride * y + 3 * static_cast<size_t>(x)];
      // Unsigned arithmetic wraps modulo 2^32, which this kind of generator relies on. The star
      // test uses the upper bits because the low ones repeat after a short cycle; about one pixel
      // in 997 becomes a star.
      state = state * 1103515245u + 12345u;
      const bool star = (state >> 16) % 997 == 0;
      // The first byte changes across the picture and the second down it, so a horizontal error
      // and a vertical one touch different channels. At width 800, column 400 gives 20 + 60 * 400
      // / 800 = 50.
      p[0] = static_cast<unsigned char>(star ? 255 : 20 + 60 * x / width);
      p[1] = static_cast<unsigned char>(star ? 250 : 10 + 40 * y / height);
      p[2] = static_cast<unsigned char>(star ? 240 : 30);
    }
  }
  return rows;
}

// One chunk without its length and CRC, which Png_Of works out again when it writes the chunk.
struct SChunkBytes {
  std::string Kind;
  std::vector<unsigned char> Data;
};

// A PNG's chunks after the signature; empty when they do not walk.
std::vector<SChunkBytes> Chunks_Of(const std::vector<unsigned char>& png)
{
  std::vector<SChunkBytes> chunks;
  // Starts behind the signature without checking it. CRCs are not checked here either; this is a
  // plain walk along the length fields.
  size_t at = 8;
  // A chunk needs 12 bytes besides its data: length, type and CRC. This also keeps the subtraction
  // below from going under zero. Fewer than 12 bytes left at the end stop the walk, and the chunks
  // found so far are returned.
  while (at + 12 <= png.size()) {
    const size_t length = (size_t(png[at]) << 24) | (size_t(png[at + 1]) << 16) |
                          (size_t(png[at + 2]) << 8) | png[at + 3];
    if (length > png.size() - at - 12)
      return {};
    chunks.push_back(
        {std::string(png.begin() + at + 4, png.begin() + at + 8),
         std::vector<unsigned char>(png.begin() + at + 8, png.begin() + at + 8 + length)});
    // IHDR, for example, starts at 8 with a length of 13, which puts the next chunk at 8 + 12 + 13
    // = 33.
    at += 12 + length;
  }
  return chunks;
}

// The CRC-32 that PNG uses, computed bit by bit with the low bit first. It covers the type and the
// data but not the length field.
uint32_t Crc(const std::string& kind, const std::vector<unsigned char>& data)
{
  uint32_t crc = 0xFFFFFFFFu;
  std::vector<unsigned char> bytes(kind.begin(), kind.end());
  bytes.insert(bytes.end(), data.begin(), data.end());
  for (unsigned char b : bytes) {
    crc ^= b;
    for (int k = 0; k < 8; k++)
      crc = (crc & 1u) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
  }
  return crc ^ 0xFFFFFFFFu;
}

// Appends the most significant byte first, as PNG wants it: 13 becomes 0, 0, 0, 13.
void Put32(std::vector<unsigned char>& out, uint32_t value)
{
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<unsigned char>(value >> shift));
}

// A PNG of these chunks, each with a sound CRC.
std::vector<unsigned char> Png_Of(const std::vector<SChunkBytes>& chunks)
{
  // Neither the chunks' order nor their contents are checked, so a test can build a file that is
  // wrong in one chosen way while its CRCs still match.
  std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  for (const SChunkBytes& chunk : chunks) {
    Put32(png, static_cast<uint32_t>(chunk.Data.size()));
    png.insert(png.end(), chunk.Kind.begin(), chunk.Kind.end());
    png.insert(png.end(), chunk.Data.begin(), chunk.Data.end());
    Put32(png, Crc(chunk.Kind, chunk.Data));
  }
  return png;
}

// Returns the first match, or null. The pointer goes into the caller's vector, so that vector must
// outlive it and must not change while it is in use.
const SChunkBytes* Find_Chunk(const std::vector<SChunkBytes>& chunks, const char* kind)
{
  for (const SChunkBytes& chunk : chunks) {
    if (chunk.Kind == kind)
      return &chunk;
  }
  return nullptr;
}

// Mean absolute difference of two thumbnails' channels.
double Mean_Difference(const std::vector<unsigned int>& a, const std::vector<unsigned int>& b)
{
  double sum = 0;
  for (size_t i = 0; i < a.size() && i < b.size(); i++) {
    // Visits the three low bytes of each packed pixel; the top byte is left out of the comparison.
    for (int shift = 0; shift < 24; shift += 8)
      sum += std::abs(static_cast<int>((a[i] >> shift) & 0xFFu) -
                      static_cast<int>((b[i] >> shift) & 0xFFu));
  }
  // Empty or unequally long inputs give a huge number, so a caller's upper bound fails instead of
  // passing on an average of nothing.
  return a.size() == b.size() && !a.empty() ? sum / (3.0 * a.size()) : 1e9;
}

struct SThumbCase {
  int Width;
  int Height;
  int ThumbWidth;  // 0: the picture fits the box and carries none
  int ThumbHeight;
};

// Holds no state, like PngRoundTrip. Its name is also the suite of the plain thumbnail tests
// further down.
class PngThumbnail : public ::testing::TestWithParam<SThumbCase> {};

// A picture larger than the box carries, before its pixels, a thumbnail made
// from the very rows written: decoded, it equals those rows scaled down. The
// picture's own pixels and texts are what they were.
TEST_P(PngThumbnail, IsThePictureScaledDownAndChangesNothingElse)
{
  const SThumbCase& c = GetParam();
  const std::vector<unsigned char> rows = Sky(c.Width, c.Height);
  // The name holds the width alone, which is enough while no two cases share a width; a new case
  // with a width already listed would use the same file.
  const std::string path = "skyloom_test_thumb_" + std::to_string(c.Width) + ".png";
  ASSERT_TRUE(Write_Png_File(path.c_str(), c.Width, c.Height, rows.data(), TEXTS));
  const std::vector<unsigned char> file = Read_File(path);
  SPicture picture;
  std::vector<SPngText> texts;
  ASSERT_TRUE(Read_Png_File(path.c_str(), &picture, &texts));
  EXPECT_TRUE(rows == picture.Rows);
  ASSERT_EQ(TEXTS.size(), texts.size());
  for (size_t i = 0; i < TEXTS.size(); i++)
    EXPECT_EQ(TEXTS[i].Value, texts[i].Value) << i;

  // Reads the size, the texts and the stored thumbnail from bytes in memory, and must agree with
  // the full read above.
  SPngOutline outline;
  ASSERT_TRUE(Parse_Png_Outline(file.data(), file.size(), &outline));
  EXPECT_EQ(static_cast<uint32_t>(c.Width), outline.Width);
  ASSERT_EQ(TEXTS.size(), outline.Texts.size());
  EXPECT_EQ(TEXTS[2].Value, outline.Texts[2].Value);
  const std::vector<SChunkBytes> chunks = Chunks_Of(file);
  // Index of the first chunk of this kind, or -1 when there is none.
  const auto at = [&](const char* kind) {
    for (size_t i = 0; i < chunks.size(); i++) {
      if (chunks[i].Kind == kind)
        return static_cast<int>(i);
    }
    return -1;
  };
  int thumb_width = 0;
  int thumb_height = 0;
  if (c.ThumbWidth == 0) {
    // The size function must refuse a picture that fits the box, in step with the writer, which
    // stores no chunk for it.
    EXPECT_FALSE(Png_Thumbnail_Size(c.Width, c.Height, &thumb_width, &thumb_height));
    EXPECT_TRUE(outline.Thumbnail.empty());
    EXPECT_EQ(-1, at("skTN"));
    std::remove(path.c_str());
    return;
  }
  ASSERT_TRUE(Png_Thumbnail_Size(c.Width, c.Height, &thumb_width, &thumb_height));
  EXPECT_EQ(c.ThumbWidth, thumb_width);
  EXPECT_EQ(c.ThumbHeight, thumb_height);
  // One, before the first image data.
  ASSERT_GE(at("skTN"), 1);
  EXPECT_LT(at("skTN"), at("IDAT"));
  ASSERT_FALSE(outline.Thumbnail.empty());
  SPicture thumb;
  ASSERT_TRUE(Decode_Png_Thumbnail(outline.Thumbnail, thumb_width, thumb_height, &thumb));
  // Compared for exact equality: PNG is lossless, so the decoded thumbnail must match the scaled
  // rows byte for byte, fill included.
  EXPECT_TRUE(Png_Thumbnail_Rows(c.Width, c.Height, rows.data(), thumb_width, thumb_height) ==
              thumb.Rows);
  // Scaling the whole picture to the thumbnail's size must give the same pixels as passing the
  // thumbnail through the same function at its own size.
  EXPECT_TRUE(Scale_Picture_Down(picture, thumb_width, thumb_height) ==
              Scale_Picture_Down(thumb, thumb_width, thumb_height));
  std::remove(path.c_str());
}

// The box is 384 by 216 and the tighter side decides. For 1280x1024 that is the height: 1280 * 216
// / 1024 = 270. For 385x216 it is the width: 216 * 384 / 385 is about 215.4, so 215. 384x216 fits
// exactly and gets no thumbnail.
INSTANTIATE_TEST_SUITE_P(
    Sizes, PngThumbnail,
    ::testing::Values(SThumbCase{1920, 1080, 384, 216}, SThumbCase{1280, 1024, 270, 216},
                      SThumbCase{5760, 1080, 384, 72}, SThumbCase{385, 216, 384, 215},
                      SThumbCase{200, 1000, 43, 216}, SThumbCase{384, 216, 0, 0},
                      SThumbCase{100, 60, 0, 0}),
    [](const ::testing::TestParamInfo<SThumbCase>& info) {
      return std::to_string(info.param.Width) + "x" + std::to_string(info.param.Height);
    });

// The window's reader: the stored thumbnail at the scales it is large enough
// for, looking like the whole picture scaled down; the whole picture beyond.
TEST(PngThumbnail, ReaderUsesItWhereItIsLargeEnough)
{
  const std::string path = "skyloom_test_reader.png";
  const std::vector<unsigned char> rows = Sky(1920, 1080);
  ASSERT_TRUE(Write_Png_File(path.c_str(), 1920, 1080, rows.data(), TEXTS));
  // The full decode serves as the reference that each box's result is compared with.
  SPicture whole;
  std::vector<SPngText> texts;
  ASSERT_TRUE(Read_Png_File(path.c_str(), &whole, &texts));
  // The stored thumbnail is 384 by 216, so it serves boxes up to exactly that size; 480x270 would
  // need enlarging and must come from the whole picture.
  const struct {
    int Width;
    int Height;
    bool Stored;
  } boxes[] = {
      {192, 108, true}, {288, 162, true}, {384, 216, true}, {480, 270, false}, {100, 100, true}};
  for (const auto& box : boxes) {
    SPicture picture;
    // Starts as the opposite of the expected answer, so a reader that does not set it fails the
    // check.
    bool stored = !box.Stored;
    ASSERT_TRUE(
        Read_Png_For_Thumbnail(path.c_str(), box.Width, box.Height, 1e9, &picture, &texts, &stored))
        << box.Width;
    EXPECT_EQ(box.Stored, stored) << box.Width;
    ASSERT_NE(nullptr, Find_Png_Text(texts, "Seed"));
    EXPECT_EQ("4294967295", *Find_Png_Text(texts, "Seed"));
    const std::vector<unsigned int> shown = Scale_Picture_Down(picture, box.Width, box.Height);
    const std::vector<unsigned int> direct = Scale_Picture_Down(whole, box.Width, box.Height);
    // Averages of averages: within a level or so of the direct scale.
    EXPECT_LT(Mean_Difference(shown, direct), 1.5) << box.Width;
  }
  SPicture picture;
  // The limit is 2,073,599, one less than the 1920 * 1080 pixels of the picture. The read is
  // refused even though the stored thumbnail would be large enough for this box.
  EXPECT_FALSE(Read_Png_For_Thumbnail(path.c_str(), 192, 108, 1920.0 * 1080 - 1, &picture, &texts))
      << "more pixels than allowed";
  std::remove(path.c_str());
}

// A thumbnail chunk that lies is passed over (the whole picture is decoded
// instead), or the file is refused where its chunks do not walk; never a
// crash, never a thumbnail that is not the picture's.
TEST(PngThumbnail, LyingChunksFallBackOrAreRefused)
{
  // At 800 by 450 the thumbnail is 384 by 216, since 450 * 384 / 800 = 216. The altered headers
  // below start from that size and change one property at a time, except for the giant one.
  const std::vector<unsigned char> rows = Sky(800, 450);
  const std::vector<unsigned char> good = Png_Bytes(800, 450, rows);
  ASSERT_FALSE(good.empty());
  const std::vector<SChunkBytes> chunks = Chunks_Of(good);
  ASSERT_NE(nullptr, Find_Chunk(chunks, "skTN"));
  // The thumbnail chunk's data is a complete PNG with its own signature, so the same walk takes it
  // apart.
  const std::vector<SChunkBytes> inner = Chunks_Of(Find_Chunk(chunks, "skTN")->Data);
  ASSERT_NE(nullptr, Find_Chunk(inner, "IDAT"));

  // The file with its thumbnail's PNG made of these chunks instead.
  const auto with_inner = [&](std::vector<SChunkBytes> replaced) {
    std::vector<SChunkBytes> outer = chunks;
    for (SChunkBytes& chunk : outer) {
      if (chunk.Kind == "skTN")
        chunk.Data = Png_Of(replaced);
    }
    return Png_Of(outer);
  };
  // The thumbnail's header saying this size, depth and interlacing.
  const auto inner_header = [&](uint32_t width, uint32_t height, unsigned char depth,
                                unsigned char interlace) {
    std::vector<SChunkBytes> changed = inner;
    std::vector<unsigned char> header;
    Put32(header, width);
    Put32(header, height);
    header.insert(header.end(), {depth, 2, 0, 0, interlace});
    // Replaces the whole 13 bytes of IHDR: width, height, bit depth, colour type 2 for RGB,
    // compression 0, filter 0 and interlacing.
    changed[0].Data = header;
    return with_inner(changed);
  };
  std::vector<SChunkBytes> no_end = inner;
  // The last chunk is IEND, so the thumbnail's PNG now stops without its end mark.
  no_end.pop_back();
  std::vector<SChunkBytes> other_picture = inner;
  {
    // A sound thumbnail of a picture of another shape.
    const std::vector<unsigned char> black(Row_Stride(1600) * 1200u, 0);
    // 1600x1200 is 4:3, so its thumbnail is 288 by 216, not the 384 by 216 that belongs to an
    // 800x450 picture.
    const std::vector<SChunkBytes> other = Chunks_Of(Png_Bytes(1600, 1200, black, {}));
    ASSERT_NE(nullptr, Find_Chunk(other, "skTN"));
    other_picture = Chunks_Of(Find_Chunk(other, "skTN")->Data);
  }
  std::vector<SChunkBytes> late = chunks;
  for (size_t i = 0; i < late.size(); i++) {
    if (late[i].Kind == "skTN") {
      // Copied before the erase, which destroys the original. It goes back in just before IEND,
      // behind the image data, and the loop must then stop because it would meet the moved chunk
      // again.
      SChunkBytes moved = late[i];
      late.erase(late.begin() + static_cast<std::ptrdiff_t>(i));
      late.insert(late.end() - 1, moved);
      break;
    }
  }
  // One byte over the size limit, with a CRC that Png_Of makes match, so the length is what rules
  // the chunk out.
  std::vector<SChunkBytes> oversized = chunks;
  for (SChunkBytes& chunk : oversized) {
    if (chunk.Kind == "skTN")
      chunk.Data.resize(MAX_PNG_THUMBNAIL_BYTES + 1, 0);
  }
  std::vector<unsigned char> bad_crc = good;
  {
    // One byte of the thumbnail's data changed, its CRC left.
    size_t at = 8;
    for (const SChunkBytes& chunk : chunks) {
      if (chunk.Kind == "skTN") {
        // Follows the chunks' offsets in the real file, skips the 8 bytes of length and type, and
        // changes the byte in the middle of the data.
        bad_crc[at + 8 + chunk.Data.size() / 2] ^= 0x55;
        break;
      }
      at += 12 + chunk.Data.size();
    }
  }
  std::vector<unsigned char> past_end = good;
  {
    size_t at = 8;
    for (const SChunkBytes& chunk : chunks) {
      if (chunk.Kind == "skTN") {
        // The size of the whole file is more than can follow this chunk's start, so the walk
        // cannot get past it. The four length bytes are overwritten in place, and the file keeps
        // its size.
        const uint32_t length = static_cast<uint32_t>(good.size());
        for (int i = 0; i < 4; i++)
          past_end[at + i] = static_cast<unsigned char>(length >> (24 - 8 * i));
        break;
      }
      at += 12 + chunk.Data.size();
    }
  }
  std::vector<SChunkBytes> damaged_data = inner;
  for (SChunkBytes& chunk : damaged_data) {
    if (chunk.Kind == "IDAT") {
      // Starts at 2 to keep the two-byte zlib header, so the decoder accepts the stream and runs
      // into the damage later.
      for (size_t i = 2; i < chunk.Data.size(); i += 7)
        chunk.Data[i] ^= 0xA5;
    }
  }
  std::vector<SChunkBytes> truncated_data = inner;
  for (SChunkBytes& chunk : truncated_data) {
    if (chunk.Kind == "IDAT")
      chunk.Data.resize(chunk.Data.size() / 3);
  }

  // A wrong thumbnail still leaves a readable picture. The two unreadable cases are the length
  // that breaks the walk and the last one, which has no image data to fall back on.
  const struct {
    const char* Name;
    std::vector<unsigned char> Bytes;
    bool Readable;  // the file walks: the whole picture is decoded instead
  } cases[] = {
      {"a wrong CRC", bad_crc, true},
      {"a length past the end of the file", past_end, false},
      {"longer than any thumbnail", Png_Of(oversized), true},
      {"after the image data", Png_Of(late), true},
      {"its header claims 16384 x 16384", inner_header(16384, 16384, 8, 0), true},
      {"one pixel wider", inner_header(385, 216, 8, 0), true},
      {"one pixel lower", inner_header(384, 215, 8, 0), true},
      {"16-bit samples", inner_header(384, 216, 16, 0), true},
      {"interlaced", inner_header(384, 216, 8, 1), true},
      {"the thumbnail of another size of picture", with_inner(other_picture), true},
      {"its chunks do not end", with_inner(no_end), true},
      {"damaged compressed data", with_inner(damaged_data), true},
      {"cut compressed data", with_inner(truncated_data), true},
      {"not a PNG", Png_Of({chunks[0], {"skTN", {'h', 'e', 'l', 'l', 'o'}}, chunks.back()}), false},
  };
  for (const auto& c : cases) {
    const std::string path = "skyloom_test_lie.png";
    Write_File(path, c.Bytes);
    SPicture picture;
    std::vector<SPngText> texts;
    // Starts as true, so the reader has to clear it in every case, including those where it
    // refuses the file.
    bool stored = true;
    const bool read =
        Read_Png_For_Thumbnail(path.c_str(), 192, 108, 1e9, &picture, &texts, &stored);
    std::remove(path.c_str());
    EXPECT_EQ(c.Readable, read) << c.Name;
    EXPECT_FALSE(stored) << c.Name;
    if (read) {
      EXPECT_EQ(800, picture.Width) << c.Name;
      // The fallback must return the full 800 by 450 rows, not merely some picture that decodes.
      EXPECT_TRUE(rows == picture.Rows) << c.Name;
      EXPECT_NE(nullptr, Find_Png_Text(texts, "Seed")) << c.Name;
    }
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
  // The figure used is the process's peak, which does not fall again, so it has to be taken before
  // the first read.
  getrusage(RUSAGE_SELF, &before);
  SPicture picture;
  std::vector<SPngText> texts;
  // Repeated so that memory kept after each refusal would add up and show in the peak.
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
