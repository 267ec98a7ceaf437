#ifndef SETTINGSFILE_H
#define SETTINGSFILE_H

#include <map>
#include <string>

// The settings as an ini file: one "Name=value" line per registry value, with
// the registry's names, types and defaults. A value that is missing, of the
// wrong type or out of its range means its default; lines that are no setting
// are left alone.

// Loads path into the settings objects. A file that is missing, unreadable or
// not text leaves the defaults.
void Load_Settings_File(const std::string& path);

// Writes the given values into path (through a temporary file), keeping every
// other line; a missing file, or one that is not a settings file at all (binary
// or over 1 MiB), becomes the whole catalogue as loaded, the old file moved to
// path + ".bad". False when the file cannot be written.
bool Update_Settings_File(const std::string& path,
                          const std::map<std::string, std::string>& values);

// The text form of a value as the file holds it ("1", "0.15", "english").
std::string Setting_Text(const char* name);

#endif
