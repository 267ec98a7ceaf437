#ifndef WALLPAPERSTYLE_H
#define WALLPAPERSTYLE_H

// The user's wallpaper style under HKCU\Control Panel\Desktop, set before the
// wallpaper call. A picture with one scene per monitor spans the desktop
// ("WallpaperStyle" "22", "TileWallpaper" "0"). A single picture must not span,
// so a span style left from before becomes "Fill" ("10"); any other style stays
// the user's.
void Set_Wallpaper_Style(bool spanning);

#endif
