/*
 * Checks the lookup from language identifier to name in three ways: known pairs, identifiers
 * without a name, and a sweep over the whole 16-bit range that fixes the number of names and their
 * spelling.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "languagename.h"

namespace {

TEST(LanguageName, NamedIdentifiers)
{
  const struct {
    uint16_t Id;
    const char* Name;
  } cases[] = {
      {0x01, "ARABIC"},    {0x04, "CHINESE"},    {0x07, "GERMAN"},     {0x09, "ENGLISH"},
      {0x0C, "FRENCH"},    {0x14, "NORWEGIAN"},  {0x16, "PORTUGUESE"}, {0x18, "ROMANIAN"},
      {0x1A, "SERBIAN"},   {0x27, "LITHUANIAN"}, {0x29, "FARSI"},      {0x2F, "MACEDONIAN"},
      {0x36, "AFRIKAANS"}, {0x3F, "KAZAK"},      {0x41, "SWAHILI"},    {0x43, "UZBEK"},
      {0x4F, "SANSKRIT"},  {0x57, "KONKANI"},    {0x59, "SINDHI"},     {0x60, "KASHMIRI"},
      {0x61, "NEPALI"},
  };
  for (const auto& c : cases) {
    const char* name = Get_Language_Name(c.Id);
    // Stops the test here, since EXPECT_STREQ on a missing name would say less.
    ASSERT_NE(name, nullptr) << std::hex << c.Id;
    EXPECT_STREQ(name, c.Name);
  }
}

TEST(LanguageName, GapsHaveNoName)
{
  // Covers zero, holes between named identifiers, and values past the last name, 0x61, up to the
  // 16-bit maximum.
  const uint16_t gaps[] = {0x00, 0x17, 0x28, 0x2E, 0x30, 0x35, 0x3A,  0x3D,  0x40,
                           0x42, 0x50, 0x56, 0x5A, 0x5F, 0x62, 0x3FF, 0xFFFF};
  for (uint16_t id : gaps)
    EXPECT_EQ(Get_Language_Name(id), nullptr) << std::hex << id;
}

TEST(LanguageName, SixtyNineUpperCaseNames)
{
  int named = 0;
  // The counter is an int: a uint16_t would wrap from 0xFFFF to 0 and the loop would not end.
  for (int id = 0; id <= 0xFFFF; ++id) {
    const char* name = Get_Language_Name(static_cast<uint16_t>(id));
    if (name == nullptr)
      continue;
    ++named;
    EXPECT_LE(id, 0x61);
    for (const char* p = name; *p != '\0'; ++p)
      EXPECT_TRUE(*p >= 'A' && *p <= 'Z') << name;
  }
  // With the limit above, 69 of the 98 identifiers from 0 to 0x61 have a name.
  EXPECT_EQ(named, 69);
}

}  // namespace
