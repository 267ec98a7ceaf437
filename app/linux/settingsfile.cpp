/*
 * Keeps the program's settings in a text file of Name=value lines and mirrors them in the global
 * setting objects. ENTRIES ties each name to its object, kind and range; Apply turns text into a
 * value and Entry_Text turns it back. Load_Settings_File resets the objects to their defaults,
 * applies the file and remembers the outcome in Loaded, which Update_Settings_File uses when it
 * has to write a new file. An update reads, edits and replaces the file under CSettingsLock, so
 * processes that take the lock do not lose each other's changes.
 */
#include "settingsfile.h"

#include <sys/file.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <chrono>
#include <thread>
#include <vector>

#include "settings.h"
#include "wholefile.h"

namespace {

enum class EKind { BOOL, INT, UINT, FLOAT, TEXT };

// Object points to a CRegistryBool, CRegistryInt, CRegistryFloat or CRegistryString as Kind says
// (INT and UINT share CRegistryInt). The casts in Apply and Entry_Text rely on that match, which
// the compiler cannot check. TEXT ignores Min and Max.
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

// Dropping \r as well lets files with Windows line ends load.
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
  // strtoll itself would skip leading blanks and take a plus sign, so the first character is
  // checked by hand: "-5" and "007" pass, "+5" and " 5" do not.
  const char* digits = start[0] == '-' ? start + 1 : start;
  if (digits[0] < '0' || digits[0] > '9') {
    return false;
  }
  errno = 0;
  char* end = nullptr;
  const long long parsed = std::strtoll(start, &end, 10);
  // errno catches numbers too large for long long, and the end test catches a tail as in "12x".
  if (errno != 0 || *end != '\0' || parsed < min || parsed > max) {
    return false;
  }
  *value = parsed;
  return true;
}

bool Parse_Real(const std::string& text, double min, double max, double* value)
{
  // strtod would also take "nan", "inf" and hexadecimal numbers; the character test keeps them
  // out, and the end test below refuses leftovers such as "1-2".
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

// Text that does not parse or lies out of range leaves the object as it was. Load_Settings_File
// builds on this: it sets the default first, so a bad value falls back to it.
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
        // A UINT above 2147483647 is stored by its bits: 4294967295 becomes -1 in the object, and
        // Entry_Text casts it back to the same text.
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
      // For 0.25 one digit gives "0.2", which reads back differently, and two give "0.25", which
      // stops the loop. Nine digits are enough for every finite float.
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

// The file's lines, or false when it is missing or no settings file; why in
// problem when it is there but cannot be taken as one.
bool Read_Lines(const std::string& path, std::vector<std::string>* lines, EReadResult* result,
                std::string* problem)
{
  std::string bytes;
  *result = Read_Bounded_File(path.c_str(), MAX_SETTINGS_FILE_BYTES, &bytes, problem);
  if (*result != READ_DONE) {
    return false;
  }
  if (bytes.find('\0') != std::string::npos) {
    *result = READ_FAILED;
    *problem = path + " is binary, no settings file";
    return false;
  }
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    // A last line without a line break still counts, while a break at the very end adds no empty
    // line: "a\nb" gives two lines, "a\n" one.
    if (end == std::string::npos) {
      end = bytes.size();
    }
    lines->push_back(bytes.substr(start, end - start));
    start = end + 1;
  }
  return true;
}

// A name beside path that holds nothing yet: path.bad, path.bad-2, ...
bool Set_Aside(const std::string& path, std::string* aside)
{
  for (int n = 1; n < 1000; n++) {
    *aside = path + ".bad" + (n == 1 ? std::string() : "-" + std::to_string(n));
    // Never over an earlier file set aside.
    if (renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, aside->c_str(), RENAME_NOREPLACE) == 0) {
      return true;
    }
    // Only a name already taken moves on to the next number; for other errors errno is left for
    // the caller's message.
    if (errno != EEXIST) {
      return false;
    }
  }
  errno = EEXIST;
  return false;
}

// Depth counts the CSettingsLock objects of this process that hold the lock, and they share the
// one descriptor. Lock_Fd is -1 whenever the depth is 0.
int Lock_Depth = 0;
int Lock_Fd = -1;

// False for blank lines, comments, section headings and lines without an equals sign. Only the
// first equals sign splits, so "AppDir = a=b" gives the name AppDir and the value "a=b".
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

// An unreadable file gives false, yet the settings are usable then: they hold the defaults. A
// missing file is no failure.
bool Load_Settings_File(const std::string& path, std::string* problem)
{
  std::vector<std::string> lines;
  // Taken once, from the first load, so later loads go back to the same defaults; nothing may
  // change the objects before that first call.
  if (Defaults.empty()) {
    for (const SEntry& entry : ENTRIES) {
      Defaults[entry.Name] = Entry_Text(entry);
    }
  }
  // What the file does not hold well is the default.
  for (const SEntry& entry : ENTRIES) {
    Apply(entry, Defaults[entry.Name]);
  }
  EReadResult result = READ_DONE;
  std::string reason;
  if (Read_Lines(path, &lines, &result, &reason)) {
    // A name given twice holds its last value, good or bad.
    std::map<std::string, std::string> last;
    for (const std::string& line : lines) {
      std::string name;
      std::string value;
      const SEntry* entry = nullptr;
      if (Split_Line(line, &name, &value) && (entry = Find_Entry(name)) != nullptr) {
        // The key is the catalogue's spelling, so "permonitor=1" and a later "PerMonitor=0" are
        // one setting with the value 0.
        last[entry->Name] = value;
      }
    }
    // If the last value is bad the default stays, even when an earlier line held a good one.
    for (const auto& setting : last) {
      Apply(*Find_Entry(setting.first), setting.second);
    }
  }
  // Read back from the objects rather than the file, so every entry is present and holds an
  // accepted value.
  Loaded.clear();
  for (const SEntry& entry : ENTRIES) {
    Loaded[entry.Name] = Entry_Text(entry);
  }
  if (result == READ_DONE || result == READ_MISSING) {
    return true;
  }
  if (problem != nullptr) {
    *problem = reason;
  }
  return false;
}

