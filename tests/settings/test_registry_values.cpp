// The typed registry values against whatever was stored before them. One table
// of cases runs natively against the in-process store and, as a Windows
// program under Wine, against the real registry.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "rawregistry.h"
#include "registry.h"
#include "registrybool.h"
#include "registryfloat.h"
#include "registryint.h"
#include "registrystring.h"

namespace {

// The reverse of Float_Bits. Copying the bytes keeps the exact pattern, where a cast would convert
// the number: 0x3F800000 becomes 1.0f.
float Bits_Float(uint32_t bits)
{
  float number;
  std::memcpy(&number, &bits, sizeof(number));
  return number;
}

enum EKind { KIND_BOOL, KIND_INT, KIND_FLOAT, KIND_STRING };

// What Get_Value returns, in one shape for all four classes: the truth as 0 or
// 1, the integer or the float's bit pattern, or the text.
struct SObserved {
  // Stays 0 for texts, as Text stays empty for the other kinds, so a test can compare both fields
  // without asking for the kind.
  uint32_t Bits = 0;
  std::string Text;
};

// One settings object of any of the four classes.
class CAnyValue {
public:
  // Creates just the object that belongs to the kind; the other three pointers stay null. Numbers
  // take their default from default_bits and ignore default_text, which may then be null. Texts do
  // the reverse. Creating the object already loads the stored value and may rewrite it, so
  // anything to be loaded must be planted before this call.
  CAnyValue(EKind kind, const std::string& key_path, const char* name, uint32_t default_bits,
            const char* default_text)
      : Kind(kind)
  {
    switch (kind) {
      case KIND_BOOL:
        PBool.reset(new CRegistryBool(key_path.c_str(), name, default_bits != 0));
        break;
      case KIND_INT:
        PInt.reset(new CRegistryInt(key_path.c_str(), name, static_cast<int32_t>(default_bits)));
        break;
      case KIND_FLOAT:
        PFloat.reset(new CRegistryFloat(key_path.c_str(), name, Bits_Float(default_bits)));
        break;
      case KIND_STRING:
        PString.reset(new CRegistryString(key_path.c_str(), name, default_text));
        break;
    }
  }

  SObserved Get() const
  {
    SObserved observed;
    switch (Kind) {
      case KIND_BOOL:
        observed.Bits = PBool->Get_Value() ? 1 : 0;
        break;
      case KIND_INT:
        observed.Bits = static_cast<uint32_t>(PInt->Get_Value());
        break;
      case KIND_FLOAT:
        // Compared as a bit pattern, so a float must come back exactly and not just nearly.
        observed.Bits = Float_Bits(PFloat->Get_Value());
        break;
      case KIND_STRING:
        observed.Text = PString->Get_Value();
        break;
    }
    return observed;
  }

  // Uses bits for the three numeric kinds and text for strings; the other argument is ignored, so
  // the numeric cases can pass a null text.
  void Set(uint32_t bits, const char* text)
  {
    switch (Kind) {
      case KIND_BOOL:
        PBool->Set_Value(bits != 0);
        break;
      case KIND_INT:
        PInt->Set_Value(static_cast<int32_t>(bits));
        break;
      case KIND_FLOAT:
        PFloat->Set_Value(Bits_Float(bits));
        break;
      case KIND_STRING:
        PString->Set_Value(text);
        break;
    }
  }

