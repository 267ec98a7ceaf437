#ifndef FILEACCESS_H
#define FILEACCESS_H

// Files named by UTF-8 paths. Windows opens them through the wide functions.

#include <cstdio>

FILE* Open_File(const char* path, const char* mode);

// Moves source over target in one step, replacing an existing target.
bool Replace_File(const char* source, const char* target);

bool Remove_File(const char* path);

#endif
