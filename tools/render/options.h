#ifndef RENDER_OPTIONS_H
#define RENDER_OPTIONS_H

#include <string>

// What the command line asks for; settings not given keep their stored values.
struct SRenderOptions {
  int Width = 1920;
  int Height = 1080;
  bool HasSeed = false;
  unsigned int Seed = 0;
  int Hour = -1;  // the local hour the scene is made at; -1: the clock's
  std::string Out = "wallpaper.bmp";
  bool Help = false;
};

// Largest side the renderer accepts (the usual OpenGL viewport limit).
const int MAX_RENDER_SIDE = 16384;

// Parses argv and applies the scene setting overrides to the settings objects.
// On false, error holds a one-line reason.
bool Parse_Render_Options(int argc, char** argv, SRenderOptions* options, std::string* error);

const char* Render_Usage();

#endif
