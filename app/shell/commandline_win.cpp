/*
 * Stores an upper-cased copy of the command line and looks for switches in it by substring.
 */
#include "commandline.h"

#include <windows.h>

#include <cstring>

#include "qlassert.h"

CCommandLine::CCommandLine(const char* command_line)
{
  // A null command line becomes an empty text, so PText is valid for every search.
  const char* text = command_line != NULL ? command_line : "";
  const size_t length = std::strlen(text);
  PText = new char[length + 1];
  std::memcpy(PText, text, length + 1);
  CharUpperA(PText);
}

CCommandLine::~CCommandLine()
{
  delete[] PText;
}

bool CCommandLine::Has_Switch(const char* upper_case_switch) const
{
  QL_ASSERT(upper_case_switch != NULL);
  // Only the stored text was upper-cased; a switch given in lower case would not match.
  return std::strstr(PText, upper_case_switch) != NULL;
}
