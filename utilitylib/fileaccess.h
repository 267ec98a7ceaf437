#ifndef FILEACCESS_H
#define FILEACCESS_H

// Files named by UTF-8 paths. Windows opens them through the wide functions.

#include <cstdio>

FILE* Open_File(const char* path, const char* mode);

// Files are written by Write_Whole_File (wholefile.h), never by hand.

#endif
