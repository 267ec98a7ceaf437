#ifndef WALLPAPER_H
#define WALLPAPER_H

// One synchronous wallpaper change; callers that can be reached during a change test IsBusy.
void Change_Wallpaper();
void Set_Wallpaper();
// True when the monitors differ from those the last change made its picture for.
bool Have_Monitors_Changed();

#endif
