// The Linux program's pure rules: which desktop it sets, what it sends each
// desktop (quoting of names and paths), the JSON it reads from compositors,
// the schedule's units and crontab line, a monitor's part
// of a spanned picture.

#include <gtest/gtest.h>

#include <climits>

#include "compositorjson.h"
#include "desktop.h"
#include "kdedesktop.h"
#include "renderadapter.h"
#include "scheduleunits.h"
#include "swaydesktop.h"
#include "xfcedesktop.h"

namespace {

// Checks the decisions and texts of the Linux program by giving plain values to its functions and
// comparing what comes back. The choice of a desktop comes first, then the commands and scripts
// sent to desktops, the monitor lists read from compositors' JSON, the schedule's texts and at
// last the cutting of a picture for one monitor. The tests share no variables, so they can run in
// any order. The larger ones walk a table and name the current row with SCOPED_TRACE, so a failure
// tells which case broke.
TEST(ChooseDesktop, TheSessionDecidesWhichDesktopIsSetOrWhyNone)
{
  // A desktop that is named but cannot be reached gives none rather than a fallback: GNOME on :0
  // without a bus is refused, although an empty name on the same display gives X11. In the other
  // direction, a Sway socket is enough to choose sway when the name is empty.
  const struct {
    const char* Current;
    const char* Wayland;
    const char* Display;
    const char* Sway;
    const char* Hypr;
    const char* Bus;
    const char* Expected;
    const char* Reason;  // part of the reason for NONE
  } CASES[] = {
      {"ubuntu:GNOME", "wayland-0", "", "", "", "unix:path=/b", "GNOME", ""},
      {"Budgie:GNOME", "", ":0", "", "", "unix:path=/b", "GNOME", ""},
      {"Unity", "", ":0", "", "", "unix:path=/b", "GNOME", ""},
      {"X-Cinnamon", "", ":0", "", "", "unix:path=/b", "Cinnamon", ""},
      {"MATE", "", ":0", "", "", "unix:path=/b", "MATE", ""},
      {"KDE", "wayland-0", "", "", "", "unix:path=/b", "KDE Plasma", ""},
      {"XFCE", "", ":0", "", "", "unix:path=/b", "XFCE", ""},
      {"GNOME", "", ":0", "", "", "", nullptr, "no D-Bus session"},
      {"sway", "wayland-1", "", "/run/sway.sock", "", "", "sway", ""},
      {"", "wayland-1", "", "/run/sway.sock", "", "", "sway", ""},
      {"sway", "wayland-1", "", "", "", "", nullptr, "SWAYSOCK"},
      {"Hyprland", "wayland-1", "", "", "abc", "", "Hyprland", ""},
      {"Hyprland", "wayland-1", "", "", "", "", nullptr, "HYPRLAND_INSTANCE_SIGNATURE"},
      {"", "", ":0", "", "", "", "X11", ""},
      {"i3", "", ":1", "", "", "unix:path=/b", "X11", ""},
      {"river", "wayland-1", "", "", "", "unix:path=/b", "desktop portal", ""},
      {"river", "wayland-1", "", "", "", "", nullptr, "portal"},
      {"", "", "", "", "", "unix:path=/b", nullptr, "no display"},
      {"", "", "", "", "", "", nullptr, "no display"},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(std::string(c.Current) + " / " + c.Wayland + " / " + c.Display);
    SDesktopEnv env;
    env.CurrentDesktop = c.Current;
    env.WaylandDisplay = c.Wayland;
    env.Display = c.Display;
    env.SwaySock = c.Sway;
    env.HyprlandSignature = c.Hypr;
    env.SessionBus = c.Bus;
    std::string reason;
    const auto desktop = Choose_Desktop(env, &reason);
    // EXPECT_STREQ takes two null pointers as equal and a null against a text as a failure, so one
    // line covers both the chosen and the refused rows.
    EXPECT_STREQ(c.Expected, desktop != nullptr ? desktop->Name() : nullptr);
    if (c.Expected == nullptr) {
      EXPECT_NE(reason.find(c.Reason), std::string::npos) << reason;
      // The reason has to stay on a single line.
      EXPECT_EQ(reason.find('\n'), std::string::npos);
    }
  }
}

// The same environment passes through three stages with HasSwaybg set throughout. A known desktop
// name with a bus beats swaybg, and so does an X display once the Wayland one is gone, so the flag
// counts for unknown Wayland compositors alone.
TEST(ChooseDesktop, AnUnknownWaylandCompositorGetsSwaybgWhereItIsInstalled)
{
  SDesktopEnv env;
  env.CurrentDesktop = "river";
  env.WaylandDisplay = "wayland-1";
  env.HasSwaybg = true;
  std::string reason;
  EXPECT_STREQ("Wayland (swaybg)", Choose_Desktop(env, &reason)->Name());
  env.CurrentDesktop = "GNOME";
  env.SessionBus = "unix:path=/b";
  EXPECT_STREQ("GNOME", Choose_Desktop(env, &reason)->Name());
  env.CurrentDesktop = "";
  env.WaylandDisplay = "";
  env.Display = ":0";
  EXPECT_STREQ("X11", Choose_Desktop(env, &reason)->Name());
}

TEST(DesktopCommands, NamesAndPathsStayWholeWhateverTheyHold)
{
  // Inside Sway's double quotes a quote and a backslash each get a backslash in front, so the name
  // HDMI 1 "TV" reaches Sway as one argument and the spaces in the path do not split it.
  EXPECT_EQ("output \"HDMI 1 \\\"TV\\\"\" bg \"/home/a b/p\\\\q.png\" fill",
            Sway_Background_Command("HDMI 1 \"TV\"", "/home/a b/p\\q.png"));
  // The address ends up in a string literal of the script. A raw line break would end that literal
  // early, so it must appear as a backslash and an n.
  const std::string script = Kde_Script(1, "file:///x/\"quote\"\n.png");
  EXPECT_NE(script.find("d.screen != 1)"), std::string::npos);
  EXPECT_NE(script.find("writeConfig(\"Image\", \"file:///x/\\\"quote\\\"\\n.png\")"),
            std::string::npos)
      << script;
  // One picture for all screens: no screen is skipped.
  EXPECT_EQ(std::string::npos, Kde_Script(-1, "file:///a.png").find("d.screen"));
  // The connector's name gets the prefix monitor, so DP-1 becomes monitorDP-1.
  EXPECT_EQ("/backdrop/screen0/monitorDP-1/workspace3/last-image", Xfce_Image_Property("DP-1", 3));
}

// One good answer with awkward forms comes first, then answers that must be refused, then the two
// small helpers for quoting and for Sway's replies.
TEST(CompositorJson, OutputsAreReadAndBrokenAnswersRefused)
{
  std::vector<SMonitor> monitors;
  // The first name holds a surrogate pair, and its width is written as 1920.0, which still counts
  // as a whole number. DP-1 has no active member and is taken all the same; the third output says
  // active false and is dropped, which leaves two.
  ASSERT_TRUE(Sway_Outputs_From_Json(
      " [{\"name\": \"HDMI \\u00c4 \\ud83d\\ude00\", \"rect\": {\"x\": -1920, \"y\": 0, \"width\":"
      " 1920.0, \"height\": 1080}, \"active\": true, \"focused\": false, \"modes\": []},"
      " {\"name\": \"DP-1\", \"rect\": {\"x\": 0, \"y\": 0, \"width\": 1280, \"height\": 720},"
      " \"current_mode\": {\"width\": 2560, \"height\": 1440}, \"focused\": true},"
      " {\"name\": \"off\", \"active\": false, \"rect\": {\"x\": 0, \"y\": 0, \"width\": 9,"
      " \"height\": 9}}] ",
      &monitors));
  ASSERT_EQ(2u, monitors.size());
  // The focused output first, at its mode's pixels.
  EXPECT_EQ("DP-1", monitors[0].Name);
  // The rect says 1280, but the current mode says 2560, and the mode wins. The HDMI output has no
  // current mode, so its rect gives the 1920 checked below.
  EXPECT_EQ(2560, monitors[0].Width);
  EXPECT_EQ("HDMI \xc3\x84 \xf0\x9f\x98\x80", monitors[1].Name);
  EXPECT_EQ(-1920, monitors[1].X);
  EXPECT_EQ(1920, monitors[1].Width);
  for (const char* broken : {"", "[", "[1,]", "{\"a\" 1}", "\"open", "[1] 2", "{\"a\":tru}",
                             "\"\\q\"", "\"\\u12\"", "{\"name\": \"x\"}"}) {
    SCOPED_TRACE(broken);
    monitors.clear();
    EXPECT_FALSE(Sway_Outputs_From_Json(broken, &monitors));
    EXPECT_FALSE(Hyprland_Monitors_From_Json(broken, &monitors));
    EXPECT_TRUE(monitors.empty());
  }
  // A reader that called itself for each bracket without a limit could run out of stack here, so
  // deep nesting has to be refused as an ordinary error.
  EXPECT_FALSE(Sway_Outputs_From_Json(std::string(100000, '['), &monitors));
  EXPECT_EQ("\"a\\\"b\\\\c\\n\"", Json_Quote("a\"b\\c\n"));
  std::string error;
  EXPECT_TRUE(Sway_Command_Succeeded("[{\"success\": true}]", &error));
  // Sway's own error text is handed back to the caller.
  EXPECT_FALSE(Sway_Command_Succeeded("[{\"success\": false, \"error\": \"no output\"}]", &error));
  EXPECT_EQ("no output", error);
  // An empty list reports no success, so it counts as failure.
  EXPECT_FALSE(Sway_Command_Succeeded("[]", &error));
}

// Numbers no layout can hold are refused before any arithmetic, so neither a
// conversion nor a place plus a size can overflow.
TEST(CompositorJson, NumbersOutsideAnyLayoutLeaveTheMonitorOut)
{
  // Both columns are JSON source text rather than numbers, so a row can also hold a quoted number,
  // true or null. As an example of the danger, 2147483000 + 1920 is 2147484920, above the largest
  // int, 2147483647.
  const struct {
    const char* X;
    const char* Width;
  } CASES[] = {
      {"1e40", "1920"},
      {"0", "1e40"},
      {"-1e40", "1920"},
      {"2147483000", "1920"},
      {"0", "2147483647"},
      {"0", "-1920"},
      {"0", "0"},
      {"0.5", "1920"},
      {"\"0\"", "1920"},
      {"true", "1920"},
      {"null", "1920"},
      {"9223372036854775807", "1920"},
      {"-9223372036854775808", "1920"},
      {"1e308", "1e308"},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(std::string(c.X) + " + " + c.Width);
    const std::string hyprland = std::string("[{\"name\": \"bad\", \"x\": ") + c.X +
                                 ", \"y\": 0, \"width\": " + c.Width +
                                 ", \"height\": 1080}, {\"name\": \"good\", \"x\": 0, \"y\": 0,"
                                 " \"width\": 800, \"height\": 600}]";
    std::vector<SMonitor> monitors;
    // One bad monitor does not spoil the answer: reading succeeds and the good neighbour remains.
    ASSERT_TRUE(Hyprland_Monitors_From_Json(hyprland, &monitors));
    ASSERT_EQ(1u, monitors.size());
    EXPECT_EQ("good", monitors[0].Name);
    const std::string sway = std::string("[{\"name\": \"bad\", \"rect\": {\"x\": ") + c.X +
                             ", \"y\": 0, \"width\": " + c.Width + ", \"height\": 1080}}]";
    monitors.clear();
    // With its single output left out, Sway's answer still reads as a success with no monitors.
    ASSERT_TRUE(Sway_Outputs_From_Json(sway, &monitors));
    EXPECT_TRUE(monitors.empty());
    const std::string plasma = std::string("[{\"x\": ") + c.X +
                               ", \"y\": 0, \"width\": " + c.Width + ", \"height\": 1080}]";
    // Plasma's list is stricter and is refused whole for one bad entry.
    EXPECT_FALSE(Plasma_Screens_From_Json(plasma, &monitors));
  }
  // The edges of what is taken.
  std::vector<SMonitor> monitors;
  // Both limits are themselves allowed, and the height 1.0 passes as whole where 0.5 in the table
  // above did not.
  ASSERT_TRUE(Hyprland_Monitors_From_Json(
      "[{\"name\": \"edge\", \"x\": -1048576, \"y\": 1048576, \"width\": 65536, \"height\": 1.0}]",
      &monitors));
  ASSERT_EQ(1u, monitors.size());
  EXPECT_EQ(-MAX_LAYOUT_COORDINATE, monitors[0].X);
  EXPECT_EQ(MAX_MONITOR_SIDE, monitors[0].Width);
  // The largest place plus the largest side is 1048576 + 65536 = 1114112, so the far edge of an
  // accepted monitor fits an int with much room.
  EXPECT_LT(MAX_LAYOUT_COORDINATE + MAX_MONITOR_SIDE, INT_MAX / 2);
}

TEST(CompositorJson, PlasmaScreensComeInTheirOrder)
{
  std::vector<SMonitor> screens;
  ASSERT_TRUE(Plasma_Screens_From_Json(
      "[{\"x\":0,\"y\":0,\"width\":320,\"height\":240},{\"x\":320,\"y\":0,\"width\":256,"
      "\"height\":200}]",
      &screens));
  ASSERT_EQ(2u, screens.size());
  // The JSON carries no names, so a screen is named by its position in the list, counted from 0.
  EXPECT_EQ("screen 0", screens[0].Name);
  EXPECT_EQ(320, screens[1].X);
  EXPECT_EQ(200, screens[1].Height);
  // A script error comes back as plain text instead of JSON and must not pass for an empty list of
  // screens.
  EXPECT_FALSE(Plasma_Screens_From_Json("js: ReferenceError", &screens));
}

// Two answers are joined here: Plasma's list gives places and sizes, and the kscreen output at
// exactly the same place gives the scale. Screen 1 at 480,0 with scale 2 goes from 150 x 240 to
// 300 x 480. An output at 481,0 matches nothing, and a disabled one or an unusable scale leaves
// the size as it was.
TEST(CompositorJson, PlasmaScreensTakeTheirOutputsScale)
{
  const std::string screens_json =
      "[{\"x\":0,\"y\":0,\"width\":480,\"height\":300},"
      "{\"x\":480,\"y\":0,\"width\":150,\"height\":240}]";
  // The scale is pasted in as JSON text, which lets one case pass a quoted "2" and so a string
  // instead of a number.
  const auto output = [](const char* pos, const char* scale, const char* enabled) {
    return std::string("{\"enabled\": ") + enabled + ", \"pos\": " + pos + ", \"scale\": " + scale +
           "}";
  };
  const struct {
    const char* What;
    std::string Kscreen;
    int Width0, Height0, Width1, Height1;
  } CASES[] = {
      {"scale 2 on screen 1",
       "{\"outputs\": [" + output("{\"x\":0,\"y\":0}", "1", "true") + ", " +
           output("{\"x\":480,\"y\":0}", "2", "true") + "]}",
       480, 300, 300, 480},
      {"scale 1.5 on screen 0",
       "{\"outputs\": [" + output("{\"x\":0,\"y\":0}", "1.5", "true") + "]}", 720, 450, 150, 240},
      {"a disabled output at the place",
       "{\"outputs\": [" + output("{\"x\":480,\"y\":0}", "2", "false") + "]}", 480, 300, 150, 240},
      {"no output at the place",
       "{\"outputs\": [" + output("{\"x\":481,\"y\":0}", "2", "true") + "]}", 480, 300, 150, 240},
      {"a scale out of range",
       "{\"outputs\": [" + output("{\"x\":480,\"y\":0}", "40", "true") + "]}", 480, 300, 150, 240},
      {"a scale that is text",
       "{\"outputs\": [" + output("{\"x\":480,\"y\":0}", "\"2\"", "true") + "]}", 480, 300, 150,
       240},
      {"no JSON", "kscreen-doctor: no backend", 480, 300, 150, 240},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.What);
    std::vector<SMonitor> screens;
    // Scaling changes the list in place, so it is read afresh for each case.
    ASSERT_TRUE(Plasma_Screens_From_Json(screens_json, &screens));
    Plasma_Screens_At_Output_Scale(c.Kscreen, &screens);
    ASSERT_EQ(2u, screens.size());
    EXPECT_EQ(c.Width0, screens[0].Width);
    EXPECT_EQ(c.Height0, screens[0].Height);
    EXPECT_EQ(c.Width1, screens[1].Width);
    EXPECT_EQ(c.Height1, screens[1].Height);
    // Sizes are scaled but places are not: screen 1 stays at 480 even when screen 0 grows to 720
    // wide.
    EXPECT_EQ(480, screens[1].X);
  }
}

