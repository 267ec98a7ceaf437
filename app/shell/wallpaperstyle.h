#ifndef WALLPAPERSTYLE_H
#define WALLPAPERSTYLE_H

// The user's wallpaper style under HKCU\Control Panel\Desktop, set before the
// wallpaper call. A picture with one scene per monitor spans the desktop
// ("WallpaperStyle" "22", "TileWallpaper" "0"). A single picture on a desktop of
// several monitors must not span, so a span style left from before becomes
// "Fill" ("10"); with one monitor the style stays the user's.
void Set_Wallpaper_Style(bool spanning, int monitor_count);

#endif
