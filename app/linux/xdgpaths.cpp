#include "xdgpaths.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// An XDG variable counts only when it holds an absolute path.
std::string Base_Dir(const char* variable, const char* fallback)
{
  const char* value = std::getenv(variable);
  if (value != nullptr && value[0] == '/') {
    return value;
  }
  return Home_Dir() + fallback;
}

}  // namespace

std::string Home_Dir()
{
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') {
    return home;
  }
  const passwd* entry = getpwuid(getuid());
  return entry != nullptr && entry->pw_dir != nullptr ? entry->pw_dir : "/";
}

std::string Config_Home()
{
  return Base_Dir("XDG_CONFIG_HOME", "/.config");
}

std::string Settings_Path()
{
  return Config_Home() + "/skyloom/settings.ini";
}

std::string Data_Dir()
{
  return Base_Dir("XDG_DATA_HOME", "/.local/share") + "/skyloom";
}

std::string History_Dir()
{
  return Data_Dir() + "/history";
}

std::string Wallpaper_Dir()
{
  return Data_Dir() + "/wallpaper";
}

std::string Shown_Path()
{
  return Data_Dir() + "/shown";
}

std::string User_Dir_From_Text(const std::string& text, const char* name, const std::string& home)
{
  std::istringstream lines(text);
  std::string line;
  const std::string prefix = std::string(name) + "=\"";
  while (std::getline(lines, line)) {
    if (line.compare(0, prefix.size(), prefix) != 0 || line.size() < prefix.size() + 1 ||
        line.back() != '"') {
      continue;
    }
    std::string value = line.substr(prefix.size(), line.size() - prefix.size() - 1);
    if (value.compare(0, 5, "$HOME") == 0) {
      value = home + value.substr(5);
    }
    if (!value.empty() && value[0] == '/') {
      return value;
    }
  }
  return std::string();
}

std::string Pictures_Dir()
{
  std::ifstream file(Config_Home() + "/user-dirs.dirs");
  std::stringstream text;
  text << file.rdbuf();
  const std::string home = Home_Dir();
  const std::string named = User_Dir_From_Text(text.str(), "XDG_PICTURES_DIR", home);
  // A Pictures folder set to the home folder itself means none was chosen.
  return named.empty() || named == home || named == home + "/" ? home + "/Pictures" : named;
}

std::string Kept_Dir()
{
  return Pictures_Dir() + "/Skyloom";
}

std::string Systemd_User_Dir()
{
  return Config_Home() + "/systemd/user";
}

bool Make_Dirs(const std::string& path)
{
  if (path.empty()) {
    errno = ENOENT;
    return false;
  }
  struct stat info;
  if (stat(path.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) {
      return true;
    }
    errno = ENOTDIR;
    return false;
  }
  const size_t slash = path.find_last_of('/');
  if (slash != std::string::npos && slash > 0 && !Make_Dirs(path.substr(0, slash))) {
    return false;
  }
  return mkdir(path.c_str(), 0755) == 0 || errno == EEXIST;
}
