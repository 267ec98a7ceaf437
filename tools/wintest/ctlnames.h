#ifndef CTLNAMES_H
#define CTLNAMES_H

// Prints "NAME=VALUE" lines, in decimal, of the Windows messages, notification
// codes, answers and the product's command and control ids the tests use.
void Print_Names();

#endif
