#ifndef COMMANDLINE_H
#define COMMANDLINE_H

// Switches are found case-insensitively anywhere in the command line, also
// inside longer words.
class CCommandLine {
public:
  explicit CCommandLine(const char* command_line);
  ~CCommandLine();
  CCommandLine(const CCommandLine&) = delete;
  CCommandLine& operator=(const CCommandLine&) = delete;

  bool Has_Switch(const char* upper_case_switch) const;

private:
  char* PText;  // upper-cased copy
};

#endif
