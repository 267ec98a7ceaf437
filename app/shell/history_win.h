#ifndef HISTORY_WIN_H
#define HISTORY_WIN_H

#include <string>

#include "framedriver.h"

// The picture history: every installed picture is also saved as PNG in
// %LOCALAPPDATA%\Skyloom\History (the newest HistorySize ones are kept), can be
// kept in the user's Pictures\Skyloom folder, and gone back to. None of it can
// stop or undo a wallpaper change: a failed save or copy only leaves no file.

// Called once after a change installed the picture in wallpaper_path, which
// was rendered from origin at width x height.
void Record_History_Picture(const wchar_t* wallpaper_path, const SSceneOrigin& origin, int width,
                            int height);

// The menu's history commands; each beeps when there is nothing to do.
void Keep_Current_Wallpaper();
void Show_Previous_Wallpaper();
void Open_Kept_Wallpapers();

// A text of the picture shown (before the first change of this run, of the
// newest History picture); false when there is none.
bool Shown_Picture_Text(const char* key, std::string* value);

// The folders, created when missing; false when that fails.
bool Get_History_Folder(std::wstring* folder);
bool Get_Kept_Folder(std::wstring* folder);

#endif
