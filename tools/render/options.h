#ifndef RENDER_OPTIONS_H
#define RENDER_OPTIONS_H

#include <string>

// What the command line asks for; settings not given keep their stored values.
struct SRenderOptions {
  int Width = 1920;
  int Height = 1080;
  bool HasSeed = false;
  unsigned int Seed = 0;
  int Hour = -1;  // the local hour the scenes are made at; -1: the clock's
  long Count = 1;
  std::string Out = "wallpaper.bmp";
  bool Quiet = false;
  bool Help = false;
  bool Version = false;
  // --code: the scene comes from a code; --print-code: each picture's code is printed.
  bool HasCode = false;
  bool PrintCode = false;
};

// Largest side the renderer accepts (the usual OpenGL viewport limit).
const int MAX_RENDER_SIDE = 16384;
// Most pictures one run renders.
const long MAX_RENDER_COUNT = 100000;

// Exit codes, listed in the usage text.
const int EXIT_DONE = 0;
const int EXIT_FAILED = 1;
const int EXIT_USAGE = 2;

// Parses argv and applies the scene setting overrides to the settings objects.
// On false, error holds a one-line reason that names the option.
bool Parse_Render_Options(int argc, char** argv, SRenderOptions* options, std::string* error);

// The file name of the picture with the given seed: out itself for a single
// picture, else out with "-<seed>" before the extension of its last part.
std::string Picture_File_Name(const std::string& out, long count, unsigned int seed);

const char* Render_Usage();

#endif
