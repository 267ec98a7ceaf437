#ifndef XDGPATHS_H
#define XDGPATHS_H

#include <string>

// Where the program keeps its files, after the XDG base directories: settings
// in $XDG_CONFIG_HOME/skyloom, History and the wallpaper files in
// $XDG_DATA_HOME/skyloom, kept pictures in the XDG Pictures folder's Skyloom.

std::string Home_Dir();
std::string Config_Home();
std::string Settings_Path();
std::string Data_Dir();
std::string History_Dir();
std::string Wallpaper_Dir();
// The file that names the History picture on the desktop.
std::string Shown_Path();
// The Pictures folder from user-dirs.dirs ($HOME/Pictures when it names none).
std::string Pictures_Dir();
std::string Kept_Dir();
std::string Systemd_User_Dir();

// Makes path and its parents (mode 0755); false with errno set when it cannot.
bool Make_Dirs(const std::string& path);

// The value of one XDG_*_DIR line of user-dirs.dirs text, with $HOME
// expanded, or empty when the text has none.
std::string User_Dir_From_Text(const std::string& text, const char* name, const std::string& home);

#endif
