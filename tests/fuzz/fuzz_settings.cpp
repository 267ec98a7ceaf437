// A settings.ini of any content: loaded into the settings objects, every
// value then within its range, and an update keeps the file a settings file.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzzinput.h"
#include "settings.h"
#include "settingsfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  Load_Settings_File(Input_File(data, size));
  const int history = HistorySize.Get_Value();
  const float suns = FactorNumSuns.Get_Value();
  const int colour = CustomSunColor.Get_Value();
  if (history < 0 || history > 1000 || !(suns >= 0 && suns <= 1) || colour < 0 ||
      colour > 0xFFFFFF) {
    std::abort();
  }
  for (const char* name : {"HistorySize", "FactorNumSuns", "CurrentLanguage", "AppDir"}) {
    if (Setting_Text(name).find('\n') != std::string::npos) {
      std::abort();
    }
  }
  return 0;
}
