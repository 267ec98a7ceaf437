#ifndef FILEREPLACE_H
#define FILEREPLACE_H

// Moves source over target in one step, replacing an existing target.
bool Replace_File(const char* source, const char* target);

#endif
