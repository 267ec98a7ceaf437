#include "xdgpaths.h"

#include <glib.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace {

// user-dirs.dirs is a few lines; anything larger is no such file.
const off_t MAX_USER_DIRS = 64 * 1024;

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

std::string Pictures_Dir()
{
  const std::string home = Home_Dir();
  // GLib reads user-dirs.dirs whole: a file that is no small regular file
  // (a FIFO, a device, a giant) names no Pictures folder.
  struct stat info;
  const std::string dirs = Config_Home() + "/user-dirs.dirs";
  std::string named;
  if (stat(dirs.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= MAX_USER_DIRS) {
    const gchar* pictures = g_get_user_special_dir(G_USER_DIRECTORY_PICTURES);
    named = pictures != nullptr && pictures[0] == '/' ? pictures : "";
  }
  // A Pictures folder set to the home folder itself means none was chosen.
  while (named.size() > 1 && named.back() == '/') {
    named.pop_back();
  }
  return named.empty() || named == home ? home + "/Pictures" : named;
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
