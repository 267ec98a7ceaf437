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
// The Pictures folder that user-dirs.dirs names, through GLib ($HOME/Pictures
// when it names none).
std::string Pictures_Dir();
std::string Kept_Dir();
std::string Systemd_User_Dir();

// Makes path and its parents (mode 0755); false with errno set when it cannot.
bool Make_Dirs(const std::string& path);

#endif
