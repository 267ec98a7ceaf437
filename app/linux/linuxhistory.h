#ifndef LINUXHISTORY_H
#define LINUXHISTORY_H

#include <string>
#include <vector>

#include "renderadapter.h"

// The History folder's picture files (any name; the naming rules pick ours).
std::vector<std::string> List_History(const std::string& folder);

// The local time now, for History names.
std::string New_Picture_Name(unsigned int seed, const std::vector<std::string>& existing);

// Saves picture as name into the History folder and deletes the oldest beyond
// keep. False when it could not be saved (a read-only or full folder): the
// change goes on without it.
bool Save_To_History(const std::string& folder, const std::string& name,
                     const SLinuxPicture& picture, int keep, std::string* problem);

// Loads a History picture whose Seed text matches its name.
bool Load_History_Picture(const std::string& folder, const std::string& name,
                          SLinuxPicture* picture);

// The name of the History picture on the desktop, kept between runs.
std::string Read_Shown_Name();
void Write_Shown_Name(const std::string& name);

// Copies a file through a temporary file beside the target; false leaves no
// file of the target's name.
bool Copy_File_Whole(const std::string& source, const std::string& target);

#endif
