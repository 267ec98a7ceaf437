#ifndef STRINGTABLE_H
#define STRINGTABLE_H

// Interface texts, read from text_<language>.ini in the installation directory.
// Each file is decoded in its own code page (languagefile.h); the texts are
// UTF-8 (Get_Text) and UTF-16 for the wide display calls (Get_Wide_Text).

enum ETextKey {
  T_LANGUAGE,
  T_TRANSLATOR,
  T_CHOOSE,
  T_VERSION,
  T_SUNFLARES,
  T_NONE,
  T_MANY,
  T_SUNS,
  T_STARS,
  T_NEBULAE,
  T_SUNSCOLOR,
  T_NEBULAECOLOR,
  T_RANDOM,
  T_MIXTURE,
  T_RESTOREDEFAULTS,
  T_CHANGEWALLPAPER,
  T_EVERY15MINUTES,
  T_EVERY30MINUTES,
  T_EVERYHOUR,
  T_EVERYDAY,
  T_NEVER,
  T_INTRODUCTION,
  T_PURCHASE,
  T_SETTINGS,
  T_OTHERPRODUCTS,
  T_MOREINFO,
  T_DOWNLOADFREETRIAL,
  T_VISIT,
  T_EMAIL,
  T_INTERNET,
  T_HELP,
  T_EXIT,
  T_CONFIRMEXIT,
  T_BUSY,
  T_KEEPWALLPAPER,
  T_PREVIOUSWALLPAPER,
  T_OPENKEPTWALLPAPERS,
  T_FAILED_WRITE,
  T_FAILED_INSTALL,
  T_ONESKY,
  T_LOOK,
  T_CLASSIC,
  T_DEEPFIELD,
  T_TELESCOPE,
  T_COPYSCENECODE,
  T_OPENSCENECODE,
  T_CHOOSEWALLPAPER,
  T_CODE_PROMPT,
  T_CODE_OPEN,
  T_CODE_CANCEL,
  T_CODE_EMPTY,
  T_CODE_BADCHARACTER,
  T_CODE_WRONGLENGTH,
  T_CODE_WRONGCHECK,
  T_CODE_UNKNOWNVERSION,
  T_CODE_NEWERVERSION,
  T_CODE_BADVALUE,
  T_CODE_CLIPBOARDBUSY,
  T_CODE_NONE,
  T_CHOOSER_SIXMORE,
  T_CHOOSER_HINT,
  T_CHOOSER_DRAWING,
  T_CHOOSER_FAILED,
  T_HISTORY,
  T_HISTORY_TITLE,
  T_HISTORY_SET,
  T_HISTORY_KEEP,
  T_HISTORY_DELETE,
  T_HISTORY_OPENFOLDER,
  T_HISTORY_SHOWN,
  T_HISTORY_BROKEN,
  T_COUNT
};

const int MAX_LANGUAGES = 100;
// A text holds at most MAX_TEXT - 1 characters (UTF-16 units).
const int MAX_TEXT = 1000;

// One process-wide table; all members are static.
class CStringTable {
public:
  static void Init();
  static void Load_Texts();
  static void Load_Text(int index, const char* key_name);
  static const char* Get_Text(int index);
  static const wchar_t* Get_Wide_Text(int index);
  static const char* Get_Language(int index);
  static const char* Get_Key_Name(int index);
  static int LanguageCount;
};

#endif
