#ifndef RENDEROPTIONS_H
#define RENDEROPTIONS_H

// The command-line renderer's options, one table for the parser, the usage
// text and the "Render" text that a saved picture carries to be drawn again.

#include <cstddef>
#include <string>
#include <vector>

#include "picture.h"
#include "scenecode.h"
#include "skyprojection.h"

// What a command line asks for; scene settings not given keep their stored values.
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
  bool HasSize = false;
  // --layout: one scene per rectangle, each from its own seed and hour; the
  // picture is their bounding box.
  std::vector<SPictureScene> Layout;
  // --code: the scene comes from a code; --print-code: each picture's code is printed.
  bool HasCode = false;
  bool PrintCode = false;
  // --projection, --fov (0: the look's own field), --one-sky; --size N gave one side.
  EProjection Projection = PROJECTION_VIEW;
  bool HasFov = false;
  double Fov = 0.0;
  bool OneSky = false;
  bool SizeOneSide = false;
};

// Largest side the renderer accepts (the usual OpenGL viewport limit).
const int MAX_RENDER_SIDE = 16384;
// Most pictures one run renders.
const long MAX_RENDER_COUNT = 100000;

// How an option takes its value: what is accepted, what the error says.
enum ERenderValueKind {
  RENDER_FLAG,        // no value
  RENDER_WHOLE,       // a decimal whole number from Lower to Upper
  RENDER_SIZE,        // WIDTHxHEIGHT, both sides from 1 to MAX_RENDER_SIDE
  RENDER_FACTOR,      // a number from 0 to 1
  RENDER_SCHEME,      // 0 chosen, 1 random, 2 mixture
  RENDER_COLOR,       // RRGGBB or #RRGGBB, kept as a colour reference 0x00BBGGRR
  RENDER_ON_OFF,      // on or off, in any case
  RENDER_FILE,        // a file name, not empty
  RENDER_LAYOUT,      // WxH+X+Y:SEED:HOUR,... (Parse_Layout_Text)
  RENDER_LOOK,        // classic or deep, in any case
  RENDER_CODE,        // a scene code (Decode_Scene_Code)
  RENDER_PROJECTION,  // view, cube or equirect, in any case
  RENDER_ANGLE,       // degrees, more than 0 and less than 180
};

// One value as its kind reads it.
struct SRenderValue {
  unsigned long long Whole = 0;  // RENDER_WHOLE, RENDER_SCHEME, RENDER_COLOR, RENDER_LOOK
  float Factor = 0.0f;           // RENDER_FACTOR
  bool On = false;               // RENDER_ON_OFF
  int Width = 0;                 // RENDER_SIZE
  int Height = 0;
  bool OneSide = false;                      // RENDER_SIZE given as one number N (N x N)
  double Degrees = 0.0;                      // RENDER_ANGLE
  EProjection Projection = PROJECTION_VIEW;  // RENDER_PROJECTION
  std::string Text;                          // RENDER_FILE
  std::vector<SPictureScene> Layout;         // RENDER_LAYOUT; Width and Height its bounding box
  SSceneCode Code;                           // RENDER_CODE
};

struct SRenderOption {
  const char* Name;         // "--width"
  const char* ShortName;    // another spelling of a flag ("-h"), or nullptr
  const char* Placeholder;  // "N" of "--width N" in the usage text; "" for a flag
  ERenderValueKind Kind;
  unsigned long long Lower;  // RENDER_WHOLE: the range; "{range}" in Help shows it
  unsigned long long Upper;
  const char* Help;  // the usage text's description; "\n" continues it on a new line
  void (*Set)(const SRenderValue& value, SRenderOptions* options);
  // The value this option takes in the "Render" text; nullptr, or an empty
  // value for this picture: not part of it.
  std::string (*Render_Value)(const SRenderOptions& picture);
};

// Every option, in the order of the usage text and of the "Render" text.
const SRenderOption* Render_Option_Table(size_t* count);

// Parses argv and applies the scene setting overrides to the settings objects.
// On false, error holds a one-line reason that names the option.
bool Parse_Render_Options(int argc, char** argv, SRenderOptions* options, std::string* error);

// Numbers as the texts write them: whole numbers plainly, factors with nine
// significant digits, which give back the same float.
std::string Format_Int(long long value);
std::string Format_Factor(float value);

// The text of --help.
std::string Render_Usage();

// The options that draw a picture again: its seed, size and hour from picture
// (or its layout, when it has one), every scene setting as the settings hold it
// now; e.g. "--seed 7 --width 1920 --height 1080 --hour 13 --suns 0.15 ..." or
// "--layout 1920x1080+0+0:7:13,1080x1920+1920+0:8:13 --suns 0.15 ...".
std::string Render_Text(const SRenderOptions& picture);

#endif
