// What the Linux program refuses to write or print as it is: paths no unit or
// crontab line can hold, and terminal controls in texts from files.

#include <gtest/gtest.h>

#include "scheduleunits.h"
#include "terminaltext.h"

namespace {

TEST(Schedule, APathNoUnitOrCrontabCanHoldIsRefusedWithItsReason)
{
  const struct {
    const char* Path;
    bool Unit;     // a systemd unit can start it
    bool Crontab;  // a crontab line can hold it
  } CASES[] = {
      {"/usr/bin/skyloom", true, true},
      {"/opt/sky loom $HOME %h/skyloom", true, true},
      {"/opt/\xc3\x89toiles/skyloom", true, true},
      {"/opt/a\nExecStartPre=/bin/rm/skyloom", false, false},
      {"/opt/a\rb/skyloom", false, false},
      {"/opt/it's/skyloom", false, true},
      {"/opt/\"q\"/skyloom", false, true},
      {"/opt/back\\slash/skyloom", false, true},
      {"/opt/tab\there/skyloom", false, true},
      {"/opt/\xff\xfe/skyloom", false, true},
      {"/opt/\xc0\xaf/skyloom", false, true},
      {"relative/skyloom", false, true},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.Path);
    const std::string unit = Unit_Program_Refusal(c.Path);
    EXPECT_EQ(c.Unit, unit.empty()) << unit;
    const std::string cron = Crontab_Refusal(c.Path, {"DISPLAY=:0"});
    EXPECT_EQ(c.Crontab, cron.empty()) << cron;
    if (!unit.empty()) {
      // The reason shows the path with its control characters escaped.
      EXPECT_EQ(unit.find('\n'), std::string::npos);
      EXPECT_EQ(unit.find('\r'), std::string::npos);
    }
  }
  EXPECT_NE("", Crontab_Refusal("/usr/bin/skyloom", {"DISPLAY=:0\n* * * * * rm -rf ~"}));
}

TEST(TerminalText, ControlCharactersAndStrayBytesAreEscapedAndTextStays)
{
  const struct {
    const char* Text;
    const char* Shown;
  } CASES[] = {
      {"10000-02MT9-CNWDR-JRBZZ-ZZR00-1KC4P", "10000-02MT9-CNWDR-JRBZZ-ZZR00-1KC4P"},
      {"\x1b]0;owned\x07\x1b[2J", "\\x1B]0;owned\\x07\\x1B[2J"},
      {"a\nb\rc\x7f", "a\\x0Ab\\x0Dc\\x7F"},
      {"\xc2\x9b"
       "31m",
       "\\xC2\\x9B31m"},
      {"\x9b"
       "31m",
       "\\x9B31m"},
      {"\xc3\x89toile \xe6\x98\x9f", "\xc3\x89toile \xe6\x98\x9f"},
      {"back\\slash", "back\\\\slash"},
      {"\xed\xa0\x80", "\\xED\\xA0\\x80"},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(c.Shown, Escape_Controls(c.Text));
  }
}

}  // namespace
