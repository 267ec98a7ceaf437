#include "scheduleunits.h"

#include "terminaltext.h"

namespace {

const struct {
  const char* Word;
  int TimerEnum;
  bool Continuous;
  const char* Calendar;
  const char* Cron;
} SCHEDULES[] = {
    {"15min", 0, false, "*:0/15", "*/15 * * * *"},
    {"30min", 1, false, "*:0/30", "*/30 * * * *"},
    {"hourly", 2, false, "hourly", "0 * * * *"},
    {"daily", 3, false, "daily", "0 0 * * *"},
    {"never", 4, false, nullptr, nullptr},
    // Continuous mode changes again two seconds after each change; cron can
    // do no better than every minute.
    {"continuous", -1, true, nullptr, "* * * * *"},
};

}  // namespace

bool Parse_Schedule_Word(const std::string& word, SScheduleChoice* choice)
{
  for (const auto& schedule : SCHEDULES) {
    if (word == schedule.Word) {
      choice->TimerEnum = schedule.TimerEnum;
      choice->Continuous = schedule.Continuous;
      return true;
    }
  }
  return false;
}

const char* Schedule_Word(const SScheduleChoice& choice)
{
  if (choice.Continuous) {
    return "continuous";
  }
  for (const auto& schedule : SCHEDULES) {
    if (!schedule.Continuous && schedule.TimerEnum == choice.TimerEnum) {
      return schedule.Word;
    }
  }
  // Values outside the range mean never, as in the idle loop.
  return "never";
}

std::string Timer_Unit_Text(const SScheduleChoice& choice)
{
  std::string text = "[Unit]\nDescription=Skyloom: new wallpaper (";
  text += Schedule_Word(choice);
  text += ")\n\n[Timer]\n";
  if (choice.Continuous) {
    text += "OnActiveSec=2s\nOnUnitInactiveSec=2s\nAccuracySec=1s\n";
  } else {
    for (const auto& schedule : SCHEDULES) {
      if (!schedule.Continuous && schedule.TimerEnum == choice.TimerEnum && schedule.Calendar) {
        text += std::string("OnCalendar=") + schedule.Calendar + "\n";
      }
    }
    // A change missed while the machine slept comes at wake-up.
    text += "Persistent=true\nAccuracySec=1s\n";
  }
  text += std::string("Unit=") + SERVICE_UNIT_NAME + "\n\n[Install]\nWantedBy=timers.target\n";
  return text;
}

namespace {

bool Has_Control(const std::string& text)
{
  for (const char c : text) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
      return true;
    }
  }
  return false;
}

}  // namespace

std::string Unit_Program_Refusal(const std::string& program)
{
  if (program.empty() || program[0] != '/') {
    return "the program's path '" + program + "' is not absolute";
  }
  // systemd takes no escapes in the program's name and refuses these.
  if (Has_Control(program) || program.find_first_of("\\\"'") != std::string::npos) {
    return "systemd cannot start a program whose path holds a control character, a quote or a "
           "backslash: " +
           Escape_Controls(program);
  }
  if (!Is_Utf8_Text(program)) {
    return "systemd cannot start a program whose path is not UTF-8: " + Escape_Controls(program);
  }
  return std::string();
}

std::string Crontab_Refusal(const std::string& program, const std::vector<std::string>& environment)
{
  // cron ends a line at a line break and cannot hold a NUL; sh's single quotes
  // hold every other byte.
  for (const std::string& text : environment) {
    if (text.find_first_of(std::string("\r\n\0", 3)) != std::string::npos) {
      return "a crontab line cannot hold " + Escape_Controls(text);
    }
  }
  if (program.find_first_of(std::string("\r\n\0", 3)) != std::string::npos) {
    return "a crontab line cannot hold the program's path " + Escape_Controls(program);
  }
  return std::string();
}

std::string Systemd_Quote(const std::string& path)
{
  // Only what Unit_Program_Refusal lets through: in the program's name systemd
  // expands specifiers (%% is %) but no variables ($ is itself).
  std::string quoted = "\"";
  for (const char c : path) {
    if (c == '%') {
      quoted += "%%";
    } else {
      quoted.push_back(c);
    }
  }
  return quoted + "\"";
}

std::string Service_Unit_Text(const std::string& program)
{
  return "[Unit]\nDescription=Skyloom: new wallpaper\nAfter=graphical-session.target\n\n"
         "[Service]\nType=oneshot\nExecStart=" +
         Systemd_Quote(program) + " change --scheduled\n";
}

namespace {

// One word for sh, in single quotes.
std::string Shell_Quote(const std::string& text)
{
  std::string quoted = "'";
  for (const char c : text) {
    quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  }
  return quoted + "'";
}

}  // namespace

std::string Crontab_Line(const SScheduleChoice& choice, const std::string& program,
                         const std::vector<std::string>& environment)
{
  for (const auto& schedule : SCHEDULES) {
    if (schedule.Continuous == choice.Continuous &&
        (choice.Continuous || schedule.TimerEnum == choice.TimerEnum) && schedule.Cron) {
      // cron runs the line through sh, without the session's environment.
      std::string line = std::string(schedule.Cron) + " ";
      for (const std::string& assignment : environment) {
        const size_t equals = assignment.find('=');
        line += assignment.substr(0, equals + 1) + Shell_Quote(assignment.substr(equals + 1)) + " ";
      }
      line += Shell_Quote(program) + " change --scheduled";
      // cron reads a bare % as a line break.
      std::string escaped;
      for (const char c : line) {
        escaped += c == '%' ? std::string("\\%") : std::string(1, c);
      }
      return escaped;
    }
  }
  return std::string();
}
