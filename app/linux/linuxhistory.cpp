/*
 * Keeps a folder of PNG pictures whose names carry a seed, and a small file that records the name
 * of the shown picture. Saving writes the new picture and then deletes the old ones beyond the
 * number to keep. Loading accepts a file only if its name parses and the seed text inside the PNG
 * agrees with that name. Deletions go through Remove_Own_File, which touches regular files only.
 */
#include "linuxhistory.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "historyname.h"
#include "pngfile.h"
#include "wholefile.h"
#include "xdgpaths.h"

namespace {

// Every name in folder but . and .., and whether it is a regular file (a link
// counts as what it is, never as what it points at).
std::vector<std::pair<std::string, bool>> List_Entries(const std::string& folder)
{
  std::vector<std::pair<std::string, bool>> entries;
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) {
    // A folder that is missing or cannot be read counts as empty, so callers see no error.
    return entries;
  }
  while (const dirent* entry = readdir(dir)) {
    if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) {
      continue;
    }
    struct stat info;
    // Looked up relative to the open directory and without following links, so a link to a picture
    // is not regular. An entry that cannot be examined counts as not regular either.
    const bool regular = fstatat(dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
                         S_ISREG(info.st_mode);
    entries.emplace_back(entry->d_name, regular);
  }
  closedir(dir);
  return entries;
}

}  // namespace

std::vector<std::string> List_History(const std::string& folder)
{
  std::vector<std::string> names;
  for (const auto& entry : List_Entries(folder)) {
    // Names with a leading dot are left out, so they are neither listed nor counted when old
    // pictures are pruned.
    if (entry.second && entry.first[0] != '.') {
      names.push_back(entry.first);
    }
  }
  return names;
}

bool Remove_Own_File(const std::string& folder, const std::string& name)
{
  struct stat info;
  const std::string path = folder + "/" + name;
  // lstat examines the link itself, so a link or a folder of that name stays and the result is
  // false.
  return lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && unlink(path.c_str()) == 0;
}

void Remove_Leftover_Temporaries(const std::string& folder,
                                 const std::function<bool(const std::string&)>& ours)
{
  for (const auto& entry : List_Entries(folder)) {
    std::string target;
    unsigned long process = 0;
    // The parse comes first because it fills target, which ours then judges. A temporary file
    // still in use is kept.
    if (entry.second && Parse_Temporary_File_Name(entry.first, &target, &process) && ours(target) &&
        !Temporary_File_In_Use(entry.first)) {
      Remove_Own_File(folder, entry.first);
    }
  }
}

std::string New_Picture_Name(unsigned int seed, const std::string& folder)
{
  const std::time_t now = std::time(nullptr);
  std::tm local;
  localtime_r(&now, &local);
  // tm_year counts from 1900 and tm_mon from 0, so March, stored as 2, becomes 3.
  const SLocalTime time = {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                           local.tm_hour,        local.tm_min,     local.tm_sec};
  // Any name there is taken, whatever it is.
  std::vector<std::string> existing;
  for (const auto& entry : List_Entries(folder)) {
    existing.push_back(entry.first);
  }
  return New_History_Name(time, seed, existing);
}

bool Save_To_History(const std::string& folder, const std::string& name,
                     const SLinuxPicture& picture, int keep, std::string* problem)
{
  // With nothing to keep, no folder or file is made, and false comes back with problem left as it
  // was.
  if (keep <= 0) {
    return false;
  }
  if (!Make_Dirs(folder)) {
    *problem = "cannot make the History folder " + folder + ": " + std::strerror(errno);
    return false;
  }
  // Cleared first, so that an errno left from an earlier call is not reported as the reason for
  // this failure.
  errno = 0;
  if (!Write_Picture_Png(folder + "/" + name, picture)) {
    *problem = "cannot save " + name + " in History " + folder + ": " +
               (errno != 0 ? std::strerror(errno) : "write failed");
    return false;
  }
  // Pruning waits until the new picture is written, so a failed save costs no old one. An old file
  // that cannot be removed does not fail the save.
  for (const std::string& old : History_To_Delete(List_History(folder), keep)) {
    Remove_Own_File(folder, old);
  }
  return true;
}

bool Load_History_Picture(const std::string& folder, const std::string& name,
                          SLinuxPicture* picture)
{
  SHistoryName parsed;
  if (!Parse_History_Name(name, &parsed) || !Read_Picture_Png(folder + "/" + name, picture)) {
    return false;
  }
  const std::string* seed = Find_Picture_Text(*picture, "Seed");
  // Compared as text: a name whose seed parses to 42 needs exactly "42" in the picture. A file
  // without the text is refused, but picture has already been filled by then.
  if (seed == nullptr || *seed != std::to_string(parsed.Seed)) {
    return false;
  }
  picture->Seed = parsed.Seed;
  return true;
}

bool Load_History_Texts(const std::string& folder, const std::string& name,
                        std::vector<std::pair<std::string, std::string>>* texts)
{
  SHistoryName parsed;
  std::vector<SPngText> read;
  uint32_t width = 0;
  uint32_t height = 0;
  // Uses the PNG reader for texts, under the same seed rule as Load_History_Picture.
  if (!Parse_History_Name(name, &parsed) ||
      !Read_Png_Texts((folder + "/" + name).c_str(), &read, &width, &height)) {
    return false;
  }
  const std::string* seed = Find_Png_Text(read, "Seed");
  if (seed == nullptr || *seed != std::to_string(parsed.Seed)) {
    return false;
  }
  // The caller's list is replaced only after all checks have passed; on failure it keeps its old
  // content.
  texts->clear();
  for (const SPngText& text : read) {
    texts->emplace_back(text.Key, text.Value);
  }
  return true;
}

std::string Read_Shown_Name()
{
  std::string bytes;
  if (Read_Bounded_File(Shown_Path().c_str(), MAX_SHOWN_FILE_BYTES, &bytes) != READ_DONE) {
    return std::string();
  }
  // Takes the first line, or everything when there is no newline. Content that does not parse as a
  // History name gives an empty string, as an unreadable file does.
  const std::string name = bytes.substr(0, bytes.find('\n'));
  SHistoryName parsed;
  return Parse_History_Name(name, &parsed) ? name : std::string();
}

void Write_Shown_Name(const std::string& name)
{
  const std::string line = name + "\n";
  Write_Whole_File(Shown_Path().c_str(), line.data(), line.size());
}

bool Copy_File_Whole(const std::string& source, const std::string& target, std::string* problem)
{
  std::string bytes;
  // The source is read completely before the target is touched, so a failed or oversized read
  // leaves the target as it was.
  return Read_Bounded_File(source.c_str(), MAX_PICTURE_FILE_BYTES, &bytes, problem) == READ_DONE &&
         Write_Whole_File(target.c_str(), bytes.data(), bytes.size(), problem);
}
