#ifndef SETTINGSFILE_H
#define SETTINGSFILE_H

#include <map>
#include <string>
#include <vector>

// The settings as an ini file: one "Name=value" line per registry value, with
// the registry's names, types and defaults. A value that is missing, of the
// wrong type or out of its range means its default; lines that are no setting
// are left alone.

// Loads path into the settings objects. A file that is missing leaves the
// defaults; one that cannot be read or is no settings file (binary, over
// 1 MiB, a FIFO or device) leaves them too and gives false, with why in problem.
bool Load_Settings_File(const std::string& path, std::string* problem = nullptr);

// How long a process waits for another's read-modify-write of the settings.
const int SETTINGS_LOCK_SECONDS = 30;

// Holds the settings file's lock (path + ".lock", flock) while it lives:
// a read-modify-write, or a command that keeps settings and something else
// agreeing. Takes in the same process nest.
class CSettingsLock {
public:
  CSettingsLock() = default;
  CSettingsLock(const CSettingsLock&) = delete;
  CSettingsLock& operator=(const CSettingsLock&) = delete;
  bool Take(const std::string& path, std::string* problem);
  ~CSettingsLock();

private:
  bool Held = false;
};

// Writes the given values into path under its lock, keeping every other line.
// A missing file becomes the whole catalogue as loaded; so does one that is
// not a settings file (binary, over 1 MiB, unreadable), after it was set aside
// as path + ".bad" (or ".bad-2" ...), which notes tells. A FIFO or device of
// the name is left alone and refused. False when the file cannot be written,
// with why in problem.
bool Update_Settings_File(const std::string& path, const std::map<std::string, std::string>& values,
                          std::vector<std::string>* notes = nullptr,
                          std::string* problem = nullptr);

// The text form of a value as the file holds it ("1", "0.15", "english").
std::string Setting_Text(const char* name);

#endif
