#ifndef WALLPAPERPATH_H
#define WALLPAPERPATH_H

// The wallpaper file lives beside the program. Where that folder cannot be
// written (a protected installation folder), the per-user local application-data
// folder takes it instead. Paths are UTF-8.
const char* const WALLPAPER_FILE_NAME = "skyloom.bmp";

// The wallpaper setting holds a path of at most this many characters; the
// system cuts a longer one or keeps the old value.
const int MAX_WALLPAPER_PATH = 259;

// path receives <program directory>\skyloom.bmp; false when the program
// directory is unknown or the path is longer than MAX_WALLPAPER_PATH.
bool Get_Program_Wallpaper_Path(char* path, int size);

// path receives %LOCALAPPDATA%\Skyloom\skyloom.bmp; the folder is created.
// False when there is no such folder, it cannot be created or the path is
// longer than MAX_WALLPAPER_PATH.
bool Get_Fallback_Wallpaper_Path(char* path, int size);

#endif
