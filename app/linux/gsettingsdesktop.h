#ifndef GSETTINGSDESKTOP_H
#define GSETTINGSDESKTOP_H

#include <string>

enum class EGSettingsDesktop { GNOME, CINNAMON, MATE };

// Sets the background keys through GSettings (the dconf back-end in a
// session): GNOME's picture-uri and picture-uri-dark, Cinnamon's picture-uri,
// MATE's picture-filename; picture-options "spanned" for a picture of all
// monitors, else "zoom".
bool GSettings_Set_Wallpaper(EGSettingsDesktop desktop, const std::string& file, bool spanned,
                             std::string* problem);

#endif
