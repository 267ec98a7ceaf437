#include "scenecode.h"

#include <cstddef>

namespace {

// Crockford's base 32: the digits and the letters without I, L, O and U.
const char ALPHABET[] = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
const int DATA_SYMBOLS = 28;
const int DATA_BITS = DATA_SYMBOLS * 5;
// Every version keeps the version in the first symbol and the two checks at
// the end, and stays within this many symbols.
const int MIN_SYMBOLS = 3;
const int MAX_SYMBOLS = 40;
// The two checks' quasigroups: multiplication by x and by x^2 in GF(32).
const int FIRST_CHECK_FACTOR = 2;
const int SECOND_CHECK_FACTOR = 4;
const int GROUP = 5;

// Multiplication in GF(32) modulo x^5 + x^2 + 1.
int Field_Multiply(int a, int b)
{
  int product = 0;
  for (int bit = 0; bit < 5; bit++) {
    if (b & (1 << bit))
      product ^= a;
    a <<= 1;
    if (a & 0x20)
      a ^= 0x25;
  }
  return product;
}

// The quasigroup step interim * symbol = factor * interim + symbol. For a
// factor other than 0 and 1 it is totally anti-symmetric: (c*x)*y = (c*y)*x
// only when x = y, so a check over it catches every single substitution and
// every swap of neighbours.
int Check_Step(int interim, int symbol, int factor)
{
  return Field_Multiply(factor, interim) ^ symbol;
}

class CBitWriter {
public:
  explicit CBitWriter(int* symbols) : Symbols(symbols)
  {
    for (int i = 0; i < DATA_SYMBOLS; i++)
      Symbols[i] = 0;
  }
  void Put(unsigned long long value, int bits)
  {
    for (int i = bits - 1; i >= 0; i--) {
      if ((value >> i) & 1u)
        Symbols[Position / 5] |= 1 << (4 - Position % 5);
      Position++;
    }
  }
  int Used() const { return Position; }

private:
  int* Symbols;
  int Position = 0;
};

class CBitReader {
public:
  explicit CBitReader(const int* symbols) : Symbols(symbols) {}
  unsigned int Get(int bits)
  {
    unsigned int value = 0;
    for (int i = 0; i < bits; i++) {
      value = (value << 1) |
              static_cast<unsigned int>((Symbols[Position / 5] >> (4 - Position % 5)) & 1);
      Position++;
    }
    return value;
  }

private:
  const int* Symbols;
  int Position = 0;
};

int Clamp(int value, int low, int high)
{
  return value < low ? low : (value > high ? high : value);
}

// A colour reference 0x00BBGGRR is carried as RRGGBB, as people write colours.
unsigned int Rgb_From_Reference(unsigned int reference)
{
  return ((reference & 0xFFu) << 16) | (reference & 0xFF00u) | ((reference >> 16) & 0xFFu);
}

unsigned int Reference_From_Rgb(unsigned int rgb)
{
  return Rgb_From_Reference(rgb);
}

// The field layout of version 1, most significant bit first.
void Pack(const SSceneCode& code, int* symbols)
{
  CBitWriter writer(symbols);
  writer.Put(SCENE_CODE_VERSION, 5);
  writer.Put(static_cast<unsigned int>(code.Look), 2);
  writer.Put(code.Seed, 32);
  writer.Put(static_cast<unsigned int>(code.Hour), 5);
  writer.Put(static_cast<unsigned int>(code.Suns), 10);
  writer.Put(static_cast<unsigned int>(code.Stars), 10);
  writer.Put(static_cast<unsigned int>(code.Nebulae), 10);
  writer.Put(static_cast<unsigned int>(code.Galaxies), 10);
  writer.Put(static_cast<unsigned int>(code.SunScheme), 2);
  writer.Put(static_cast<unsigned int>(code.NebulaScheme), 2);
  writer.Put(Rgb_From_Reference(code.SunColor), 24);
  writer.Put(Rgb_From_Reference(code.NebulaColor), 24);
  writer.Put(code.Flares ? 1u : 0u, 1);
  writer.Put(code.DarkPatches ? 1u : 0u, 1);
  // Two reserved bits stay 0.
  writer.Put(0, DATA_BITS - writer.Used());
}

// False when a field lies outside the range of version 1.
bool Unpack(const int* symbols, SSceneCode* code)
{
  CBitReader reader(symbols);
  reader.Get(5);
  code->Look = static_cast<int>(reader.Get(2));
  code->Seed = reader.Get(32);
  code->Hour = static_cast<int>(reader.Get(5));
  code->Suns = static_cast<int>(reader.Get(10));
  code->Stars = static_cast<int>(reader.Get(10));
  code->Nebulae = static_cast<int>(reader.Get(10));
  code->Galaxies = static_cast<int>(reader.Get(10));
  code->SunScheme = static_cast<int>(reader.Get(2));
  code->NebulaScheme = static_cast<int>(reader.Get(2));
  code->SunColor = Reference_From_Rgb(reader.Get(24));
  code->NebulaColor = Reference_From_Rgb(reader.Get(24));
  code->Flares = reader.Get(1) != 0;
  code->DarkPatches = reader.Get(1) != 0;
  const unsigned int reserved = reader.Get(2);
  return reserved == 0 && code->Look < SCENE_CODE_LOOKS && code->Hour <= 23 &&
         code->Suns <= SCENE_CODE_FACTOR_STEPS && code->Stars <= SCENE_CODE_FACTOR_STEPS &&
         code->Nebulae <= SCENE_CODE_FACTOR_STEPS && code->Galaxies <= SCENE_CODE_FACTOR_STEPS;
}

// The value of an ASCII character of a code, -1 for none. O, I and L are read
// as the digits they are mistaken for.
int Symbol_Value(unsigned char c)
{
  if (c >= 'a' && c <= 'z')
    c = static_cast<unsigned char>(c - 'a' + 'A');
  if (c == 'O')
    return 0;
  if (c == 'I' || c == 'L')
    return 1;
  for (int i = 0; i < 32; i++) {
    if (ALPHABET[i] == static_cast<char>(c))
      return i;
  }
  return -1;
}

bool Is_Separator(unsigned char c)
{
  return c == '-' || c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The length of the UTF-8 character starting at text[at] and its code point;
// a byte that starts no well-formed character stands alone.
size_t Utf8_Character(const std::string& text, size_t at, unsigned int* code_point)
{
  const unsigned char lead = static_cast<unsigned char>(text[at]);
  size_t length = 1;
  unsigned int value = lead;
  if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    value = lead & 0x07u;
  } else if (lead >= 0xE0) {
    length = 3;
    value = lead & 0x0Fu;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    value = lead & 0x1Fu;
  }
  if (length > 1) {
    if (at + length > text.size()) {
      *code_point = lead;
      return 1;
    }
    for (size_t i = 1; i < length; i++) {
      const unsigned char next = static_cast<unsigned char>(text[at + i]);
      if ((next & 0xC0u) != 0x80u) {
        *code_point = lead;
        return 1;
      }
      value = (value << 6) | (next & 0x3Fu);
    }
  }
  *code_point = value;
  return length;
}

}  // namespace

