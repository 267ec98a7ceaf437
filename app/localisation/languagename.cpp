/*
 * Maps Windows primary language identifiers to upper-case English names through a constant table
 * and a linear search. Choose_First_Language lower-cases the result to build the name of a
 * language file, so the spelling of an entry decides which file is found.
 */
#include "languagename.h"

namespace {

// One table row; Id is the primary language alone, without the sublanguage bits.
struct SLanguageName {
  uint16_t Id;
  const char* Name;
};

// 0x1A is shared by Croatian and Serbian; 0x14 covers both Norwegian variants.
const SLanguageName LANGUAGE_NAMES[] = {
    {0x01, "ARABIC"},    {0x02, "BULGARIAN"},  {0x03, "CATALAN"},   {0x04, "CHINESE"},
    {0x05, "CZECH"},     {0x06, "DANISH"},     {0x07, "GERMAN"},    {0x08, "GREEK"},
    {0x09, "ENGLISH"},   {0x0A, "SPANISH"},    {0x0B, "FINNISH"},   {0x0C, "FRENCH"},
    {0x0D, "HEBREW"},    {0x0E, "HUNGARIAN"},  {0x0F, "ICELANDIC"}, {0x10, "ITALIAN"},
    {0x11, "JAPANESE"},  {0x12, "KOREAN"},     {0x13, "DUTCH"},     {0x14, "NORWEGIAN"},
    {0x15, "POLISH"},    {0x16, "PORTUGUESE"}, {0x18, "ROMANIAN"},  {0x19, "RUSSIAN"},
    {0x1A, "SERBIAN"},   {0x1B, "SLOVAK"},     {0x1C, "ALBANIAN"},  {0x1D, "SWEDISH"},
    {0x1E, "THAI"},      {0x1F, "TURKISH"},    {0x20, "URDU"},      {0x21, "INDONESIAN"},
    {0x22, "UKRAINIAN"}, {0x23, "BELARUSIAN"}, {0x24, "SLOVENIAN"}, {0x25, "ESTONIAN"},
    {0x26, "LATVIAN"},   {0x27, "LITHUANIAN"}, {0x29, "FARSI"},     {0x2A, "VIETNAMESE"},
    {0x2B, "ARMENIAN"},  {0x2C, "AZERI"},      {0x2D, "BASQUE"},    {0x2F, "MACEDONIAN"},
    {0x36, "AFRIKAANS"}, {0x37, "GEORGIAN"},   {0x38, "FAEROESE"},  {0x39, "HINDI"},
    {0x3E, "MALAY"},     {0x3F, "KAZAK"},      {0x41, "SWAHILI"},   {0x43, "UZBEK"},
    {0x44, "TATAR"},     {0x45, "BENGALI"},    {0x46, "PUNJABI"},   {0x47, "GUJARATI"},
    {0x48, "ORIYA"},     {0x49, "TAMIL"},      {0x4A, "TELUGU"},    {0x4B, "KANNADA"},
    {0x4C, "MALAYALAM"}, {0x4D, "ASSAMESE"},   {0x4E, "MARATHI"},   {0x4F, "SANSKRIT"},
    {0x57, "KONKANI"},   {0x58, "MANIPURI"},   {0x59, "SINDHI"},    {0x60, "KASHMIRI"},
    {0x61, "NEPALI"},
};

}  // namespace

// The caller must strip the sublanguage first: 0x0407 matches no row, while 0x07 gives "GERMAN".
// The result points to a string literal, so it stays valid and must not be freed.
const char* Get_Language_Name(uint16_t primary_language_id)
{
  // No identifier occurs twice, so the order of the rows does not affect the result.
  for (const SLanguageName& entry : LANGUAGE_NAMES) {
    if (entry.Id == primary_language_id)
      return entry.Name;
  }
  // Reached for gaps in the table such as 0x17.
  return nullptr;
}
