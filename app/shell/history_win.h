#ifndef HISTORY_WIN_H
#define HISTORY_WIN_H

#include <windows.h>

#include <string>
#include <vector>

#include "picture.h"
#include "pngfile.h"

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

// The History pictures, newest first: our names only.
std::vector<std::string> History_Pictures_Newest_First();

// The History picture on the desktop: after a change or Previous the one this
// process installed (none when its save failed), before the first change of
// this run the newest. Empty when none of History is shown.
std::string Shown_History_Name();

// The History folder, created when missing; false when it cannot be had.
bool History_Folder(std::wstring* folder);

// The named History picture as Load_Previous_Picture reads one: what its
// name says, at most max_pixels pixels, its scenes from its texts.
bool Load_Named_History_Picture(const std::string& name, double max_pixels, SPicture* picture);

// A History picture for showing at most box_width x box_height: its size
// checked against max_pixels before decoding, its stored thumbnail where that
// is large enough, else the whole picture decoded, and its texts; false for a
// damaged, huge or foreign file. from_thumbnail, when given, says which.
bool Read_History_Picture_For_Thumbnail(const std::string& name, int box_width, int box_height,
                                        double max_pixels, SPicture* picture,
                                        std::vector<SPngText>* texts, bool* from_thumbnail = NULL);

// Copies the named History picture into the kept folder, as Keep does for the
// one shown; true when it is there afterwards.
bool Keep_History_Picture(const std::string& name);

// Moves the named History picture to the Recycle Bin; never the one on the
// desktop and nothing but our names. Where there is no bin the system asks
// (owned by owner) before deleting it for good. True when the file is gone
// from History.
bool Recycle_History_Picture(const std::string& name, HWND owner);

// Called after History or the picture shown changed (a change recorded,
// Previous, a picture set from History); null for none.
void Set_History_Listener(void (*listener)());

// A text of the picture shown (before the first change of this run, of the
// newest History picture); false when there is none.
bool Shown_Picture_Text(const char* key, std::string* value);

#endif