TEST(Schedule, EachWordGivesItsTimerAndCrontabLine)
{
  // The last row differs in kind: the timer starts again 2 seconds after a run has ended, while
  // cron has no step finer than a minute and gets a line for each minute.
  const struct {
    const char* Word;
    const char* TimerLine;
    const char* Cron;
  } CASES[] = {
      {"15min", "OnCalendar=*:0/15\nPersistent=true\n", "*/15 * * * * "},
      {"30min", "OnCalendar=*:0/30\nPersistent=true\n", "*/30 * * * * "},
      {"hourly", "OnCalendar=hourly\nPersistent=true\n", "0 * * * * "},
      {"daily", "OnCalendar=daily\nPersistent=true\n", "0 0 * * * "},
      {"continuous", "OnUnitInactiveSec=2s\n", "* * * * * "},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.Word);
    SScheduleChoice choice;
    ASSERT_TRUE(Parse_Schedule_Word(c.Word, &choice));
    // The word must survive the way into a choice and back.
    EXPECT_STREQ(c.Word, Schedule_Word(choice));
    const std::string timer = Timer_Unit_Text(choice);
    EXPECT_NE(timer.find(c.TimerLine), std::string::npos) << timer;
    EXPECT_NE(timer.find("Unit=skyloom.service\n"), std::string::npos);
    // A find result of 0 means the line begins with the schedule, where cron expects it.
    EXPECT_EQ(0u, Crontab_Line(choice, "/usr/bin/skyloom", {}).find(c.Cron));
  }
  SScheduleChoice never;
  // The word never is valid but yields no crontab line at all, whereas an unknown word such as
  // weekly is refused.
  ASSERT_TRUE(Parse_Schedule_Word("never", &never));
  EXPECT_EQ("", Crontab_Line(never, "/usr/bin/skyloom", {}));
  EXPECT_FALSE(Parse_Schedule_Word("weekly", &never));
  // Out-of-range stored values mean never, as in the tray program.
  EXPECT_STREQ("never", Schedule_Word({9, false}));
}

