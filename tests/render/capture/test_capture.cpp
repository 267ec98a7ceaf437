// Render_To_Bitmap on the display Wine runs on: run by run-capture.sh on an
// Xvfb screen of a given size and depth.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bitmapcapture_win.h"
#include "bmpfile.h"
#include "framedriver.h"
#include "qlmath.h"
#include "screendib_win.h"
#include "smartobject.h"

namespace {

// A file that cannot be opened gives an empty vector, since the stream iterator then equals the
// end at once. The size is therefore asserted before any byte is indexed.
std::vector<unsigned char> Read_File(const char* path)
{
  std::ifstream in(path, std::ios::binary);
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in),
                                    std::istreambuf_iterator<char>());
}

// Reads four bytes, lowest first, and needs all four to lie inside the buffer. The top byte is
// widened to unsigned before its shift, so a value of 0x80 or more does not reach the sign bit of
// an int.
uint32_t U32(const std::vector<unsigned char>& b, size_t at)
{
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

// Gives 0 when the variable is unset or does not start with a number; the caller takes 0 as "no
// depth demanded" and skips the comparison.
int Expected_Bpp()
{
  const char* text = std::getenv("SKYLOOM_EXPECT_BPP");
  return text != NULL ? std::atoi(text) : 0;
}

// The picture's mean brightness and how many pixels carry light.
void Measure(const std::vector<unsigned char>& file, int width, int height, double* mean,
             size_t* lit)
{
  const int stride = Row_Stride(width);
  double sum = 0;
  *lit = 0;
  for (int y = 0; y < height; y++) {
    for (int x = 0; x < width; x++) {
      // Rows are stepped by the padded stride, not by 3 * width. At width 1366 the stride is 4100,
      // so the pixel at x 1, y 2 starts at byte 54 + 8200 + 3 = 8257.
      const unsigned char* p = &file[54 + static_cast<size_t>(y) * stride + 3 * x];
      sum += p[0] + p[1] + p[2];
      *lit += (p[0] | p[1] | p[2]) != 0;
    }
  }
  *mean = sum / (3.0 * width * height);
}

TEST(Capture, ScreenSizedTwentyFourBitFile)
{
  HDC hdc = GetDC(NULL);
  ASSERT_NE(nullptr, hdc);
  const int bpp = GetDeviceCaps(hdc, BITSPIXEL) * GetDeviceCaps(hdc, PLANES);
  if (Expected_Bpp() != 0) {
    EXPECT_EQ(Expected_Bpp(), bpp);
  }
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = GetSystemMetrics(SM_CYSCREEN);

  // An older, larger file is replaced.
  {
    // Filled well past the size of a usual picture (1920x1080 takes 6220854 bytes), so old bytes
    // left behind the new ones would break the exact size check below.
    std::ofstream old("capture.bmp", std::ios::binary);
    old << std::string(20000000, 'x');
  }
  // The generator is seeded just before the render because the scene must report this very seed as
  // its origin.
  Seed_Random(20);
  const SPicture picture = Render_To_Bitmap(hdc, Single_Layout(width, height));
  ASSERT_EQ(1u, picture.Scenes.size());
  EXPECT_EQ(20u, picture.Scenes[0].Origin.Seed);
  ASSERT_TRUE(Write_Bmp_File("capture.bmp", picture.Width, picture.Height, picture.Rows.data()));
  ReleaseDC(NULL, hdc);
  // The picture is still in scope here, so it must hold no counted object itself, and the render
  // must have let go of its GL context.
  EXPECT_EQ(0, CSmartObject::Get_Count());
  EXPECT_EQ(nullptr, wglGetCurrentContext());

  const std::vector<unsigned char> file = Read_File("capture.bmp");
  const size_t stride = static_cast<size_t>(Row_Stride(width));
  ASSERT_EQ(54 + stride * height, file.size());
  EXPECT_EQ('B', file[0]);
  EXPECT_EQ('M', file[1]);
  EXPECT_EQ(file.size(), U32(file, 2));
  EXPECT_EQ(54u, U32(file, 10));
  EXPECT_EQ(static_cast<uint32_t>(width), U32(file, 18));
  EXPECT_EQ(static_cast<uint32_t>(height), U32(file, 22));
  EXPECT_EQ(24, file[28]);
  double mean = 0;
  size_t lit = 0;
  Measure(file, width, height, &mean, &lit);
  // Loose bounds that hold for varied scenes: at least one pixel in a hundred lit (over 7864 of
  // them at 1024x768), and a mean that is neither nearly black nor washed out.
  EXPECT_GT(lit, static_cast<size_t>(width) * height / 100);
  EXPECT_GT(mean, 1.0);
  EXPECT_LT(mean, 200.0);
  std::printf("display %dx%d at %d bits: %zu lit pixels, mean %.2f\n", width, height, bpp, lit,
              mean);
  // Kept as a test artifact when a folder is named.
  const char* keep = std::getenv("SKYLOOM_CAPTURE_KEEP");
  // The copy has to come before the removal below; FALSE lets it overwrite an artifact of an
  // earlier run.
  if (keep != NULL) {
    CopyFileA("capture.bmp", keep, FALSE);
  }
  std::remove("capture.bmp");
}

TEST(Capture, DibHasTheDisplayFormat)
{
  HDC hdc = GetDC(NULL);
  HBITMAP dib = Create_Screen_Dib(hdc, 64, 32);
  DIBSECTION section;
  // GetObject fills a whole DIBSECTION only for a bitmap made as a DIB section; a plain bitmap
  // returns the smaller BITMAP size and stops the test here.
  ASSERT_EQ(static_cast<int>(sizeof(section)), GetObjectA(dib, sizeof(section), &section));
  EXPECT_EQ(64, section.dsBm.bmWidth);
  EXPECT_EQ(32, section.dsBm.bmHeight);
  const int bpp = GetDeviceCaps(hdc, BITSPIXEL);
  EXPECT_EQ(bpp, section.dsBmih.biBitCount);
  if (bpp == 16) {
    // The colour masks were fetched before the section was made: 5-6-5 or 5-5-5.
    EXPECT_NE(0u, section.dsBitfields[0]);
    EXPECT_NE(0u, section.dsBitfields[1]);
    EXPECT_NE(0u, section.dsBitfields[2]);
  }
  DeleteObject(dib);
  ReleaseDC(NULL, hdc);
}

TEST(Capture, UnwritableTargetReportsFalse)
{
  HDC hdc = GetDC(NULL);
  Seed_Random(21);
  const SPicture picture = Render_To_Bitmap(hdc, Single_Layout(64, 48));
  // The render itself succeeds, so the false can only come from the write into the missing folder.
  EXPECT_FALSE(Write_Bmp_File("no_such_folder\\capture.bmp", picture.Width, picture.Height,
                              picture.Rows.data()));
  EXPECT_EQ(0, CSmartObject::Get_Count());
  ReleaseDC(NULL, hdc);
}

}  // namespace
