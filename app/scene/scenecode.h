#ifndef SCENECODE_H
#define SCENECODE_H

// Scene codes: a short text that holds everything that makes a scene except
// its size (format version, look, seed, local hour, every scene setting), so a
// sky can be written down, passed on and drawn again. The format is described
// in the README ("Scene codes").

#include <string>

// The format this build writes and reads.
const int SCENE_CODE_VERSION = 1;
// Symbols of a version-1 code: 28 of data and 2 check symbols.
const int SCENE_CODE_SYMBOLS = 30;
// Factors are carried in steps of 1/1000, the Settings page's slider scale.
const int SCENE_CODE_FACTOR_STEPS = 1000;
// Colour schemes above this one stand for any value outside 0..2.
const int SCENE_CODE_OTHER_SCHEME = 3;
// Looks a code carries (SceneStyle 0..2); the look field's fourth value is unused.
const int SCENE_CODE_LOOKS = 3;

struct SSceneCode {
  int Look = 0;                  // SceneStyle: 0 classic, 1 deep field, 2 telescope
  unsigned int Seed = 0;         // generator state when the scene starts
  int Hour = 0;                  // local hour, 0..23
  int Suns = 0;                  // FactorNumSuns in steps, 0..1000
  int Stars = 0;                 // FactorNumStars
  int Nebulae = 0;               // FactorNumNebulae
  int Galaxies = 0;              // FactorNumGalaxies
  int SunScheme = 0;             // SunColorEnum 0..2, 3 any other value
  int NebulaScheme = 0;          // NebulaColorEnum
  unsigned int SunColor = 0;     // CustomSunColor, colour reference 0x00BBGGRR
  unsigned int NebulaColor = 0;  // CustomNebulaColor
  bool Flares = false;           // ShowSunFlare
  bool DarkPatches = false;      // DarkPatchesInNebulae
};

bool operator==(const SSceneCode& a, const SSceneCode& b);

enum ESceneCodeError {
  SCENE_CODE_OK,
  SCENE_CODE_EMPTY,
  SCENE_CODE_BAD_CHARACTER,    // Position and Character say which
  SCENE_CODE_WRONG_LENGTH,     // Symbols says how many were read
  SCENE_CODE_WRONG_CHECK,      // a mistyped or swapped character
  SCENE_CODE_UNKNOWN_VERSION,  // version 0: no format has it
  SCENE_CODE_NEWER_VERSION,    // Version says which; a later build reads it
  SCENE_CODE_BAD_VALUE,        // the check holds but a field is out of its range
};

struct SSceneCodeResult {
  ESceneCodeError Error = SCENE_CODE_EMPTY;
  int Position = 0;       // 1-based character of the input, for a bad character
  std::string Character;  // that character as it was given (UTF-8)
  unsigned int CodePoint = 0;
  int Symbols = 0;  // symbols read (separators not counted)
  int Version = 0;
  SSceneCode Code;
};

// The code as 30 symbols in six groups of five joined by "-": 35 characters.
// Values out of their range are clamped first (Clamp_Scene_Code).
std::string Encode_Scene_Code(const SSceneCode& code);

// Reads a code typed or pasted by a person: any case, with "-", spaces, tabs
// and line breaks anywhere; the letters O, I and L count as 0, 1 and 1. Text is
// UTF-8 and may hold NUL bytes (each is a bad character).
SSceneCodeResult Decode_Scene_Code(const std::string& text);

// What an encode keeps of a code: each field clamped to its range; a look
// outside 0..2 is classic, as the scene draws it.
SSceneCode Clamp_Scene_Code(const SSceneCode& code);

// A factor setting on the code's scale, rounded to the nearest step: a slider
// position's factor comes back exactly. Off the scale or not a number clamps.
int Factor_To_Code_Steps(float factor);
float Code_Steps_To_Factor(int steps);

// The check over symbols (values 0..31): the Damm quasigroup of order 32
// given by factor (a power of x in GF(32)). Zero for a whole code.
int Scene_Code_Check(const int* symbols, int count, int factor);

#endif
