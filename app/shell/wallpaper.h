#ifndef WALLPAPER_H
#define WALLPAPER_H

#include <string>

#include "picture.h"
#include "scenecode.h"

// One synchronous wallpaper change, in one line: choose the layout (the
// monitors and PerMonitor as they are now) -> render the picture
// (Render_To_Bitmap) -> write the wallpaper file -> install it (Set_Wallpaper)
// -> record it in the history. Memory that runs out abandons the change; a
// file that cannot be written or a wallpaper the system refuses keeps the old
// wallpaper and is told in a balloon (once a day per kind). Callers that can be
// reached during a change test IsBusy.
void Change_Wallpaper();

// The same change with the scene of a code: its settings and hour hold while
// it renders, and every monitor's scene starts from its seed. True when the
// picture was installed.
bool Change_Wallpaper_To_Code(const SSceneCode& code);

// Installs the file at path as the desktop wallpaper in the style of a picture
// of that style; false when the system refuses it or does not take the path
// whole.
bool Set_Wallpaper(const std::wstring& path, EPictureStyle style);

// The menu's "Previous wallpaper": installs the history picture before the one
// shown, spanned only when it was made for the monitors there are now; beeps
// when there is none.
void Show_Previous_Wallpaper();

// One History picture by name, installed by the same rules as Previous; false
// when it does not read, is larger than the limit below, or is refused. The
// caller makes sure no change is running.
bool Show_History_Wallpaper(const std::string& name);

// The most pixels a History picture may have to be read at all: a render of
// this desktop or the largest span, whatever a file claims.
double History_Picture_Limit();

// True when the monitors differ from those the last change made its picture for.
bool Have_Monitors_Changed();

#endif
