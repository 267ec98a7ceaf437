#ifndef RENDERADAPTER_H
#define RENDERADAPTER_H

// The Linux program's one door into the renderer: everything else in app/linux
// sees pictures only as these plain values.

#include <string>
#include <utility>
#include <vector>

// A monitor in physical pixels of the desktop, as the desktop names it.
struct SMonitor {
  std::string Name;
  int X = 0;
  int Y = 0;
  int Width = 0;
  int Height = 0;
};

// Height bottom-up rows of blue, green, red bytes, Picture_Stride(Width) apart,
// with the PNG texts that say how it was made. A spanned picture has one scene
// per monitor at the monitor's place less the origin.
struct SLinuxPicture {
  int Width = 0;
  int Height = 0;
  std::vector<unsigned char> Rows;
  std::vector<std::pair<std::string, std::string>> Texts;
  unsigned int Seed = 0;
  bool Spanned = false;
  // Where the picture's top-left corner lies on the desktop when it spans it.
  int OriginX = 0;
  int OriginY = 0;
};

struct SRenderRequest {
  bool HasSeed = false;
  unsigned int Seed = 0;
  int Hour = -1;  // -1: the clock's
  bool PerMonitor = true;
  bool SameSeed = false;  // every monitor's scene from Seed (a scene code)
  int ForcedWidth = 0;    // > 0: one picture of this size whatever the monitors
  int ForcedHeight = 0;
};

int Picture_Stride(int width);

// Checks that an OpenGL context can be had; on false problem says what is missing.
bool Can_Render(std::string* problem);

// One scene per monitor in one picture of their bounding box when there are
// several that fit the renderer's limits, otherwise one picture at the largest
// monitor's size (1920 x 1080 without monitors).
bool Render_Desktop_Picture(const std::vector<SMonitor>& monitors, const SRenderRequest& request,
                            SLinuxPicture* picture, std::string* problem);

// The part of picture under rect (relative to the picture), black outside it.
SLinuxPicture Crop_Picture(const SLinuxPicture& picture, const SMonitor& rect);

// PNG through a temporary file and a rename: a reader never sees half a file.
bool Write_Picture_Png(const std::string& path, const SLinuxPicture& picture);
bool Read_Picture_Png(const std::string& path, SLinuxPicture* picture);

// The value of the text chunk key, or null.
const std::string* Find_Picture_Text(const SLinuxPicture& picture, const char* key);

#endif
