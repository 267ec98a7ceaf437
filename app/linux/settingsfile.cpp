#include "settingsfile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <fstream>
#include <vector>

#include "settings.h"

namespace {

enum class EKind { BOOL, INT, UINT, FLOAT, TEXT };

struct SEntry {
  const char* Name;
  EKind Kind;
  void* Object;
  double Min;
  double Max;
};

const double ANY_INT_MIN = -2147483648.0;
const double ANY_INT_MAX = 2147483647.0;

// The catalogue in the registry's order, with the ranges the program accepts.
const SEntry ENTRIES[] = {
    {"ShowSunFlare", EKind::BOOL, &ShowSunFlare, 0, 1},
    {"DarkPatchesInNebulae", EKind::BOOL, &DarkPatchesInNebulae, 0, 1},
    {"LowSpecPc", EKind::BOOL, &LowSpecPc, 0, 1},
    {"FactorNumSuns", EKind::FLOAT, &FactorNumSuns, 0, 1},
    {"FactorNumStars", EKind::FLOAT, &FactorNumStars, 0, 1},
    {"FactorNumNebulae", EKind::FLOAT, &FactorNumNebulae, 0, 1},
    {"TextureTimerEnum", EKind::INT, &TextureTimerEnum, 0, 4},
    {"SunColorEnum", EKind::INT, &SunColorEnum, 0, 2},
    {"NebulaColorEnum", EKind::INT, &NebulaColorEnum, 0, 2},
    {"CustomSunColor", EKind::INT, &CustomSunColor, 0, 0xFFFFFF},
    {"CustomNebulaColor", EKind::INT, &CustomNebulaColor, 0, 0xFFFFFF},
    {"CurrentConfigureSheet", EKind::INT, &CurrentConfigureSheet, ANY_INT_MIN, ANY_INT_MAX},
    {"VersionMajor", EKind::INT, &VersionMajor, ANY_INT_MIN, ANY_INT_MAX},
    {"VersionMinor", EKind::INT, &VersionMinor, ANY_INT_MIN, ANY_INT_MAX},
    {"UCA", EKind::INT, &UCA, ANY_INT_MIN, ANY_INT_MAX},
    {"UCC", EKind::INT, &UCC, ANY_INT_MIN, ANY_INT_MAX},
    {"AppDir", EKind::TEXT, &AppDir, 0, 0},
    {"InstallerFilename", EKind::TEXT, &InstallerFilename, 0, 0},
    {"CurrentLanguage", EKind::TEXT, &CurrentLanguage, 0, 0},
    {"PerMonitor", EKind::BOOL, &PerMonitor, 0, 1},
    {"LastChangeTime", EKind::UINT, &LastChangeTime, 0, 4294967295.0},
    {"HistorySize", EKind::INT, &HistorySize, 0, 1000},
    {"SceneStyle", EKind::INT, &SceneStyle, 0, 2},
    {"FactorNumGalaxies", EKind::FLOAT, &FactorNumGalaxies, 0, 1},
    {"SkyAcrossMonitors", EKind::BOOL, &SkyAcrossMonitors, 0, 1},
};

const long MAX_SETTINGS_BYTES = 1024 * 1024;

// The catalogue's text as loaded, before any command line changed an object.
std::map<std::string, std::string> Loaded;
// The defaults, as the objects hold them before the first load.
std::map<std::string, std::string> Defaults;

// Names match without regard to case, as the registry's do.
const SEntry* Find_Entry(const std::string& name)
{
  for (const SEntry& entry : ENTRIES) {
    if (strcasecmp(name.c_str(), entry.Name) == 0) {
      return &entry;
    }
  }
  return nullptr;
}

std::string Trim(const std::string& text)
{
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) {
    return std::string();
  }
  const size_t last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// Whole decimal numbers, an optional minus sign, nothing else.
bool Parse_Whole(const std::string& text, double min, double max, long long* value)
{
  const char* start = text.c_str();
  const char* digits = start[0] == '-' ? start + 1 : start;
  if (digits[0] < '0' || digits[0] > '9') {
    return false;
  }
  errno = 0;
  char* end = nullptr;
  const long long parsed = std::strtoll(start, &end, 10);
  if (errno != 0 || *end != '\0' || parsed < min || parsed > max) {
    return false;
  }
  *value = parsed;
  return true;
}

bool Parse_Real(const std::string& text, double min, double max, double* value)
{
  if (text.empty() || text.find_first_not_of("0123456789.eE+-") != std::string::npos) {
    return false;
  }
  errno = 0;
  char* end = nullptr;
  const double parsed = std::strtod(text.c_str(), &end);
  if (errno != 0 || *end != '\0' || !std::isfinite(parsed) || parsed < min || parsed > max) {
    return false;
  }
  *value = parsed;
  return true;
}

// Text of printable characters: no control bytes, valid or not as UTF-8.
bool Is_Text(const std::string& text)
{
  for (unsigned char c : text) {
    if (c < 0x20 || c == 0x7F) {
      return false;
    }
  }
  return true;
}

void Apply(const SEntry& entry, const std::string& text)
{
  long long whole = 0;
  double real = 0;
  switch (entry.Kind) {
    case EKind::BOOL:
      if (Parse_Whole(text, entry.Min, entry.Max, &whole)) {
        static_cast<CRegistryBool*>(entry.Object)->Set_Value(whole != 0);
      }
      break;
    case EKind::INT:
    case EKind::UINT:
      if (Parse_Whole(text, entry.Min, entry.Max, &whole)) {
        static_cast<CRegistryInt*>(entry.Object)
            ->Set_Value(static_cast<int32_t>(static_cast<uint32_t>(whole)));
      }
      break;
    case EKind::FLOAT:
      if (Parse_Real(text, entry.Min, entry.Max, &real)) {
        static_cast<CRegistryFloat*>(entry.Object)->Set_Value(static_cast<float>(real));
      }
      break;
    case EKind::TEXT:
      if (Is_Text(text)) {
        static_cast<CRegistryString*>(entry.Object)->Set_Value(text.c_str());
      }
      break;
  }
}

std::string Entry_Text(const SEntry& entry)
{
  char text[64];
  switch (entry.Kind) {
    case EKind::BOOL:
      return static_cast<CRegistryBool*>(entry.Object)->Get_Value() ? "1" : "0";
    case EKind::INT:
      std::snprintf(text, sizeof(text), "%d",
                    static_cast<CRegistryInt*>(entry.Object)->Get_Value());
      return text;
    case EKind::UINT:
      std::snprintf(text, sizeof(text), "%u",
                    static_cast<uint32_t>(static_cast<CRegistryInt*>(entry.Object)->Get_Value()));
      return text;
    case EKind::FLOAT: {
      // The shortest text that reads back as the same float.
      const float value = static_cast<CRegistryFloat*>(entry.Object)->Get_Value();
      for (int digits = 1; digits <= 9; digits++) {
        std::snprintf(text, sizeof(text), "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) {
          break;
        }
      }
      return text;
    }
    case EKind::TEXT:
      return static_cast<CRegistryString*>(entry.Object)->Get_Value();
  }
  return std::string();
}

// The file's lines, or false when it is missing or no settings file.
bool Read_Lines(const std::string& path, std::vector<std::string>* lines, bool* foreign)
{
  *foreign = false;
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    return false;
  }
  struct stat info;
  if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
      info.st_size > MAX_SETTINGS_BYTES) {
    *foreign = true;
    return false;
  }
  std::string line;
  while (std::getline(file, line)) {
    if (line.find('\0') != std::string::npos) {
      *foreign = true;
      return false;
    }
    lines->push_back(line);
  }
  return true;
}