  void Restore_Default()
  {
    switch (Kind) {
      case KIND_BOOL:
        PBool->Restore_Default();
        break;
      case KIND_INT:
        PInt->Restore_Default();
        break;
      case KIND_FLOAT:
        PFloat->Restore_Default();
        break;
      case KIND_STRING:
        // FAIL returns from the function at once, which compiles only because this method returns
        // void.
        FAIL() << "texts have no default to restore";
        break;
    }
  }

private:
  // Tells the methods which pointer may be followed. It must match the object made in the
  // constructor, as none of them checks for null.
  EKind Kind;
  std::unique_ptr<CRegistryBool> PBool;
  std::unique_ptr<CRegistryInt> PInt;
  std::unique_ptr<CRegistryFloat> PFloat;
  std::unique_ptr<CRegistryString> PString;
};

// Each test works in a key of its own, so tests can run side by side.
class RegistryValueTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Suite and test name together make the key unique, for example one ending in
    // RegistryValueTest.IncrementWritesEachStep.
    KeyPath = std::string("Software\\Quillon\\SkyloomTest\\") + info->test_suite_name() + "." +
              info->name();
    // A run that was cut short may have left its key behind, and the constructors under test would
    // load those old values instead of their defaults.
    Raw_Delete_Key(KeyPath);
  }

  void TearDown() override { Raw_Delete_Key(KeyPath); }

  // Reads around the class under test, so the result shows what is really stored. The check is
  // EXPECT because ASSERT cannot be used in a function that returns a value. For a missing value
  // it returns type 0 without data, which no expected value in these tests equals.
  SRawValue Stored(const char* name)
  {
    SRawValue value;
    EXPECT_TRUE(Raw_Read(KeyPath, name, &value)) << name << " is missing";
    return value;
  }

  std::string KeyPath;
};

// One start of the program in small: what is stored beforehand, which default the constructor
// gets, what the object then reads and what is stored afterwards.
struct SLoadCase {
  const char* Name;  // the value name, which also labels the case
  EKind Kind;
  uint32_t DefaultBits;
  const char* DefaultText;
  // When false, Planted is ignored and the constructor finds no value of this name.
  bool IsPlanted;
  SRawValue Planted;
  uint32_t ExpectedBits;
  std::string ExpectedText;
  SRawValue ExpectedStored;  // what the constructor leaves in the registry
};