bool operator==(const SSceneCode& a, const SSceneCode& b)
{
  return a.Look == b.Look && a.Seed == b.Seed && a.Hour == b.Hour && a.Suns == b.Suns &&
         a.Stars == b.Stars && a.Nebulae == b.Nebulae && a.Galaxies == b.Galaxies &&
         a.SunScheme == b.SunScheme && a.NebulaScheme == b.NebulaScheme &&
         a.SunColor == b.SunColor && a.NebulaColor == b.NebulaColor && a.Flares == b.Flares &&
         a.DarkPatches == b.DarkPatches;
}

int Factor_To_Code_Steps(float factor)
{
  const double steps = static_cast<double>(factor) * SCENE_CODE_FACTOR_STEPS;
  if (!(steps >= 0.0))
    return 0;
  if (steps >= SCENE_CODE_FACTOR_STEPS)
    return SCENE_CODE_FACTOR_STEPS;
  return static_cast<int>(steps + 0.5);
}

float Code_Steps_To_Factor(int steps)
{
  return static_cast<float>(static_cast<double>(Clamp(steps, 0, SCENE_CODE_FACTOR_STEPS)) /
                            SCENE_CODE_FACTOR_STEPS);
}

int Scene_Code_Check(const int* symbols, int count, int factor)
{
  int interim = 0;
  for (int i = 0; i < count; i++)
    interim = Check_Step(interim, symbols[i], factor);
  return interim;
}

