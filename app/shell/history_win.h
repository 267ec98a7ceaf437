#ifndef HISTORY_WIN_H
#define HISTORY_WIN_H

#include <string>

#include "picture.h"

// The picture history: every installed picture is also saved as PNG in
// %LOCALAPPDATA%\Skyloom\History (the newest HistorySize ones are kept), can be
// kept in the user's Pictures\Skyloom folder, and gone back to. None of it can
// stop or undo a wallpaper change: a failed save or copy only leaves no file.

// Called once after a change installed picture from wallpaper_path: saves it
// from memory with its texts and deletes what HistorySize no longer keeps.
void Record_History_Picture(const SPicture& picture, const std::wstring& wallpaper_path);

// The newest history picture older than the one shown that decodes, is what
// its name says (its "Seed" text matches) and has at most max_pixels pixels,
// with its scenes from its texts (none when they are garbled); false when
// there is none.
bool Load_Previous_Picture(double max_pixels, SPicture* picture, std::string* name);

// The history picture name, installed from wallpaper_path, is on the desktop now.
void Note_Previous_Shown(const std::string& name, const std::wstring& wallpaper_path);

// Deletes what a change that was killed while saving left in History: the
// temporary files of our own picture names, nothing else.
void Remove_History_Leftovers();

// The menu's Keep and Open commands; each beeps when there is nothing to do.
void Keep_Current_Wallpaper();
void Open_Kept_Wallpapers();

// A text of the picture shown (before the first change of this run, of the
// newest History picture); false when there is none.
bool Shown_Picture_Text(const char* key, std::string* value);

#endif