// Gives the object's present value, which may differ from Loaded once the program has changed it;
// an unknown name gives empty text.
std::string Setting_Text(const char* name)
{
  const SEntry* entry = Find_Entry(name);
  return entry != nullptr ? Entry_Text(*entry) : std::string();
}

// Call it once for each object, as the destructor gives back a single count. On false nothing is
// held.
bool CSettingsLock::Take(const std::string& path, std::string* problem)
{
  // A second flock through a new descriptor would conflict with this process's own lock and wait
  // until the deadline, so a nested lock only counts up.
  if (Lock_Depth > 0) {
    Lock_Depth++;
    Held = true;
    return true;
  }
  const std::string lock_path = path + ".lock";
  // O_CLOEXEC matters here: a program started meanwhile would inherit the descriptor and keep the
  // lock after this process let go. O_NOFOLLOW refuses a symbolic link in place of the lock file.
  const int fd = open(lock_path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    *problem = "cannot open " + lock_path + ": " + std::strerror(errno);
    return false;
  }
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::seconds(SETTINGS_LOCK_SECONDS);
  // A non-blocking try every 20 ms makes the deadline possible; a blocking flock could wait
  // forever. Being interrupted counts as one more try.
  while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() > deadline) {
      *problem = errno == EWOULDBLOCK ? "another skyloom holds " + lock_path + " too long"
                                      : "cannot lock " + lock_path + ": " + std::strerror(errno);
      close(fd);
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  Lock_Fd = fd;
  Lock_Depth = 1;
  Held = true;
  return true;
}

CSettingsLock::~CSettingsLock()
{
  // Only the outermost holder closes the descriptor, which releases the flock. The lock file
  // itself stays on disk for the next run.
  if (Held && --Lock_Depth == 0) {
    close(Lock_Fd);
    Lock_Fd = -1;
  }
}

// The keys of values need the catalogue's exact spelling, because they are compared with entry
// names as they stand. Lines already in the file match in any case and are rewritten with the
// catalogue's name.
bool Update_Settings_File(const std::string& path, const std::map<std::string, std::string>& values,
                          std::vector<std::string>* notes, std::string* problem)
{
  std::string reason;
  CSettingsLock lock;
  if (!lock.Take(path, &reason)) {
    if (problem != nullptr) {
      *problem = reason;
    }
    return false;
  }
  std::vector<std::string> lines;
  EReadResult result = READ_DONE;
  const bool have_file = Read_Lines(path, &lines, &result, &reason);
  if (result == READ_NOT_REGULAR) {
    // A FIFO or device named settings.ini is the user's; it stays as it is.
    if (problem != nullptr) {
      *problem = reason;
    }
    errno = EINVAL;
    return false;
  }
  // Holds what has not found a line yet; whatever remains is appended at the end.
  std::map<std::string, std::string> pending = values;
  if (have_file) {
    for (std::string& line : lines) {
      std::string name;
      std::string value;
      const SEntry* entry = nullptr;
      // Comments, headings and unknown names pass through unchanged, in their places.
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
    if (result != READ_MISSING) {
      // Never replaced unseen: what cannot be read is kept beside it.
      std::string aside;
      // If the move fails the update stops here, and the unreadable file stays where it is.
      if (!Set_Aside(path, &aside)) {
        if (problem != nullptr) {
          *problem = reason + "; it cannot be set aside: " + std::strerror(errno);
        }
        return false;
      }
      if (notes != nullptr) {
        notes->push_back(reason + "; set aside as " + aside + ", new settings written");
      }
    }
    lines.clear();
    lines.push_back("[Skyloom]");
    for (const SEntry& entry : ENTRIES) {
      const auto given = values.find(entry.Name);
      // The other settings come from Loaded, not from the objects, so values changed only by the
      // command line do not reach the file. This needs a Load_Settings_File call beforehand.
      lines.push_back(std::string(entry.Name) + "=" +
                      (given != values.end() ? given->second : Loaded[entry.Name]));
      pending.erase(entry.Name);
    }
  }
  // With an existing file these are the settings it had no line for.
  for (const auto& rest : pending) {
    lines.push_back(rest.first + "=" + rest.second);
  }
  std::string text;
  for (const std::string& line : lines) {
    text += line + "\n";
  }
  // The lock is still held during the write, as the destructor of lock runs only after it returns.
  return Write_Whole_File(path.c_str(), text.data(), text.size(), problem);
}
