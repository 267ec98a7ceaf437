// Loading a setting writes only what is missing or of the wrong type. A value
// that is already good is left alone, so a second instance starting at the same
// moment cannot write back a start count the first instance has just raised.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "rawregistry.h"
#include "registrybool.h"
#include "registryfloat.h"
#include "registryint.h"
#include "registrystore.h"
#include "registrystring.h"

namespace {

const char* const KEY = "Software\\Quillon\\SkyloomWriteBack";

TEST(RegistryWriteBack, GoodValuesLoadWithoutAWrite)
{
  // Removing the key first drops whatever an earlier run left, so the planted values are the ones
  // the constructors find.
  Raw_Delete_Key(KEY);
  Raw_Plant(KEY, "Int", Dword(41));
  // A stored 2 has the right type and so counts as good, yet it loads as false although the
  // default is true.
  Raw_Plant(KEY, "Bool", Dword(2));
  // A float is kept as its IEEE 754 bits in a DWORD; 0x3F800000 is 1.0f.
  Raw_Plant(KEY, "Float", Dword(0x3F800000));
  Raw_Plant(KEY, "Text", Sz("german"));

  // Taken after the planting, so only writes by the four constructors can move it. Every default
  // below differs from its planted value, so a silent fallback to a default would show up too.
  const long before = Store_Write_Count();
  CRegistryInt int_value(KEY, "Int", 0);
  CRegistryBool bool_value(KEY, "Bool", true);
  CRegistryFloat float_value(KEY, "Float", 0.5f);
  CRegistryString text_value(KEY, "Text", "english");
  EXPECT_EQ(before, Store_Write_Count());

  EXPECT_EQ(41, int_value.Get_Value());
  EXPECT_FALSE(bool_value.Get_Value());
  EXPECT_EQ(1.0f, float_value.Get_Value());
  EXPECT_STREQ("german", text_value.Get_Value());
}

TEST(RegistryWriteBack, MissingOrMistypedValuesAreWrittenOnce)
{
  const struct {
    const char* name;
    SRawValue value;
  } cases[] = {
      {"IntAsText", Sz("12")},
      {"TextAsDword", Dword(42)},
      {"TextWithoutTerminator", Sz_Without_Terminator("abc")},
      {"ShortBinary", Raw(RAW_BINARY, {1, 2})},
      {"FourByteBinary", Raw(RAW_BINARY, Dword(5).Data)},
  };
  Raw_Delete_Key(KEY);
  for (const auto& c : cases) {
    Raw_Plant(KEY, c.name, c.value);
  }

  long before = Store_Write_Count();
  CRegistryInt int_value(KEY, "IntAsText", 7);
  EXPECT_EQ(before + 1, Store_Write_Count());
  // An integer does not parse text: "12" is replaced by the default 7.
  EXPECT_EQ(7, int_value.Get_Value());

  before = Store_Write_Count();
  // A string, in contrast, keeps what it can convert: the DWORD 42 becomes "42" and the
  // unterminated text stays "abc". Each is still written back once, in the proper form.
  CRegistryString from_dword(KEY, "TextAsDword", "");
  CRegistryString unterminated(KEY, "TextWithoutTerminator", "");
  EXPECT_EQ(before + 2, Store_Write_Count());
  EXPECT_STREQ("42", from_dword.Get_Value());
  EXPECT_STREQ("abc", unterminated.Get_Value());

  before = Store_Write_Count();
  CRegistryInt short_binary(KEY, "ShortBinary", 9);
  // Four bytes of binary are enough for a DWORD, so the value 5 survives instead of the default 9,
  // and the write just corrects the type.
  CRegistryInt four_byte_binary(KEY, "FourByteBinary", 9);
  CRegistryInt missing(KEY, "Missing", 3);
  EXPECT_EQ(before + 3, Store_Write_Count());
  EXPECT_EQ(5, four_byte_binary.Get_Value());

  SStoredValue stored;
  ASSERT_TRUE(Store_Get(KEY, "FourByteBinary", &stored));
  EXPECT_EQ(STORE_REG_DWORD, stored.Type);
  ASSERT_TRUE(Store_Get(KEY, "TextAsDword", &stored));
  EXPECT_EQ(STORE_REG_SZ, stored.Type);
  ASSERT_TRUE(Store_Get(KEY, "Missing", &stored));
  EXPECT_EQ(STORE_REG_DWORD, stored.Type);
}

}  // namespace
