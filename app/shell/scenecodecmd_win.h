#ifndef SCENECODECMD_WIN_H
#define SCENECODECMD_WIN_H

// The tray menu's scene code commands and "-CODE": copying the code of the
// wallpaper shown, opening a code in a small box, and drawing a code's scene
// as the wallpaper.

#include <windows.h>

#include <string>

#include "scenecode.h"

// Sent by a second start with "-CODE": dwData is this, the data the code's text.
const ULONG_PTR COPYDATA_SCENE_CODE = 0x53434F44;  // "SCOD"
// Posted to the main window to open the code that a second start forwarded.
const UINT WM_OPEN_FORWARDED_CODE = WM_APP + 21;

// Puts the shown wallpaper's code on the clipboard as text. Another program
// that holds the clipboard gets a moment; then a message says so.
void Copy_Scene_Code(HWND owner);
// The same for a code at hand (a History picture's); an empty one is told as
// having none. True when it is on the clipboard.
bool Copy_Code_Text(HWND owner, const std::string& code);

// The box with an edit field; initial_text (UTF-8) starts in it. A code that
// cannot be read is told in the box and changes nothing.
void Open_Scene_Code(HWND owner, const char* initial_text);

// A code from the command line or a second start: drawn at once when it reads,
// else the box opens with it and says why.
void Open_Scene_Code_Text(HWND owner, const std::string& text);
// Keeps a code a second start sent until the posted message opens it.
void Note_Forwarded_Code(const void* data, DWORD size);
void Open_Forwarded_Code(HWND owner);

// Draws the code's scene at the screen's size and installs it as a change
// does, recording it in History. False when it could not be made.
bool Install_Scene_Code(const SSceneCode& code);

// An interface text (in the language file's, the system's ANSI, code page) as
// wide text, for controls that also show characters outside it.
std::wstring Interface_Text_Wide(int key);

// The text after "-CODE" in a command line (any case), unquoted; false when
// the switch is not there.
bool Find_Code_Switch(const char* command_line, std::string* code);

#endif
