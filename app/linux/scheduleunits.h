#ifndef SCHEDULEUNITS_H
#define SCHEDULEUNITS_H

#include <string>
#include <vector>

// The schedule words of "skyloom schedule" and what they store: the interval
// (TextureTimerEnum 0 to 4) and continuous mode (LowSpecPc).
struct SScheduleChoice {
  int TimerEnum;
  bool Continuous;
};

bool Parse_Schedule_Word(const std::string& word, SScheduleChoice* choice);
const char* Schedule_Word(const SScheduleChoice& choice);

const char* const TIMER_UNIT_NAME = "skyloom.timer";
const char* const SERVICE_UNIT_NAME = "skyloom.service";

// The systemd user units; the timer's calendar follows the interval and
// catches up a change missed while the machine slept.
std::string Timer_Unit_Text(const SScheduleChoice& choice);
std::string Service_Unit_Text(const std::string& program);

// The crontab line for the same schedule, or empty for "never"; environment
// holds NAME=value settings the program needs to find the desktop.
std::string Crontab_Line(const SScheduleChoice& choice, const std::string& program,
                         const std::vector<std::string>& environment);

// Why the program's path cannot be a systemd unit's program (not absolute, a
// control character, a quote or backslash, not UTF-8), or empty when it can.
std::string Unit_Program_Refusal(const std::string& program);

// Why no crontab line can hold the program's path or the environment (a line
// break or NUL), or empty when one can.
std::string Crontab_Refusal(const std::string& program,
                            const std::vector<std::string>& environment);

// The program's path as the first word of a systemd command line; only for a
// path Unit_Program_Refusal accepts.
std::string Systemd_Quote(const std::string& path);

#endif
