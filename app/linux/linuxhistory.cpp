#include "linuxhistory.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>

#include "historyname.h"
#include "xdgpaths.h"

std::vector<std::string> List_History(const std::string& folder)
{
  std::vector<std::string> names;
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) {
    return names;
  }
  while (const dirent* entry = readdir(dir)) {
    if (entry->d_name[0] != '.') {
      names.push_back(entry->d_name);
    }
  }
  closedir(dir);
  return names;
}

std::string New_Picture_Name(unsigned int seed, const std::vector<std::string>& existing)
{
  const std::time_t now = std::time(nullptr);
  std::tm local;
  localtime_r(&now, &local);
  const SLocalTime time = {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                           local.tm_hour,        local.tm_min,     local.tm_sec};
  return New_History_Name(time, seed, existing);
}

bool Save_To_History(const std::string& folder, const std::string& name,
                     const SLinuxPicture& picture, int keep, std::string* problem)
{
  if (keep <= 0) {
    return false;
  }
  if (!Make_Dirs(folder)) {
    *problem = "cannot make the History folder " + folder + ": " + std::strerror(errno);
    return false;
  }
  errno = 0;
  if (!Write_Picture_Png(folder + "/" + name, picture)) {
    *problem = "cannot save " + name + " in History " + folder + ": " +
               (errno != 0 ? std::strerror(errno) : "write failed");
    return false;
  }
  for (const std::string& old : History_To_Delete(List_History(folder), keep)) {
    std::remove((folder + "/" + old).c_str());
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
  if (seed == nullptr || *seed != std::to_string(parsed.Seed)) {
    return false;
  }
  picture->Seed = parsed.Seed;
  return true;
}

std::string Read_Shown_Name()
{
  std::ifstream file(Shown_Path());
  std::string name;
  std::getline(file, name);
  SHistoryName parsed;
  return Parse_History_Name(name, &parsed) ? name : std::string();
}

void Write_Shown_Name(const std::string& name)
{
  const std::string temp = Shown_Path() + ".tmp";
  std::FILE* file = std::fopen(temp.c_str(), "w");
  if (file == nullptr) {
    return;
  }
  const bool good = std::fprintf(file, "%s\n", name.c_str()) > 0;
  if (std::fclose(file) == 0 && good) {
    std::rename(temp.c_str(), Shown_Path().c_str());
  } else {
    std::remove(temp.c_str());
  }
}

bool Copy_File_Whole(const std::string& source, const std::string& target)
{
  const std::string temp = target + ".tmp";
  const int in = open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) {
    return false;
  }
  const int out = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (out < 0) {
    close(in);
    return false;
  }
  bool good = true;
  char buffer[65536];
  for (;;) {
    const ssize_t got = read(in, buffer, sizeof(buffer));
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got <= 0) {
      good = got == 0;
      break;
    }
    for (ssize_t written = 0; written < got;) {
      const ssize_t n = write(out, buffer + written, static_cast<size_t>(got - written));
      if (n < 0 && errno == EINTR) {
        continue;
      }
      if (n <= 0) {
        good = false;
        break;
      }
      written += n;
    }
    if (!good) {
      break;
    }
  }
  close(in);
  good = fsync(out) == 0 && good;
  good = close(out) == 0 && good;
  if (!good || std::rename(temp.c_str(), target.c_str()) != 0) {
    const int saved = errno;
    std::remove(temp.c_str());
    errno = saved;
    return false;
  }
  return true;
}
