// Which code page a language file is read in, and where a key's text is in it.
#include <gtest/gtest.h>

#include <string>

#include "languagefile.h"

namespace {

// Checks how the bytes of a language file become texts: first which encoding they are in, then
// where a key's text stands and how it is shortened. The sources of the encoding are tested one by
// one, by language name, by CODEPAGE line and by UTF-8 form, and together in a test of their
// order. The three predicates play the part of systems with different code pages installed.
// Lookups and cuts work on UTF-16 text that is already decoded, so no code page matters there.
bool Every_Code_Page(unsigned)
{
  return true;
}

// Turns down the declared and the language's code page alike, which leaves the system's.
bool No_Code_Page(unsigned)
{
  return false;
}

// Lacks 1251 but has 1250, so a declared 1251 must give way to the 1250 that belongs to czech.
bool Only_1250(unsigned code_page)
{
  return code_page == 1250;
}

TEST(LanguageFile, CodePageOfEachLanguage)
{
  // The whole name has to match: czec is too short and czechs too long, and both get the system's
  // code page. The same goes for a language's own name written in UTF-8.
  const struct {
    const char* Language;
    unsigned CodePage;
  } cases[] = {
      {"english", 1252},
      {"german", 1252},
      {"french", 1252},
      {"czech", 1250},
      {"polish", 1250},
      {"hungarian", 1250},
      {"romanian", 1250},
      {"slovak", 1250},
      {"slovenian", 1250},
      {"serbian", 1250},
      {"russian", 1251},
      {"ukrainian", 1251},
      {"bulgarian", 1251},
      {"greek", 1253},
      {"turkish", 1254},
      {"hebrew", 1255},
      {"arabic", 1256},
      {"lithuanian", 1257},
      {"vietnamese", 1258},
      {"thai", 874},
      {"japanese", 932},
      {"chinese", 936},
      {"korean", 949},
      // Names of files are compared without regard to case.
      {"Czech", 1250},
      {"RUSSIAN", 1251},
      // No ANSI code page, or no language at all: the system's.
      {"hindi", CODE_PAGE_SYSTEM},
      {"georgian", CODE_PAGE_SYSTEM},
      {"klingon", CODE_PAGE_SYSTEM},
      {"", CODE_PAGE_SYSTEM},
      {"czec", CODE_PAGE_SYSTEM},
      {"czechs", CODE_PAGE_SYSTEM},
      {"\xc4\x8d"
       "e\xc5\xa1tina",
       CODE_PAGE_SYSTEM},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Language_Code_Page(c.Language), c.CodePage) << c.Language;
  // A null name is accepted and treated like an unknown language.
  EXPECT_EQ(Language_Code_Page(nullptr), CODE_PAGE_SYSTEM);
}

TEST(LanguageFile, DeclaredCodePage)
{
  // The result 0 means that nothing usable is declared. 4294967297 is 2 to the power of 32 plus 1
  // and would wrap to 1 in 32 bits, so it must be refused. In the double-byte case 0x5B and 0x5D
  // are the codes of square brackets, but in the middle of a line they must not open a section.
  const struct {
    std::string File;
    unsigned CodePage;
  } cases[] = {
      {"[Text]\r\nCODEPAGE=1251\r\nT_EXIT=x\r\n", 1251},
      {"[Text]\r\nT_EXIT=x\r\ncodepage = 932 \r\n", 932},
      {"[text]\nCodePage=\t65001\n", 65001},
      // Only in section [Text], and only the first.
      {"CODEPAGE=1251\r\n[Text]\r\nT_EXIT=x\r\n", 0},
      {"[Other]\r\nCODEPAGE=1251\r\n[Text]\r\nT_EXIT=x\r\n", 0},
      {"[Text]\r\nCODEPAGE=1253\r\nCODEPAGE=1251\r\n", 1253},
      {"[Text]\r\nT_EXIT=x\r\n[Text]\r\nCODEPAGE=1251\r\n", 0},
      // Not a plain number: no code page, and the next line does not count.
      {"[Text]\r\nCODEPAGE=cp1251\r\nCODEPAGE=1251\r\n", 0},
      {"[Text]\r\nCODEPAGE=\r\n", 0},
      {"[Text]\r\nCODEPAGE=-1250\r\n", 0},
      {"[Text]\r\nCODEPAGE=1250 1251\r\n", 0},
      {"[Text]\r\nCODEPAGE=4294967297\r\n", 0},
      {"[Text]\r\nCODEPAGES=1251\r\n", 0},
      // Double-byte texts before it are stepped over line by line.
      {"[Text]\r\nT_EXIT=\x8f\x49\x97\xb9\r\nT_HELP=\x83\x5b\x5d\r\nCODEPAGE=932\r\n", 932},
      {"", 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Declared_Code_Page(c.File.data(), c.File.size()), c.CodePage) << c.File;
}

TEST(LanguageFile, MarkThenDeclarationThenLanguageThenSystem)
{
  // Skip is the number of bytes the mark takes, 3 for UTF-8 and 2 for UTF-16, and 0 without a
  // mark. A declaration outranks the look of the bytes: with CODEPAGE=1250 the bytes C4 8D stay
  // 1250, although they are valid UTF-8. Without a declaration, one byte that does not fit UTF-8
  // is enough to fall back to the language's code page.
  const struct {
    std::string File;
    const char* Language;
    bool (*Available)(unsigned);
    ETextForm Form;
    unsigned CodePage;
    size_t Skip;
  } cases[] = {
      {"[Text]\r\nT_EXIT=x\r\n", "czech", Every_Code_Page, TEXT_CODE_PAGE, 1250, 0},
      {"[Text]\r\nT_EXIT=x\r\n", "klingon", Every_Code_Page, TEXT_CODE_PAGE, CODE_PAGE_SYSTEM, 0},
      {"[Text]\r\nCODEPAGE=1251\r\n", "czech", Every_Code_Page, TEXT_CODE_PAGE, 1251, 0},
      {"[Text]\r\nCODEPAGE=1251\r\n", "klingon", Every_Code_Page, TEXT_CODE_PAGE, 1251, 0},
      // A code page the system lacks is passed over.
      {"[Text]\r\nCODEPAGE=1251\r\n", "czech", Only_1250, TEXT_CODE_PAGE, 1250, 0},
      {"[Text]\r\nCODEPAGE=1251\r\n", "russian", No_Code_Page, TEXT_CODE_PAGE, CODE_PAGE_SYSTEM, 0},
      {"\xef\xbb\xbf[Text]\r\nCODEPAGE=1251\r\n", "czech", Every_Code_Page, TEXT_CODE_PAGE,
       CODE_PAGE_UTF8, 3},
      {std::string("\xff\xfe[\0", 4), "russian", Every_Code_Page, TEXT_UTF16LE, 0, 2},
      {std::string("\xfe\xff\0[", 4), "russian", Every_Code_Page, TEXT_UTF16BE, 0, 2},
      // UTF-8 without a mark: a whole file of it, and nothing else.
      {"[Text]\r\nT_EXIT=Ukon\xc4\x8dit\r\n", "czech", Every_Code_Page, TEXT_CODE_PAGE,
       CODE_PAGE_UTF8, 0},
      {"[Text]\r\nT_EXIT=Ukon\xc4\x8dit\r\nT_HELP=N\xe1pov\xec"
       "da\r\n",
       "czech", Every_Code_Page, TEXT_CODE_PAGE, 1250, 0},
      {"[Text]\r\nCODEPAGE=1250\r\nT_EXIT=\xc4\x8d\r\n", "czech", Every_Code_Page, TEXT_CODE_PAGE,
       1250, 0},
      // Too short for a mark: bytes like any others.
      {"\xef\xbb", "czech", Every_Code_Page, TEXT_CODE_PAGE, 1250, 0},
      {"\xff", "greek", Every_Code_Page, TEXT_CODE_PAGE, 1253, 0},
      {"", "japanese", Every_Code_Page, TEXT_CODE_PAGE, 932, 0},
  };
  for (const auto& c : cases) {
    // The row's predicate is passed in, so the result does not depend on the code pages of the
    // machine running the test.
    const SLanguageFileEncoding encoding =
        Language_File_Encoding(c.File.data(), c.File.size(), c.Language, c.Available);
    EXPECT_EQ(encoding.Form, c.Form) << c.File << " " << c.Language;
    EXPECT_EQ(encoding.CodePage, c.CodePage) << c.File << " " << c.Language;
    EXPECT_EQ(encoding.Skip, c.Skip) << c.File << " " << c.Language;
  }
}

TEST(LanguageFile, Utf8BeyondAscii)
{
  // Plain ASCII gives false because it has no sequence that would tell UTF-8 from a code page. The
  // upper edge is exact: F4 8F BF BF is U+10FFFF and passes, while F4 90 80 80 would be 0x110000
  // and fails. C0 80 is an overlong zero, and ED A0 80 would be the surrogate U+D800.
  const struct {
    std::string Bytes;
    bool Utf8;
  } cases[] = {
      {"\xc4\x8d", true},
      {"a\xe7\xb5\x82\xe4\xba\x86"
       "b",
       true},
      {"\xf0\x9f\x8c\x8c", true},
      {"\xef\xbf\xbf", true},
      {"\xf4\x8f\xbf\xbf", true},
      {"plain ASCII", false},
      {"", false},
      // Code-page texts: Czech in 1250, Russian in 1251, Japanese in 932, Chinese in 936.
      {"Ukon\xe8it", false},
      {"\xc2\xfb\xf5\xee\xe4", false},
      {"\x8fI\x97\xb9", false},
      {"\xcd\xcb\xb3\xf6", false},
      // Broken, overlong, surrogate and beyond U+10FFFF forms.
      {"\xc4", false},
      {"\xe7\xb5", false},
      {"\xc0\x80", false},
      {"\xc1\xbf", false},
      {"\xe0\x80\x80", false},
      {"\xed\xa0\x80", false},
      {"\xf0\x80\x80\x80", false},
      {"\xf4\x90\x80\x80", false},
      {"\xf5\x80\x80\x80", false},
      {"\x80", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Is_Utf8_Beyond_Ascii(c.Bytes.data(), c.Bytes.size()), c.Utf8) << c.Bytes;
}

TEST(LanguageFile, FindsTextsAsAProfileReaderDoes)
{
  // The section's name matches despite its spaces and small letters. The first T_HELP in it wins,
  // a line without an equals sign is stepped over, and the later [Text] section is not searched,
  // so T_BUSY is not found.
  const std::u16string file =
      u"; comment\r\n"
      u"T_EXIT=before any section\r\n"
      u"[Other]\r\nT_HELP=other section\r\n"
      u"[ text ]\r\n"
      u"  t_help  =   Hilfe  \t\r\n"
      u"T_HELP=second Hilfe\r\n"
      u"T_SETTINGS\r\n"
      u"T_SETTINGS=after a line without equals\r"
      u"T_EXIT=\"in quotes\"\n"
      u"T_VISIT='single'\r\n\r\n\n"
      u"T_EMAIL=\"unbalanced\r\n"
      u"T_VERSION=\"\r\n"
      u"T_NONE=\r\n"
      u"T_MANY=a=b=c\r\n"
      u"T_ЖУК=cyrillic key\r\n"
      u"T_LANGUAGE=Язык 言語 🌌\r\n"
      u"[Text]\r\nT_BUSY=second section\r\n";
  // Quotes are taken off as a pair only: T_EMAIL keeps its lone opening quote, and T_VERSION
  // consists of nothing but one. T_MANY is split at the first equals sign, so the rest belongs to
  // the text. An empty text still counts as found.
  const struct {
    const char* Key;
    bool Found;
    std::u16string Text;
  } cases[] = {
      {"T_HELP", true, u"Hilfe"},
      {"T_SETTINGS", true, u"after a line without equals"},
      {"T_EXIT", true, u"in quotes"},
      {"T_VISIT", true, u"single"},
      {"T_EMAIL", true, u"\"unbalanced"},
      {"T_VERSION", true, u"\""},
      {"T_NONE", true, u""},
      {"T_MANY", true, u"a=b=c"},
      {"T_LANGUAGE", true, u"Язык 言語 🌌"},
      {"T_BUSY", false, u""},
      {"T_HEL", false, u""},
      {"T_HELPS", false, u""},
  };
  for (const auto& c : cases) {
    std::u16string text = u"unchanged";
    EXPECT_EQ(Find_Language_Text(file, c.Key, &text), c.Found) << c.Key;
    // The text is compared for found keys alone; what is left in it after a failed search is not
    // checked.
    if (c.Found) {
      EXPECT_TRUE(text == c.Text) << c.Key;
    }
  }
  std::u16string text;
  EXPECT_FALSE(Find_Language_Text(u"", "T_HELP", &text));
  // A header without its closing bracket opens no section.
  EXPECT_FALSE(Find_Language_Text(u"[Text", "T_HELP", &text));
  // Only CR, only LF, or both, mixed in one file.
  const std::u16string mixed = u"[Text]\rT_HELP=a\nT_EXIT=b\r\nT_SETTINGS=c\n\rT_NONE=d";
  // The LF and CR before T_NONE come in reverse order, so they read as two line ends with an empty
  // line between them, which must not hide the key.
  for (const auto& pair : {std::make_pair("T_HELP", u"a"), std::make_pair("T_EXIT", u"b"),
                           std::make_pair("T_SETTINGS", u"c"), std::make_pair("T_NONE", u"d")}) {
    ASSERT_TRUE(Find_Language_Text(mixed, pair.first, &text)) << pair.first;
    EXPECT_TRUE(text == pair.second) << pair.first;
  }
}

TEST(LanguageFile, LongTextIsFoundWhole)
{
  // This letter takes one UTF-16 unit, so the size found must be exactly 10000; a buffer of fixed
  // length on the way would show as a smaller number.
  const std::u16string value(10000, u'Ж');
  std::u16string text;
  ASSERT_TRUE(
      Find_Language_Text(u"[Text]\r\nT_HELP=" + value + u"\r\nT_EXIT=x\r\n", "T_HELP", &text));
  EXPECT_EQ(text.size(), 10000u);
}

TEST(LanguageFile, CutNeverSplitsACharacter)
{
  // Max counts UTF-16 units, and the galaxy sign takes two. Cutting its text with ab in front at 3
  // would leave half of it, so the result shrinks to 2 units, while 4 keeps it whole. Alone with a
  // limit of 1, it leaves an empty text.
  const struct {
    std::u16string Text;
    size_t Max;
    std::u16string Cut;
  } cases[] = {
      {u"abcdef", 3, u"abc"}, {u"abc", 3, u"abc"}, {u"ab", 3, u"ab"},
      {u"", 3, u""},          {u"ab🌌", 3, u"ab"},  {u"ab🌌", 4, u"ab🌌"},
      {u"a🌌b", 3, u"a🌌"},     {u"🌌", 1, u""},      {u"abc", 0, u""},
  };
  for (const auto& c : cases) {
    // Cut_Text works in place, so the row's own text is copied first.
    std::u16string text = c.Text;
    Cut_Text(&text, c.Max);
    EXPECT_TRUE(text == c.Cut) << c.Max;
  }
}

}  // namespace
