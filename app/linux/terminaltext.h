#ifndef TERMINALTEXT_H
#define TERMINALTEXT_H

#include <string>

// Text from files for a terminal: control characters (C0, DEL and C1, as
// bytes or as UTF-8), bytes that are not UTF-8 and the backslash become
// \xNN and \\; everything else stays as it is.
std::string Escape_Controls(const std::string& text);

// Well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool Is_Utf8_Text(const std::string& text);

#endif