TEST(Schedule, PathsWithSpacesQuotesAndPercentSignsStayOneWord)
{
  SScheduleChoice hourly = {2, false};
  // A single quote cannot stand inside single quotes, so the text is closed, an escaped quote
  // added and the text opened again: '\''. The percent sign gets a backslash because cron takes a
  // bare one for a line end. DISPLAY= stays outside the quotes, or the shell would not see an
  // assignment.
  EXPECT_EQ("0 * * * * DISPLAY=':0' '/opt/my '\\''sky'\\''\\%/skyloom' change --scheduled",
            Crontab_Line(hourly, "/opt/my 'sky'%/skyloom", {"DISPLAY=:0"}));
  // In the program's name systemd expands specifiers but no variables.
  EXPECT_NE(Service_Unit_Text("/opt/a b%$/skyloom")
                .find("ExecStart=\"/opt/a b%%$/skyloom\" change --scheduled\n"),
            std::string::npos);
}

TEST(CropPicture, AMonitorGetsItsPartAndBlackBeyondThePicture)
{
  // 3 x 2 picture, bottom-up rows, each pixel's blue byte its number.
  SLinuxPicture picture;
  picture.Width = 3;
  picture.Height = 2;
  const int stride = Picture_Stride(3);
  picture.Rows.assign(size_t(stride) * 2, 0);
  for (int y = 0; y < 2; y++) {
    for (int x = 0; x < 3; x++) {
      // Seen from the top, the picture is 1 2 3 over 4 5 6. Row y lies at index 1 - y in memory,
      // so the pixel at 1,1 has number 1 + 3 + 1 = 5 and sits in the first stored row.
      picture.Rows[size_t(1 - y) * stride + 3 * x] = static_cast<unsigned char>(1 + y * 3 + x);
    }
  }
  // The monitor starts at 1,1 and is as large as the picture, so it overlaps just the pixels 5 and
  // 6.
  SMonitor place;
  place.X = 1;
  place.Y = 1;
  place.Width = 3;
  place.Height = 2;
  const SLinuxPicture part = Crop_Picture(picture, place);
  ASSERT_EQ(3, part.Width);
  ASSERT_EQ(2, part.Height);
  const int part_stride = Picture_Stride(3);
  // Reads the part with the same upside-down row order as the source.
  auto blue = [&](int x, int y) { return part.Rows[size_t(1 - y) * part_stride + 3 * x]; };
  EXPECT_EQ(5, blue(0, 0));
  EXPECT_EQ(6, blue(1, 0));
  // This place would be picture column 3, past the right edge; the next check is picture row 2,
  // past the bottom.
  EXPECT_EQ(0, blue(2, 0));
  EXPECT_EQ(0, blue(0, 1));
}

}  // namespace
