#ifndef OPENDOCUMENT_H
#define OPENDOCUMENT_H

// Opens a web address or a file with the program the user has chosen for it.
void Open_Document(const char* url);

#endif