bool Split_Line(const std::string& line, std::string* name, std::string* value)
{
  const std::string trimmed = Trim(line);
  if (trimmed.empty() || trimmed[0] == '#' || trimmed[0] == ';' || trimmed[0] == '[') {
    return false;
  }
  const size_t equals = trimmed.find('=');
  if (equals == std::string::npos) {
    return false;
  }
  *name = Trim(trimmed.substr(0, equals));
  *value = Trim(trimmed.substr(equals + 1));
  return true;
}

}  // namespace

void Load_Settings_File(const std::string& path)
{
  std::vector<std::string> lines;
  bool foreign = false;
  if (Defaults.empty()) {
    for (const SEntry& entry : ENTRIES) {
      Defaults[entry.Name] = Entry_Text(entry);
    }
  }
  // What the file does not hold well is the default.
  for (const SEntry& entry : ENTRIES) {
    Apply(entry, Defaults[entry.Name]);
  }
  if (Read_Lines(path, &lines, &foreign)) {
    // A name given twice holds its last value, good or bad.
    std::map<std::string, std::string> last;
    for (const std::string& line : lines) {
      std::string name;
      std::string value;
      const SEntry* entry = nullptr;
      if (Split_Line(line, &name, &value) && (entry = Find_Entry(name)) != nullptr) {
        last[entry->Name] = value;
      }
    }
    for (const auto& setting : last) {
      Apply(*Find_Entry(setting.first), setting.second);
    }
  }
  Loaded.clear();
  for (const SEntry& entry : ENTRIES) {
    Loaded[entry.Name] = Entry_Text(entry);
  }
}

std::string Setting_Text(const char* name)
{
  const SEntry* entry = Find_Entry(name);
  return entry != nullptr ? Entry_Text(*entry) : std::string();
}

bool Update_Settings_File(const std::string& path, const std::map<std::string, std::string>& values)
{
  std::vector<std::string> lines;
  bool foreign = false;
  const bool have_file = Read_Lines(path, &lines, &foreign);
  std::map<std::string, std::string> pending = values;
  if (have_file) {
    for (std::string& line : lines) {
      std::string name;
      std::string value;
      const SEntry* entry = nullptr;
      if (!Split_Line(line, &name, &value) || (entry = Find_Entry(name)) == nullptr) {
        continue;
      }
      // Every line of the name gets the value, so no later line undoes it.
      const auto found = values.find(entry->Name);
      if (found != values.end()) {
        line = std::string(entry->Name) + "=" + found->second;
        pending.erase(entry->Name);
      }
    }
  } else {
    if (foreign) {
      std::rename(path.c_str(), (path + ".bad").c_str());
    }
    lines.clear();
    lines.push_back("[Skyloom]");
    for (const SEntry& entry : ENTRIES) {
      const auto given = values.find(entry.Name);
      lines.push_back(std::string(entry.Name) + "=" +
                      (given != values.end() ? given->second : Loaded[entry.Name]));
      pending.erase(entry.Name);
    }
  }
  for (const auto& rest : pending) {
    lines.push_back(rest.first + "=" + rest.second);
  }
  const std::string temp = path + ".tmp";
  FILE* file = std::fopen(temp.c_str(), "wb");
  if (file == nullptr) {
    return false;
  }
  bool good = true;
  for (const std::string& line : lines) {
    good = good && std::fputs(line.c_str(), file) >= 0 && std::fputc('\n', file) != EOF;
  }
  good = std::fflush(file) == 0 && fsync(fileno(file)) == 0 && good;
  good = std::fclose(file) == 0 && good;
  if (!good || std::rename(temp.c_str(), path.c_str()) != 0) {
    std::remove(temp.c_str());
    return false;
  }
  return true;
}
