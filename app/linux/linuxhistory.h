#ifndef LINUXHISTORY_H
#define LINUXHISTORY_H

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "renderadapter.h"

// The regular files of a folder (any name; the naming rules pick ours):
// folders, links and devices named like pictures are never counted or deleted.
std::vector<std::string> List_History(const std::string& folder);

// Removes folder/name when it is a regular file (a link or folder stays).
bool Remove_Own_File(const std::string& folder, const std::string& name);

// Removes what killed writes left in folder: temporary files of
// Write_Whole_File whose target name ours() accepts and whose process is gone.
void Remove_Leftover_Temporaries(const std::string& folder,
                                 const std::function<bool(const std::string&)>& ours);

// A History name of the local time now, free in folder.
std::string New_Picture_Name(unsigned int seed, const std::string& folder);

// Saves picture as name into the History folder and deletes the oldest beyond
// keep. False when it could not be saved (a read-only or full folder): the
// change goes on without it.
bool Save_To_History(const std::string& folder, const std::string& name,
                     const SLinuxPicture& picture, int keep, std::string* problem);

// Loads a History picture whose Seed text matches its name.
bool Load_History_Picture(const std::string& folder, const std::string& name,
                          SLinuxPicture* picture);

// The texts of a History picture whose Seed text matches its name, read
// without decoding its pixels.
bool Load_History_Texts(const std::string& folder, const std::string& name,
                        std::vector<std::pair<std::string, std::string>>* texts);

// The name of the History picture on the desktop, kept between runs.
std::string Read_Shown_Name();
void Write_Shown_Name(const std::string& name);

// Copies a regular file of at most a picture's limit whole (Write_Whole_File);
// false leaves the target as it was and says why in problem.
bool Copy_File_Whole(const std::string& source, const std::string& target, std::string* problem);

#endif