SSceneCode Clamp_Scene_Code(const SSceneCode& code)
{
  SSceneCode clamped = code;
  if (code.Look < 0 || code.Look >= SCENE_CODE_LOOKS)
    clamped.Look = 0;
  clamped.Hour = Clamp(code.Hour, 0, 23);
  clamped.Suns = Clamp(code.Suns, 0, SCENE_CODE_FACTOR_STEPS);
  clamped.Stars = Clamp(code.Stars, 0, SCENE_CODE_FACTOR_STEPS);
  clamped.Nebulae = Clamp(code.Nebulae, 0, SCENE_CODE_FACTOR_STEPS);
  clamped.Galaxies = Clamp(code.Galaxies, 0, SCENE_CODE_FACTOR_STEPS);
  if (code.SunScheme < 0 || code.SunScheme > SCENE_CODE_OTHER_SCHEME)
    clamped.SunScheme = SCENE_CODE_OTHER_SCHEME;
  if (code.NebulaScheme < 0 || code.NebulaScheme > SCENE_CODE_OTHER_SCHEME)
    clamped.NebulaScheme = SCENE_CODE_OTHER_SCHEME;
  clamped.SunColor = code.SunColor & 0xFFFFFFu;
  clamped.NebulaColor = code.NebulaColor & 0xFFFFFFu;
  return clamped;
}

std::string Encode_Scene_Code(const SSceneCode& code)
{
  int symbols[SCENE_CODE_SYMBOLS];
  Pack(Clamp_Scene_Code(code), symbols);
  symbols[DATA_SYMBOLS] = Field_Multiply(
      FIRST_CHECK_FACTOR, Scene_Code_Check(symbols, DATA_SYMBOLS, FIRST_CHECK_FACTOR));
  symbols[DATA_SYMBOLS + 1] = Field_Multiply(
      SECOND_CHECK_FACTOR, Scene_Code_Check(symbols, DATA_SYMBOLS + 1, SECOND_CHECK_FACTOR));
  std::string text;
  for (int i = 0; i < SCENE_CODE_SYMBOLS; i++) {
    if (i > 0 && i % GROUP == 0)
      text += '-';
    text += ALPHABET[symbols[i]];
  }
  return text;
}

SSceneCodeResult Decode_Scene_Code(const std::string& text)
{
  SSceneCodeResult result;
  int symbols[MAX_SYMBOLS];
  int count = 0;
  int position = 0;
  for (size_t at = 0; at < text.size();) {
    position++;
    const unsigned char c = static_cast<unsigned char>(text[at]);
    unsigned int code_point = c;
    const size_t length = c < 0x80 ? 1 : Utf8_Character(text, at, &code_point);
    const int value = c < 0x80 ? Symbol_Value(c) : -1;
    if (c < 0x80 && Is_Separator(c)) {
      at += length;
      continue;
    }
    if (value < 0) {
      result.Error = SCENE_CODE_BAD_CHARACTER;
      result.Position = position;
      result.Character = text.substr(at, length);
      result.CodePoint = code_point;
      return result;
    }
    // Counted on beyond the longest code, so a long paste says "wrong length".
    if (count < MAX_SYMBOLS)
      symbols[count] = value;
    count++;
    at += length;
  }
  result.Symbols = count;
  if (count == 0) {
    result.Error = SCENE_CODE_EMPTY;
    return result;
  }
  if (count < MIN_SYMBOLS || count > MAX_SYMBOLS) {
    result.Error = SCENE_CODE_WRONG_LENGTH;
    return result;
  }
  const bool first_holds = Scene_Code_Check(symbols, count - 1, FIRST_CHECK_FACTOR) == 0;
  const bool second_holds = Scene_Code_Check(symbols, count, SECOND_CHECK_FACTOR) == 0;
  result.Version = symbols[0];
  if (!first_holds || !second_holds) {
    // A version-1 code with a character missing or extra is told as such.
    result.Error = symbols[0] == SCENE_CODE_VERSION && count != SCENE_CODE_SYMBOLS
                       ? SCENE_CODE_WRONG_LENGTH
                       : SCENE_CODE_WRONG_CHECK;
    return result;
  }
  if (result.Version == 0) {
    result.Error = SCENE_CODE_UNKNOWN_VERSION;
    return result;
  }
  if (result.Version > SCENE_CODE_VERSION) {
    result.Error = SCENE_CODE_NEWER_VERSION;
    return result;
  }
  if (count != SCENE_CODE_SYMBOLS) {
    result.Error = SCENE_CODE_WRONG_LENGTH;
    return result;
  }
  if (!Unpack(symbols, &result.Code)) {
    result.Error = SCENE_CODE_BAD_VALUE;
    return result;
  }
  result.Error = SCENE_CODE_OK;
  return result;
}
