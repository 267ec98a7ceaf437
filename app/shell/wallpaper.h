#ifndef WALLPAPER_H
#define WALLPAPER_H

#include <string>

// One synchronous wallpaper change; callers that can be reached during a change test IsBusy.
void Change_Wallpaper();
void Set_Wallpaper();
// True when the monitors differ from those the last change made its picture for.
bool Have_Monitors_Changed();

// Installs a picture given as bottom-up rows (the frame read-back layout) the
// way a change installs its own; installed_path receives the file.
bool Install_Wallpaper_Picture(int width, int height, const unsigned char* rows,
                               std::wstring* installed_path);

#endif
