#ifndef PNGFILE_H
#define PNGFILE_H

#include <string>
#include <vector>

// A PNG text chunk (tEXt): keyword and Latin-1 text.
struct SPngText {
  std::string Key;
  std::string Value;
};

// A decoded picture in the layout of the frame read-back and the BMP file:
// Height bottom-up rows of blue, green, red bytes, Row_Stride(Width) apart.
struct SPicture {
  int Width = 0;
  int Height = 0;
  std::vector<unsigned char> Rows;
  std::vector<SPngText> Texts;
};

// Writes a 24-bit PNG of such rows with the texts as tEXt chunks. The file is
// written beside path under a temporary name and then moved over path, so on
// false no file of that name has changed and no temporary file remains. Paths
// are UTF-8. The encoder is the platform's: the Windows Imaging Component on
// Windows, libpng elsewhere.
bool Write_Png_File(const char* path, int width, int height, const unsigned char* rows,
                    const std::vector<SPngText>& texts);

// Decodes a PNG into picture (any colour type and depth becomes 8-bit blue,
// green, red; alpha is dropped) with its text chunks. False for a missing,
// truncated or foreign file.
bool Read_Png_File(const char* path, SPicture* picture);

// The value of the first text chunk named key, or null.
const std::string* Find_Png_Text(const std::vector<SPngText>& texts, const char* key);

#ifdef _WIN32
bool Write_Png_File(const wchar_t* path, int width, int height, const unsigned char* rows,
                    const std::vector<SPngText>& texts);
// Any picture that the Windows Imaging Component decodes (PNG, BMP, ...);
// texts come only from PNG files.
bool Read_Picture_File(const wchar_t* path, SPicture* picture);
#endif

#endif
