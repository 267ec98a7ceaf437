/*
 * Pins down how a scene becomes a short typed code and comes back: what Encode_Scene_Code writes,
 * what Decode_Scene_Code accepts, and which error it gives for the rest. The helpers build scenes
 * and take a code apart into symbols or into numbers from 0 to 31; the tests alter these and
 * decode the result. A test that must get past the two check symbols computes new ones through
 * Code_From_Symbols, while the typo tests leave the old ones in place. The expected errors fix an
 * order inside the decoder: the checks are judged before the version and the field ranges. The
 * tests share no changing state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "scenecode.h"

namespace {

// A symbol's index is its 5-bit value: '0' is 0, 'A' is 10, 'G' is 16 and 'Z' is 31. I, L, O and U
// are left out, so the letters after H do not follow on evenly and a value has to be looked up,
// not calculated from the character.
const char ALPHABET[] = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";

// The four amounts are in thousandths, so 150 stands for a factor of 0.15. The hour is passed
// through unchecked, which lets the clamping test hand in 99.
SSceneCode Default_Scene(unsigned int seed, int hour)
{
  SSceneCode code;
  code.Look = 0;
  code.Seed = seed;
  code.Hour = hour;
  code.Suns = 150;
  code.Stars = 350;
  code.Nebulae = 220;
  code.Galaxies = 300;
  code.SunScheme = 0;
  code.NebulaScheme = 2;
  code.SunColor = 0xFFFFFF;
  code.NebulaColor = 0x660000;
  code.Flares = true;
  code.DarkPatches = true;
  return code;
}

// Scenes that set every field to its ends and to mixed bit patterns.
std::vector<SSceneCode> Sample_Scenes()
{
  std::vector<SSceneCode> scenes;
  scenes.push_back(Default_Scene(0, 0));
  scenes.push_back(Default_Scene(42, 13));
  SSceneCode high;
  high.Look = 1;
  high.Seed = 0xFFFFFFFFu;
  high.Hour = 23;
  // 1000 is the top of the scale although the 10 bits of each amount could hold 1023; the values
  // between are refused when read.
  high.Suns = high.Stars = high.Nebulae = high.Galaxies = 1000;
  high.SunScheme = high.NebulaScheme = 3;
  high.SunColor = high.NebulaColor = 0xFFFFFF;
  high.Flares = high.DarkPatches = true;
  scenes.push_back(high);
  SSceneCode low;  // every field 0
  scenes.push_back(low);
  SSceneCode mixed = Default_Scene(0x9E3779B9u, 7);
  mixed.Look = 1;
  mixed.Suns = 1;
  mixed.Stars = 999;
  mixed.Nebulae = 512;
  mixed.Galaxies = 0;
  mixed.SunScheme = 1;
  mixed.NebulaScheme = 0;
  mixed.SunColor = 0x123456;
  mixed.NebulaColor = 0xABCDEF;
  mixed.Flares = false;
  scenes.push_back(mixed);
  SSceneCode telescope = mixed;
  telescope.Look = 2;
  // Sets only the first and the last bit of the seed, so a seed shifted by one place or cut short
  // would not come back equal.
  telescope.Seed = 0x80000001u;
  scenes.push_back(telescope);
  return scenes;
}

// Without the dashes an index into the string is also the symbol's position, which the tests that
// change or swap single symbols rely on.
std::string Symbols_Only(const std::string& code)
{
  std::string symbols;
  for (char c : code) {
    if (c != '-')
      symbols += c;
  }
  return symbols;
}

// A code of any version from raw symbols, with both checks computed as the
// format describes them (the Damm steps by x and x^2 in GF(32)).
std::string Code_From_Symbols(std::vector<int> symbols)
{
  const int first = Scene_Code_Check(symbols.data(), static_cast<int>(symbols.size()), 2);
  // The check symbol d makes the chain end at 0: 2 * first + d = 0.
  int d = 0;
  // Tries each value at the end of the chain. The one that brings the check to 0 stays in the
  // vector because the break skips the pop_back.
  for (; d < 32; d++) {
    symbols.push_back(d);
    if (Scene_Code_Check(symbols.data(), static_cast<int>(symbols.size()), 2) == 0)
      break;
    symbols.pop_back();
  }
  (void)first;
  int e = 0;
  // This chain runs over the data and the first check symbol, so the first one must already be in
  // place; in the other order neither check would come out right.
  for (; e < 32; e++) {
    symbols.push_back(e);
    if (Scene_Code_Check(symbols.data(), static_cast<int>(symbols.size()), 4) == 0)
      break;
    symbols.pop_back();
  }
  std::string text;
  for (int s : symbols)
    text += ALPHABET[s];
  return text;
}

// Turns each symbol into its index in ALPHABET. Every character must be an upper-case symbol: for
// a dash strchr returns null and the subtraction means nothing, so callers pass the text through
// Symbols_Only first.
std::vector<int> Symbol_Values(const std::string& symbols)
{
  std::vector<int> values;
  for (char c : symbols)
    values.push_back(static_cast<int>(std::strchr(ALPHABET, c) - ALPHABET));
  return values;
}

TEST(SceneCode, EveryFieldComesBack)
{
  for (const SSceneCode& scene : Sample_Scenes()) {
    const std::string text = Encode_Scene_Code(scene);
    // 28 data symbols and 2 checks make 30, written in six groups of five with 5 dashes between
    // them: 35 characters. The dashes fall at indices 5, 11, 17, 23 and 29, where i % 6 is 5.
    ASSERT_EQ(35u, text.size()) << text;
    for (size_t i = 0; i < text.size(); i++) {
      if (i % 6 == 5)
        EXPECT_EQ('-', text[i]) << text;
      else
        EXPECT_NE(nullptr, std::strchr(ALPHABET, text[i])) << text;
    }
    const SSceneCodeResult result = Decode_Scene_Code(text);
    ASSERT_EQ(SCENE_CODE_OK, result.Error) << text;
    EXPECT_EQ(1, result.Version);
    EXPECT_TRUE(result.Code == scene) << text;
  }
}

TEST(SceneCode, SeedsAndSettingsGiveDifferentCodes)
{
  const std::string base = Encode_Scene_Code(Default_Scene(1, 12));
  EXPECT_NE(base, Encode_Scene_Code(Default_Scene(2, 12)));
  EXPECT_NE(base, Encode_Scene_Code(Default_Scene(1, 11)));
  SSceneCode other = Default_Scene(1, 12);
  other.DarkPatches = false;
  EXPECT_NE(base, Encode_Scene_Code(other));
  // Version 1 starts every code with "1".
  EXPECT_EQ('1', base[0]);
}

TEST(SceneCode, SliderFactorsComeBackExactly)
{
  for (int steps = 0; steps <= SCENE_CODE_FACTOR_STEPS; steps++) {
    // What the Settings page stores for slider position p.
    const float slider = static_cast<float>(static_cast<double>(steps) / 1000);
    // Exact equality is meant, both ways: a slider value that came back one bit off would be a
    // different setting from the one stored.
    ASSERT_EQ(steps, Factor_To_Code_Steps(slider));
    ASSERT_EQ(slider, Code_Steps_To_Factor(steps));
  }
  // The defaults, nearest floats to 0.15, 0.35 and 0.22, keep their bits.
  EXPECT_EQ(0.15f, Code_Steps_To_Factor(Factor_To_Code_Steps(0.15f)));
  EXPECT_EQ(0.35f, Code_Steps_To_Factor(Factor_To_Code_Steps(0.35f)));
  EXPECT_EQ(0.22f, Code_Steps_To_Factor(Factor_To_Code_Steps(0.22f)));
  // Hand-edited values off the scale clamp; between steps they round.
  EXPECT_EQ(0, Factor_To_Code_Steps(-0.5f));
  EXPECT_EQ(1000, Factor_To_Code_Steps(7.0f));
  // NaN compares false with everything, so it needs an answer of its own: it counts as 0, whereas
  // infinity clamps to the top like any large value.
  EXPECT_EQ(0, Factor_To_Code_Steps(std::numeric_limits<float>::quiet_NaN()));
  EXPECT_EQ(1000, Factor_To_Code_Steps(std::numeric_limits<float>::infinity()));
  // 0.1244 is 124.4 steps and goes down to 124; 0.1246 is 124.6 steps and goes up to 125, where
  // plain truncation would give 124.
  EXPECT_EQ(124, Factor_To_Code_Steps(0.1244f));
  EXPECT_EQ(125, Factor_To_Code_Steps(0.1246f));
}

TEST(SceneCode, OutOfRangeFieldsAreClampedWhenEncoded)
{
  SSceneCode wild = Default_Scene(5, 99);
  wild.Look = 2;
  wild.Suns = -3;
  wild.Stars = 5000;
  wild.SunScheme = -1;
  wild.NebulaScheme = 17;
  wild.SunColor = 0xFF123456u;
  const SSceneCodeResult result = Decode_Scene_Code(Encode_Scene_Code(wild));
  ASSERT_EQ(SCENE_CODE_OK, result.Error);
  EXPECT_TRUE(result.Code == Clamp_Scene_Code(wild));
  EXPECT_EQ(2, result.Code.Look);
  EXPECT_EQ(23, result.Code.Hour);
  EXPECT_EQ(0, result.Code.Suns);
  EXPECT_EQ(1000, result.Code.Stars);
  // A scheme is not clamped to the nearer end: -1 becomes 3, just as 17 does.
  EXPECT_EQ(3, result.Code.SunScheme);
  EXPECT_EQ(3, result.Code.NebulaScheme);
  // Only the low 24 bits of a colour are kept, so the 0xFF on top is dropped.
  EXPECT_EQ(0x123456u, result.Code.SunColor);
}

// A look the scene does not know draws classic, so its code says classic.
TEST(SceneCode, UnknownLooksAreEncodedAsClassic)
{
  const struct {
    int Look;
    // The last case is the smallest int, written as a difference because 2147483648 does not fit
    // an int before the minus is applied.
    int Encoded;
  } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 0}, {9, 0}, {-1, 0}, {-2147483647 - 1, 0}};
  for (const auto& c : cases) {
    SSceneCode scene = Default_Scene(77, 5);
    scene.Look = c.Look;
    const SSceneCodeResult result = Decode_Scene_Code(Encode_Scene_Code(scene));
    ASSERT_EQ(SCENE_CODE_OK, result.Error) << c.Look;
    EXPECT_EQ(c.Encoded, result.Code.Look) << c.Look;
    EXPECT_EQ(c.Encoded, Clamp_Scene_Code(scene).Look) << c.Look;
  }
}

// The checks' quasigroup, over every interim value and pair of symbols: a
// changed symbol always changes the chain, and so does a swap of neighbours.
TEST(SceneCode, CheckCatchesEverySubstitutionAndNeighbourSwap)
{
  for (int factor : {2, 4}) {
    for (int c = 0; c < 32; c++) {
      for (int x = 0; x < 32; x++) {
        for (int y = 0; y < 32; y++) {
          // Equal symbols would make both sequences the same, and the checks would rightly agree.
          if (x == y)
            continue;
          const int cx[] = {c, x};
          const int cy[] = {c, y};
          ASSERT_NE(Scene_Code_Check(cx, 2, factor), Scene_Code_Check(cy, 2, factor));
          // Here the changed symbol is followed by an unchanged one: the difference must survive
          // the next step of the chain and not cancel out.
          const int xc[] = {x, c};
          const int yc[] = {y, c};
          ASSERT_NE(Scene_Code_Check(xc, 2, factor), Scene_Code_Check(yc, 2, factor));
          const int cxy[] = {c, x, y};
          const int cyx[] = {c, y, x};
          ASSERT_NE(Scene_Code_Check(cxy, 3, factor), Scene_Code_Check(cyx, 3, factor))
              << factor << " " << c << " " << x << " " << y;
        }
      }
    }
  }
}

TEST(SceneCode, EveryWrongCharacterInEveryPositionIsRefused)
{
  for (const SSceneCode& scene : Sample_Scenes()) {
    const std::string symbols = Symbols_Only(Encode_Scene_Code(scene));
    for (size_t position = 0; position < symbols.size(); position++) {
      for (const char* c = ALPHABET; *c != '\0'; c++) {
        if (*c == symbols[position])
          continue;
        std::string typo = symbols;
        typo[position] = *c;
        const SSceneCodeResult result = Decode_Scene_Code(typo);
        // This also holds for position 0, where the typo names another version, and for typos that
        // push a field out of range. The wrong check has to be reported first in both cases.
        ASSERT_EQ(SCENE_CODE_WRONG_CHECK, result.Error) << typo;
      }
    }
  }
}

TEST(SceneCode, EverySwapOfNeighboursIsRefused)
{
  int swaps = 0;
  for (unsigned int seed = 0; seed < 200; seed++) {
    SSceneCode scene = Default_Scene(seed * 2654435761u, static_cast<int>(seed % 24));
    // Runs from 0 to 995, inside the scale, so no two of these scenes are clamped to the same star
    // count.
    scene.Stars = static_cast<int>(seed * 5);
    const std::string symbols = Symbols_Only(Encode_Scene_Code(scene));
    for (size_t i = 0; i + 1 < symbols.size(); i++) {
      // Swapping equal neighbours leaves a valid code, which must not be refused.
      if (symbols[i] == symbols[i + 1])
        continue;
      std::string swapped = symbols;
      std::swap(swapped[i], swapped[i + 1]);
      ASSERT_EQ(SCENE_CODE_WRONG_CHECK, Decode_Scene_Code(swapped).Error) << swapped;
      swaps++;
    }
  }
  // 200 codes with 29 neighbouring pairs give at most 5800 swaps. The bound makes sure that
  // skipping equal pairs has not left the loop with little to test.
  EXPECT_GT(swaps, 4000);
}

// Text is a std::string because one case holds a NUL, at which a plain C string would end.
// Position counts from 1 and includes dashes: the NUL inserted at index 10 of the dashed code is
// character 11. Position and CodePoint are compared only for SCENE_CODE_BAD_CHARACTER; elsewhere
// their zeros are filler.
struct SReadCase {
  const char* Name;
  std::string Text;
  ESceneCodeError Error;
  int Position;
  unsigned int CodePoint;
};

TEST(SceneCode, ReadsWhatPeopleTypeAndSaysWhatIsWrong)
{
  const std::string code = Encode_Scene_Code(Default_Scene(42, 13));
  const std::string symbols = Symbols_Only(code);
  std::string lower = code;
  for (char& c : lower)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // O and I (or L) typed for 0 and 1.
  std::string letters = symbols;
  for (char& c : letters) {
    if (c == '0')
      c = 'O';
    else if (c == '1')
      c = 'l';
  }
  std::string with_nul = code;
  with_nul.insert(10, 1, '\0');
  std::string cut = symbols.substr(0, 29);
  std::string extra = symbols + "7";
  std::string padded(400, 'A');
  const SReadCase cases[] = {
      {"as written", code, SCENE_CODE_OK, 0, 0},
      {"symbols only", symbols, SCENE_CODE_OK, 0, 0},
      {"lower case", lower, SCENE_CODE_OK, 0, 0},
      {"letters for digits", letters, SCENE_CODE_OK, 0, 0},
      {"spaces around", "  " + code + " \r\n", SCENE_CODE_OK, 0, 0},
      {"tabs and line breaks inside",
       symbols.substr(0, 7) + "\t\n" + symbols.substr(7, 11) + "\r\n - " + symbols.substr(18),
       SCENE_CODE_OK, 0, 0},
      {"empty", "", SCENE_CODE_EMPTY, 0, 0},
      {"separators only", " -\t\r\n- ", SCENE_CODE_EMPTY, 0, 0},
      {"one character", "1", SCENE_CODE_WRONG_LENGTH, 0, 0},
      {"400 characters", padded, SCENE_CODE_WRONG_LENGTH, 0, 0},
      {"one missing", cut, SCENE_CODE_WRONG_LENGTH, 0, 0},
      {"one extra", extra, SCENE_CODE_WRONG_LENGTH, 0, 0},
      {"embedded NUL", with_nul, SCENE_CODE_BAD_CHARACTER, 11, 0},
      {"U", "U" + symbols, SCENE_CODE_BAD_CHARACTER, 1, 'U'},
      {"punctuation", code.substr(0, 3) + "." + code.substr(3), SCENE_CODE_BAD_CHARACTER, 4, '.'},
      // Cyrillic capital A and full-width digit one look like A and 1.
      {"Cyrillic A", "\xD0\x90" + symbols, SCENE_CODE_BAD_CHARACTER, 1, 0x410},
      {"full-width one", symbols.substr(0, 5) + "\xEF\xBC\x91" + symbols.substr(5),
       SCENE_CODE_BAD_CHARACTER, 6, 0xFF11},
      {"broken UTF-8", symbols.substr(0, 2) + "\xC3", SCENE_CODE_BAD_CHARACTER, 3, 0xC3},
      {"no-break space", symbols.substr(0, 5) + "\xC2\xA0" + symbols.substr(5),
       SCENE_CODE_BAD_CHARACTER, 6, 0xA0},
  };
  for (const SReadCase& c : cases) {
    const SSceneCodeResult result = Decode_Scene_Code(c.Text);
    EXPECT_EQ(c.Error, result.Error) << c.Name;
    if (c.Error == SCENE_CODE_OK) {
      EXPECT_TRUE(result.Code == Default_Scene(42, 13)) << c.Name;
    }
    if (c.Error == SCENE_CODE_BAD_CHARACTER) {
      EXPECT_EQ(c.Position, result.Position) << c.Name;
      EXPECT_EQ(c.CodePoint, result.CodePoint) << c.Name;
    }
  }
}

TEST(SceneCode, OtherVersionsAreToldApart)
{
  // A later format keeps the version first and the checks last, and may be longer.
  std::vector<int> later = Symbol_Values(Symbols_Only(Encode_Scene_Code(Default_Scene(3, 4))));
  // Drops the two old check symbols, since Code_From_Symbols adds its own. With the extra symbol
  // below the code is 31 long, a length refused for version 1, so the decoder cannot settle on the
  // length before it has looked at the version.
  later.resize(28);
  later[0] = 2;
  later.push_back(9);
  const SSceneCodeResult newer = Decode_Scene_Code(Code_From_Symbols(later));
  EXPECT_EQ(SCENE_CODE_NEWER_VERSION, newer.Error);
  EXPECT_EQ(2, newer.Version);

  later[0] = 31;
  EXPECT_EQ(SCENE_CODE_NEWER_VERSION, Decode_Scene_Code(Code_From_Symbols(later)).Error);
  later[0] = 0;
  EXPECT_EQ(SCENE_CODE_UNKNOWN_VERSION, Decode_Scene_Code(Code_From_Symbols(later)).Error);

  // A typo in the version symbol of a version-1 code is a wrong check, not a newer version.
  std::string typo = Symbols_Only(Encode_Scene_Code(Default_Scene(3, 4)));
  typo[0] = '2';
  EXPECT_EQ(SCENE_CODE_WRONG_CHECK, Decode_Scene_Code(typo).Error);
}

TEST(SceneCode, FieldsOutOfRangeAreRefusedEvenWithGoodChecks)
{
  const std::vector<int> good = Symbol_Values(Symbols_Only(Encode_Scene_Code(Default_Scene(3, 4))));
  struct SBitCase {
    const char* Name;
    int Bit;  // from the most significant bit of the data
    int Width;
    unsigned int Value;
  };
  // Each value fits the width of its field but lies outside what the field allows; for example, 5
  // bits hold 24, yet hours end at 23. The encoder clamps, so such codes have to be built by hand.
  // The reserved bits 138 and 139 are the last of the 140 data bits.
  const SBitCase cases[] = {
      {"look 3", 5, 2, 3},          {"hour 24", 39, 5, 24},
      {"suns 1001", 44, 10, 1001},  {"galaxies 1023", 74, 10, 1023},
      {"reserved bits", 138, 2, 1},
  };
  for (const SBitCase& c : cases) {
    std::vector<int> data(good.begin(), good.begin() + 28);
    // Writes the value bit by bit, highest first, because a field may cross symbols. Hour 24 is
    // 11000 from bit 39: its first bit is the lowest of symbol 7 (39 / 5 = 7, 39 % 5 = 4) and the
    // other four are the top bits of symbol 8.
    for (int i = 0; i < c.Width; i++) {
      const int bit = c.Bit + i;
      const int value_bit = (c.Value >> (c.Width - 1 - i)) & 1;
      data[bit / 5] = (data[bit / 5] & ~(1 << (4 - bit % 5))) | (value_bit << (4 - bit % 5));
    }
    // The checks are computed afresh over the altered data; with the old ones the answer would be
    // a wrong check and the range test would not be reached.
    EXPECT_EQ(SCENE_CODE_BAD_VALUE, Decode_Scene_Code(Code_From_Symbols(data)).Error) << c.Name;
  }
}

// Any other character, in any position, is named with its place.
TEST(SceneCode, EveryCharacterOutsideTheAlphabetIsNamed)
{
  const std::string symbols = Symbols_Only(Encode_Scene_Code(Default_Scene(42, 13)));
  const std::string allowed = std::string(ALPHABET) + "abcdefghjkmnpqrstvwxyzOoIiLl- \t\r\n";
  for (size_t position = 0; position < symbols.size(); position++) {
    for (int c = 0; c < 128; c++) {
      // NUL is tested too, because a std::string made from ALPHABET does not include the
      // terminator. Among the letters only U and u are left to be refused.
      if (allowed.find(static_cast<char>(c)) != std::string::npos)
        continue;
      std::string typo = symbols;
      typo[position] = static_cast<char>(c);
      const SSceneCodeResult result = Decode_Scene_Code(typo);
      ASSERT_EQ(SCENE_CODE_BAD_CHARACTER, result.Error) << c;
      ASSERT_EQ(static_cast<int>(position) + 1, result.Position) << c;
      // Built with a length of 1 so that NUL is compared as one character and not as an empty
      // string.
      ASSERT_EQ(std::string(1, static_cast<char>(c)), result.Character);
    }
  }
}

// The README's example and the same scene in the other two looks: the layout
// of the bits is fixed for other readers, and codes already given out keep
// drawing what they drew.
TEST(SceneCode, ReadmeExampleInEveryLook)
{
  // The look takes the two bits after the 5-bit version, the top of the second symbol: look 1
  // gives 01000, which is 8, and look 2 gives 10000, which is 16 or 'G'. Apart from that symbol
  // only the last two, the checks, differ between the three codes.
  const struct {
    int Look;
    const char* Code;
  } cases[] = {{0, "10000-02MT9-CNWDR-JRBZZ-ZZR00-1KC4P"},
               {1, "18000-02MT9-CNWDR-JRBZZ-ZZR00-1KCP2"},
               {2, "1G000-02MT9-CNWDR-JRBZZ-ZZR00-1KC5V"}};
  for (const auto& c : cases) {
    SSceneCode scene = Default_Scene(42, 13);
    scene.Look = c.Look;
    EXPECT_EQ(c.Code, Encode_Scene_Code(scene));
    std::string lower = c.Code;
    for (char& ch : lower)
      ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    const SSceneCodeResult result = Decode_Scene_Code(lower);
    ASSERT_EQ(SCENE_CODE_OK, result.Error) << c.Code;
    EXPECT_TRUE(result.Code == scene) << c.Code;
  }
}

}  // namespace
