#include "wholefile.h"

#include <cstdlib>

std::string Temporary_File_Name(const std::string& target, unsigned long process,
                                unsigned long counter)
{
  return target + "." + std::to_string(process) + "-" + std::to_string(counter) + ".tmp";
}

namespace {

// A run of decimal digits of at most 10, starting at text[from], up to stop.
bool Digits(const std::string& text, size_t from, size_t stop, unsigned long* value)
{
  if (stop <= from || stop - from > 10) {
    return false;
  }
  unsigned long long number = 0;
  for (size_t i = from; i < stop; i++) {
    if (text[i] < '0' || text[i] > '9') {
      return false;
    }
    number = number * 10 + static_cast<unsigned>(text[i] - '0');
  }
  if (number > 0xFFFFFFFFull) {
    return false;
  }
  *value = static_cast<unsigned long>(number);
  return true;
}

}  // namespace

bool Parse_Temporary_File_Name(const std::string& name, std::string* target, unsigned long* process)
{
  const std::string suffix = ".tmp";
  if (name.size() <= suffix.size() ||
      name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0 ||
      name.find('/') != std::string::npos || name.find('\\') != std::string::npos) {
    return false;
  }
  const std::string stem = name.substr(0, name.size() - suffix.size());
  // "<target>.<process>-<counter>"
  const size_t dash = stem.rfind('-');
  const size_t dot = dash == std::string::npos ? std::string::npos : stem.rfind('.', dash);
  unsigned long pid = 0;
  unsigned long counter = 0;
  if (dot != std::string::npos && dot > 0 && Digits(stem, dot + 1, dash, &pid) &&
      Digits(stem, dash + 1, stem.size(), &counter)) {
    *target = stem.substr(0, dot);
    *process = pid;
    return true;
  }
  *target = stem;
  *process = 0;
  return true;
}

bool Write_Whole_File(const char* path, const void* bytes, size_t size, std::string* problem)
{
  return Write_Whole_File(
      path,
      [bytes, size](std::FILE* file) {
        return size == 0 || std::fwrite(bytes, 1, size, file) == size;
      },
      problem);
}