// Numbers accept a DWORD or binary data of exactly four bytes; other sizes and texts give the
// default. An accepted binary value is written back as a DWORD. A bool is true for 1, while a
// stored 2 reads as false and stays stored. Texts also accept a DWORD, shown as a signed decimal
// number, and binary data taken as characters, and both are written back as text.
std::vector<SLoadCase> Load_Cases()
{
  // The pattern 0xFFFFFFFB, which the integer cases read as a number and the text case as "-5".
  const uint32_t MINUS_FIVE = static_cast<uint32_t>(-5);
  // The patterns of 0.15f and 0.35f. The latter is the default for the stored text "1.0", which
  // takes four bytes with its terminator, just as a float does, so only its type can tell that it
  // is no number.
  const uint32_t BITS_015 = 0x3E19999A;
  const uint32_t BITS_035 = 0x3EB33333;
  // The limit is 500 bytes with the terminator. 499 characters fit, even if the terminator is
  // missing in the registry. 500 characters are too many with or without it, and loading then
  // takes the default instead of a cut text.
  const std::string y499(499, 'y');
  const std::string y500(500, 'y');
  const std::string x10000(10000, 'x');
  // The default 0x01020304 has four different bytes, so that a too short value copied over part of
  // it would show: the single byte 9 would turn it into 0x01020309.
  return {
      {"IntMissing", KIND_INT, 7, nullptr, false, {}, 7, "", Dword(7)},
      {"IntNegative", KIND_INT, 7, nullptr, true, Dword(MINUS_FIVE), MINUS_FIVE, "",
       Dword(MINUS_FIVE)},
      {"IntStoredAsText", KIND_INT, 7, nullptr, true, Sz("12"), 7, "", Dword(7)},
      {"IntBinaryOfFourBytes", KIND_INT, 7, nullptr, true, Raw(RAW_BINARY, {42, 0, 0, 0}), 42, "",
       Dword(42)},
      {"IntBinaryTooShort", KIND_INT, 7, nullptr, true, Raw(RAW_BINARY, {42, 0}), 7, "", Dword(7)},
      {"IntBinaryOfOneByte", KIND_INT, 0x01020304, nullptr, true, Raw(RAW_BINARY, {9}), 0x01020304,
       "", Dword(0x01020304)},
      {"IntBinaryTooLong", KIND_INT, 7, nullptr, true, Raw(RAW_BINARY, {1, 0, 0, 0, 0, 0, 0, 0}), 7,
       "", Dword(7)},
      {"IntDwordTooShort", KIND_INT, 7, nullptr, true, Raw(RAW_DWORD, {1, 2}), 7, "", Dword(7)},
      {"BoolMissing", KIND_BOOL, 1, nullptr, false, {}, 1, "", Dword(1)},
      {"BoolStoredAsTwo", KIND_BOOL, 1, nullptr, true, Dword(2), 0, "", Dword(2)},
      {"BoolStoredAsOne", KIND_BOOL, 0, nullptr, true, Dword(1), 1, "", Dword(1)},
      {"BoolStoredAsText", KIND_BOOL, 0, nullptr, true, Sz("1"), 0, "", Dword(0)},
      {"FloatMissing", KIND_FLOAT, BITS_015, nullptr, false, {}, BITS_015, "", Dword(BITS_015)},
      {"FloatBitsOfOne", KIND_FLOAT, BITS_015, nullptr, true, Dword(0x3F800000), 0x3F800000, "",
       Dword(0x3F800000)},
      {"FloatStoredAsText", KIND_FLOAT, BITS_035, nullptr, true, Sz("1.0"), BITS_035, "",
       Dword(BITS_035)},
      {"TextMissing", KIND_STRING, 0, "english", false, {}, 0, "english", Sz("english")},
      {"TextMissingEmptyDefault", KIND_STRING, 0, "", false, {}, 0, "", Sz("")},
      {"TextEmpty", KIND_STRING, 0, "english", true, Sz(""), 0, "", Sz("")},
      {"TextStoredAsDword", KIND_STRING, 0, "english", true, Dword(42), 0, "42", Sz("42")},
      {"TextStoredAsNegativeDword", KIND_STRING, 0, "english", true, Dword(MINUS_FIVE), 0, "-5",
       Sz("-5")},
      {"TextStoredAsBinary", KIND_STRING, 0, "english", true, Raw(RAW_BINARY, {'h', 'i'}), 0, "hi",
       Sz("hi")},
      {"TextOfTenThousandCharacters", KIND_STRING, 0, "english", true, Sz(x10000), 0, "english",
       Sz("english")},
      {"TextWithoutTerminator", KIND_STRING, 0, "english", true, Sz_Without_Terminator("deutsch"),
       0, "deutsch", Sz("deutsch")},
      {"TextOf499Characters", KIND_STRING, 0, "english", true, Sz(y499), 0, y499, Sz(y499)},
      {"TextOf500Characters", KIND_STRING, 0, "english", true, Sz(y500), 0, "english",
       Sz("english")},
      {"TextOf499WithoutTerminator", KIND_STRING, 0, "english", true, Sz_Without_Terminator(y499),
       0, y499, Sz(y499)},
      {"TextOf500WithoutTerminator", KIND_STRING, 0, "english", true, Sz_Without_Terminator(y500),
       0, "english", Sz("english")},
  };
}

TEST_F(RegistryValueTest, ConstructionLoadsWhatIsStoredAndWritesItBack)
{
  for (const SLoadCase& c : Load_Cases()) {
    SCOPED_TRACE(c.Name);
    // Each case has a value name of its own in the key that SetUp emptied, so a case that plants
    // nothing really starts without a value.
    if (c.IsPlanted) {
      Raw_Plant(KeyPath, c.Name, c.Planted);
      // The fixture itself: the bytes are stored exactly as planted.
      ASSERT_EQ(c.Planted, Stored(c.Name));
    }
    // Nothing is set afterwards, so whatever differs from the planted bytes below was written by
    // the constructor.
    const CAnyValue value(c.Kind, KeyPath, c.Name, c.DefaultBits, c.DefaultText);
    const SObserved observed = value.Get();
    EXPECT_EQ(c.ExpectedBits, observed.Bits);
    EXPECT_EQ(c.ExpectedText, observed.Text);
    EXPECT_EQ(c.ExpectedStored, Stored(c.Name));
  }
}

