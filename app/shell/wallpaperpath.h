#ifndef WALLPAPERPATH_H
#define WALLPAPERPATH_H

// The wallpaper file lives beside the program. Where that folder cannot be
// written (a protected installation folder), the per-user local application-data
// folder takes it instead. Paths are UTF-8.
const char* const WALLPAPER_FILE_NAME = "skyloom.bmp";

// path receives <program directory>\skyloom.bmp; false when the program
// directory is unknown.
bool Get_Program_Wallpaper_Path(char* path, int size);

// path receives %LOCALAPPDATA%\Skyloom\skyloom.bmp; the folder is created.
// False when there is no such folder or it cannot be created.
bool Get_Fallback_Wallpaper_Path(char* path, int size);

#endif
