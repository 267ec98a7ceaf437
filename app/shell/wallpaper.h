#ifndef WALLPAPER_H
#define WALLPAPER_H

// One synchronous wallpaper change; callers that can be reached during a change test IsBusy.
void Change_Wallpaper();
void Set_Wallpaper();

#endif