// Covers the write path of all four classes: each case stores one value through the object and
// compares the raw bytes, then what the object itself returns.
TEST_F(RegistryValueTest, SetValueIsInTheRegistryAtOnce)
{
  const struct {
    const char* Name;
    EKind Kind;
    uint32_t Bits;
    const char* Text;
    SRawValue ExpectedStored;
  } cases[] = {
      {"BoolTrue", KIND_BOOL, 1, nullptr, Dword(1)},
      {"BoolFalse", KIND_BOOL, 0, nullptr, Dword(0)},
      {"IntNegative", KIND_INT, static_cast<uint32_t>(-7), nullptr, Dword(0xFFFFFFF9)},
      {"FloatHalf", KIND_FLOAT, 0x3F000000, nullptr, Dword(0x3F000000)},
      {"Text", KIND_STRING, 0, "C:\\Program Files\\Skyloom", Sz("C:\\Program Files\\Skyloom")},
      {"TextEmpty", KIND_STRING, 0, "", Sz("")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Something else is stored first, so only the write can make the match.
    Raw_Plant(KeyPath, c.Name, c.Kind == KIND_STRING ? Sz("stale") : Dword(0x5A5A5A5A));
    CAnyValue value(c.Kind, KeyPath, c.Name, 0, "default");
    value.Set(c.Bits, c.Text);
    // Read while the object is still alive, so a class that saved its value only in its destructor
    // would fail.
    EXPECT_EQ(c.ExpectedStored, Stored(c.Name));
    const SObserved observed = value.Get();
    // A string leaves Bits at 0, and a number leaves Text empty, which the next line expects in
    // place of a null text.
    EXPECT_EQ(c.Kind == KIND_STRING ? 0 : c.Bits, observed.Bits);
    EXPECT_EQ(c.Text != nullptr ? c.Text : "", observed.Text);
  }
}

TEST_F(RegistryValueTest, BoolStoredAsTwoStaysUntilSet)
{
  Raw_Plant(KeyPath, "Flag", Dword(2));
  // The default is true, so reading false shows that the stored 2 was used and not replaced by the
  // default.
  CRegistryBool flag(KeyPath.c_str(), "Flag", true);
  EXPECT_FALSE(flag.Get_Value());
  EXPECT_EQ(Dword(2), Stored("Flag"));
  // Setting the value it already reads still replaces the stored 2.
  flag.Set_Value(false);
  EXPECT_EQ(Dword(0), Stored("Flag"));
  flag.Set_Value(true);
  EXPECT_TRUE(flag.Get_Value());
  EXPECT_EQ(Dword(1), Stored("Flag"));
}

TEST_F(RegistryValueTest, IncrementWritesEachStep)
{
  // The default is 0, so reaching 42 shows that counting goes on from the stored 41.
  Raw_Plant(KeyPath, "Counter", Dword(41));
  CRegistryInt counter(KeyPath.c_str(), "Counter", 0);
  counter.Increment();
  EXPECT_EQ(42, counter.Get_Value());
  EXPECT_EQ(Dword(42), Stored("Counter"));
  counter.Increment();
  EXPECT_EQ(Dword(43), Stored("Counter"));

  // The largest count wraps like the stored 32-bit pattern.
  Raw_Plant(KeyPath, "Full", Dword(0x7FFFFFFF));
  CRegistryInt full(KeyPath.c_str(), "Full", 0);
  full.Increment();
  // 0x7FFFFFFF plus one is the pattern 0x80000000, which read as a signed number is INT32_MIN.
  EXPECT_EQ(INT32_MIN, full.Get_Value());
  EXPECT_EQ(Dword(0x80000000), Stored("Full"));
}

// Restoring must change both the object and the registry. Texts are left out because CAnyValue
// cannot restore them.
TEST_F(RegistryValueTest, RestoreDefaultWritesTheConstructorsDefault)
{
  const struct {
    const char* Name;
    EKind Kind;
    uint32_t DefaultBits;
    SRawValue Planted;
  } cases[] = {
      {"Bool", KIND_BOOL, 1, Dword(0)},
      {"BoolStoredAsTwo", KIND_BOOL, 0, Dword(2)},
      {"Int", KIND_INT, 2, Dword(9)},
      {"Float", KIND_FLOAT, 0x3E6147AE, Dword(0x3F800000)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Raw_Plant(KeyPath, c.Name, c.Planted);
    CAnyValue value(c.Kind, KeyPath, c.Name, c.DefaultBits, nullptr);
    // Construction has kept the planted value, so the default found below can only come from
    // Restore_Default.
    EXPECT_EQ(c.Planted, Stored(c.Name));
    value.Restore_Default();
    EXPECT_EQ(c.DefaultBits, value.Get().Bits);
    EXPECT_EQ(Dword(c.DefaultBits), Stored(c.Name));
  }
}

// Over-long texts are cut to 499 characters and a terminator. The texts come
// from the heap, so natively AddressSanitizer also catches reads past them.
TEST_F(RegistryValueTest, OverLongTextsAreCutTo499Characters)
{
  const std::string long_default(600, 'd');
  const std::string long_value(1000, 'v');
  // The default given to the constructor and the text given to Set_Value go through the same
  // limit: 600 and 1000 characters both end up as their first 499.
  const std::string cut_default = long_default.substr(0, 499);
  const std::string cut_value = long_value.substr(0, 499);

  std::unique_ptr<CRegistryString> text(
      new CRegistryString(KeyPath.c_str(), "Text", long_default.c_str()));
  EXPECT_EQ(cut_default, text->Get_Value());
  EXPECT_EQ(Sz(cut_default), Stored("Text"));
  // 499 characters and the terminator.
  EXPECT_EQ(500u, Stored("Text").Data.size());

  text->Set_Value(long_value.c_str());
  EXPECT_EQ(cut_value, text->Get_Value());
  EXPECT_EQ(Sz(cut_value), Stored("Text"));

  // Its own text handed back is unchanged.
  text->Set_Value(text->Get_Value());
  EXPECT_EQ(cut_value, text->Get_Value());
  EXPECT_EQ(Sz(cut_value), Stored("Text"));

  // A later load of the cut text reads all of it.
  CRegistryString reloaded(KeyPath.c_str(), "Text", "");
  // The default here is empty, so the text can only come from the registry. It also shows that the
  // longest text that is written is not too long to be loaded.
  EXPECT_EQ(cut_value, reloaded.Get_Value());
}

// A value name is held in a field of the same size and cut the same way.
TEST_F(RegistryValueTest, OverLongValueNamesAreCutTo499Characters)
{
  const std::string long_name(600, 'n');
  const std::string cut_name = long_name.substr(0, 499);
  // The constructor already stores 5 under the cut name. Setting 6 shows that later writes use the
  // same name.
  CRegistryInt number(KeyPath.c_str(), long_name.c_str(), 5);
  number.Set_Value(6);
  SRawValue stored;
  // Nothing may be stored under the full name of 600 characters.
  EXPECT_FALSE(Raw_Read(KeyPath, long_name, &stored));
  EXPECT_EQ(Dword(6), Stored(cut_name.c_str()));
}

using RegistryValueDeathTest = RegistryValueTest;

// gtest's regular expressions differ between the builds; these use only what both know.
TEST_F(RegistryValueDeathTest, MissingArgumentsOfTheValueClassesEndTheProcess)
{
  // Points into KeyPath, which must not change while the cases below use it.
  const char* key = KeyPath.c_str();
  const struct {
    // Each call is kept as a function, so that building the table runs none of them; a call that
    // ends the process may only run inside EXPECT_EXIT.
    std::function<void()> Call;
    // Pattern for the message on the error stream. It names the source file and the failed
    // condition, so a process that ends at another check does not pass. What stands in the
    // brackets may be anything.
    const char* Report;
  } cases[] = {
      {[&] { CRegistryBool(nullptr, "x", true); },
       "registrybool\\.cpp \\(.+\\) Assert: registry_location != NULL"},
      {[&] { CRegistryBool(key, nullptr, true); },
       "registrybool\\.cpp \\(.+\\) Assert: key_name != NULL"},
      {[&] { CRegistryInt(nullptr, "x", 0); },
       "registryint\\.cpp \\(.+\\) Assert: registry_location != NULL"},
      {[&] { CRegistryInt(key, nullptr, 0); },
       "registryint\\.cpp \\(.+\\) Assert: key_name != NULL"},
      {[&] { CRegistryFloat(nullptr, "x", 0); },
       "registryfloat\\.cpp \\(.+\\) Assert: registry_location != NULL"},
      {[&] { CRegistryFloat(key, nullptr, 0); },
       "registryfloat\\.cpp \\(.+\\) Assert: key_name != NULL"},
      {[&] { CRegistryString(nullptr, "x", ""); },
       "registrystring\\.cpp \\(.+\\) Assert: registry_location != NULL"},
      {[&] { CRegistryString(key, nullptr, ""); },
       "registrystring\\.cpp \\(.+\\) Assert: key_name != NULL"},
      {[&] { CRegistryString(key, "x", nullptr); },
       "registrystring\\.cpp \\(.+\\) Assert: initial_value != NULL"},
      {[&] { CRegistryString(key, "x", "").Set_Value(nullptr); },
       "registrystring\\.cpp \\(.+\\) Assert: value != NULL"},
  };
  for (const auto& c : cases) {
    // Runs the call in a child process, so the test itself goes on with the next case. Exit code 1
    // and the message must both match.
    EXPECT_EXIT(c.Call(), ::testing::ExitedWithCode(1), c.Report);
  }
}

// The wrapper checks its arguments and its state: writing needs an open key, and that holds both
// before Create_Key and after Close_Key.
TEST_F(RegistryValueDeathTest, MisuseOfTheKeyWrapperEndsTheProcess)
{
  const char* key = KeyPath.c_str();
  const struct {
    std::function<void()> Call;
    const char* Report;
  } cases[] = {
      {[&] { CRegistry().Create_Key(nullptr, key); },
       "registry_.+\\.cpp \\(.+\\) Assert: parent_key != NULL"},
      {[&] { CRegistry().Create_Key(REGISTRY_CURRENT_USER, nullptr); },
       "registry_.+\\.cpp \\(.+\\) Assert: subkey_name != NULL"},
      {[&] { CRegistry().Write_Dword("x", 1); },
       "registry_.+\\.cpp \\(.+\\) Assert: RegKey != NULL"},
      {[&] {
         CRegistry registry;
         registry.Create_Key(REGISTRY_CURRENT_USER, key);
         // After closing, the write must fail at the same check as on a wrapper that never had a
         // key.
         registry.Close_Key();
         registry.Write_String("x", "text");
       },
       "registry_.+\\.cpp \\(.+\\) Assert: RegKey != NULL"},
      {[&] {
         CRegistry registry;
         // The key is opened first so that the check for an open key passes and the null name is
         // what ends the process.
         registry.Create_Key(REGISTRY_CURRENT_USER, key);
         registry.Write_String(nullptr, "text");
       },
       "registry_.+\\.cpp \\(.+\\) Assert: name != NULL"},
      {[&] {
         CRegistry registry;
         // Here too the key is open and the name is given, which leaves the null target as the
         // only fault.
         registry.Create_Key(REGISTRY_CURRENT_USER, key);
         registry.Read_String("x", nullptr);
       },
       "registry_.+\\.cpp \\(.+\\) Assert: value != NULL"},
  };
  for (const auto& c : cases) {
    // The pattern leaves open what follows registry_ in the file name, so it fits any
    // implementation file named in that way.
    EXPECT_EXIT(c.Call(), ::testing::ExitedWithCode(1), c.Report);
  }
}

}  // namespace
