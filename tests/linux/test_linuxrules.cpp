// The Linux program's pure rules: which desktop it sets, what it sends each
// desktop (quoting of names and paths), the JSON it reads from compositors,
// the schedule's units and crontab line, the Pictures folder, a monitor's part
// of a spanned picture.

#include <gtest/gtest.h>

#include "dbusdesktops.h"
#include "desktop.h"
#include "ipcdesktops.h"
#include "jsonvalue.h"
#include "renderadapter.h"
#include "scheduleunits.h"
#include "xdgpaths.h"

namespace {

TEST(ChooseDesktop, TheSessionDecidesWhichDesktopIsSetOrWhyNone)
{
  const struct {
    const char* Current;
    const char* Wayland;
    const char* Display;
    const char* Sway;
    const char* Hypr;
    const char* Bus;
    EDesktop Expected;
    const char* Reason;  // part of the reason for NONE
  } CASES[] = {
      {"ubuntu:GNOME", "wayland-0", "", "", "", "unix:path=/b", EDesktop::GNOME, ""},
      {"Budgie:GNOME", "", ":0", "", "", "unix:path=/b", EDesktop::GNOME, ""},
      {"Unity", "", ":0", "", "", "unix:path=/b", EDesktop::GNOME, ""},
      {"X-Cinnamon", "", ":0", "", "", "unix:path=/b", EDesktop::CINNAMON, ""},
      {"MATE", "", ":0", "", "", "unix:path=/b", EDesktop::MATE, ""},
      {"KDE", "wayland-0", "", "", "", "unix:path=/b", EDesktop::KDE, ""},
      {"XFCE", "", ":0", "", "", "unix:path=/b", EDesktop::XFCE, ""},
      {"GNOME", "", ":0", "", "", "", EDesktop::NONE, "no D-Bus session"},
      {"sway", "wayland-1", "", "/run/sway.sock", "", "", EDesktop::SWAY, ""},
      {"", "wayland-1", "", "/run/sway.sock", "", "", EDesktop::SWAY, ""},
      {"sway", "wayland-1", "", "", "", "", EDesktop::NONE, "SWAYSOCK"},
      {"Hyprland", "wayland-1", "", "", "abc", "", EDesktop::HYPRLAND, ""},
      {"Hyprland", "wayland-1", "", "", "", "", EDesktop::NONE, "HYPRLAND_INSTANCE_SIGNATURE"},
      {"", "", ":0", "", "", "", EDesktop::X11, ""},
      {"i3", "", ":1", "", "", "unix:path=/b", EDesktop::X11, ""},
      {"river", "wayland-1", "", "", "", "unix:path=/b", EDesktop::PORTAL, ""},
      {"river", "wayland-1", "", "", "", "", EDesktop::NONE, "portal"},
      {"", "", "", "", "", "unix:path=/b", EDesktop::NONE, "no display"},
      {"", "", "", "", "", "", EDesktop::NONE, "no display"},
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
    EXPECT_EQ(c.Expected, Choose_Desktop(env, &reason));
    if (c.Expected == EDesktop::NONE) {
      EXPECT_NE(reason.find(c.Reason), std::string::npos) << reason;
      EXPECT_EQ(reason.find('\n'), std::string::npos);
    }
  }
}

TEST(ChooseDesktop, AnUnknownWaylandCompositorGetsSwaybgWhereItIsInstalled)
{
  SDesktopEnv env;
  env.CurrentDesktop = "river";
  env.WaylandDisplay = "wayland-1";
  env.HasSwaybg = true;
  std::string reason;
  EXPECT_EQ(EDesktop::WLROOTS, Choose_Desktop(env, &reason));
  env.CurrentDesktop = "GNOME";
  env.SessionBus = "unix:path=/b";
  EXPECT_EQ(EDesktop::GNOME, Choose_Desktop(env, &reason));
  env.CurrentDesktop = "";
  env.WaylandDisplay = "";
  env.Display = ":0";
  EXPECT_EQ(EDesktop::X11, Choose_Desktop(env, &reason));
}

TEST(DesktopCommands, NamesAndPathsStayWholeWhateverTheyHold)
{
  EXPECT_EQ("output \"HDMI 1 \\\"TV\\\"\" bg \"/home/a b/p\\\\q.png\" fill",
            Sway_Background_Command("HDMI 1 \"TV\"", "/home/a b/p\\q.png"));
  const std::string script = Kde_Script(1, "file:///x/\"quote\"\n.png");
  EXPECT_NE(script.find("d.screen != 1)"), std::string::npos);
  EXPECT_NE(script.find("writeConfig(\"Image\", \"file:///x/\\\"quote\\\"\\u000a.png\")"),
            std::string::npos)
      << script;
  EXPECT_EQ("/backdrop/screen0/monitorDP-1/workspace3/last-image", Xfce_Image_Property("DP-1", 3));
}

TEST(Json, CompositorAnswersAreReadAndBrokenOnesRefused)
{
  SJson value;
  ASSERT_TRUE(Parse_Json(
      " [{\"name\": \"HDMI \\u00c4 \\ud83d\\ude00\", \"rect\": {\"x\": -1920, \"width\": 1920.0},"
      " \"active\": true, \"focused\": false, \"modes\": [], \"x\": null}] ",
      &value));
  ASSERT_EQ(1u, value.Items.size());
  const SJson& output = value.Items[0];
  EXPECT_EQ("HDMI \xc3\x84 \xf0\x9f\x98\x80", output["name"].String);
  EXPECT_EQ(-1920, output["rect"]["x"].Int());
  EXPECT_EQ(1920, output["rect"]["width"].Int());
  EXPECT_TRUE(output["active"].Bool);
  EXPECT_FALSE(output["focused"].Bool);
  EXPECT_EQ(SJson::NUL, output["missing"]["deeper"].Type);
  for (const char* broken :
       {"", "[", "[1,]", "{\"a\" 1}", "\"open", "[1] 2", "{\"a\":tru}", "\"\\q\"", "\"\\u12\""}) {
    SCOPED_TRACE(broken);
    EXPECT_FALSE(Parse_Json(broken, &value));
  }
  EXPECT_FALSE(Parse_Json(std::string(100000, '['), &value));
  EXPECT_EQ("\"a\\\"b\\\\c\\u000a\"", Json_Quote("a\"b\\c\n"));
}

TEST(Schedule, EachWordGivesItsTimerAndCrontabLine)
{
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
    EXPECT_STREQ(c.Word, Schedule_Word(choice));
    const std::string timer = Timer_Unit_Text(choice);
    EXPECT_NE(timer.find(c.TimerLine), std::string::npos) << timer;
    EXPECT_NE(timer.find("Unit=skyloom.service\n"), std::string::npos);
    EXPECT_EQ(0u, Crontab_Line(choice, "/usr/bin/skyloom", {}).find(c.Cron));
  }
  SScheduleChoice never;
  ASSERT_TRUE(Parse_Schedule_Word("never", &never));
  EXPECT_EQ("", Crontab_Line(never, "/usr/bin/skyloom", {}));
  EXPECT_FALSE(Parse_Schedule_Word("weekly", &never));
  // Out-of-range stored values mean never, as in the tray program.
  EXPECT_STREQ("never", Schedule_Word({9, false}));
}

TEST(Schedule, PathsWithSpacesQuotesAndPercentSignsStayOneWord)
{
  SScheduleChoice hourly = {2, false};
  EXPECT_EQ("0 * * * * DISPLAY=':0' '/opt/my '\\''sky'\\''\\%/skyloom' change --scheduled",
            Crontab_Line(hourly, "/opt/my 'sky'%/skyloom", {"DISPLAY=:0"}));
  // In the program's name systemd expands specifiers but no variables.
  EXPECT_NE(Service_Unit_Text("/opt/a b%$/skyloom")
                .find("ExecStart=\"/opt/a b%%$/skyloom\" change --scheduled\n"),
            std::string::npos);
}

TEST(XdgPaths, ThePicturesFolderIsTheOneUserDirsNames)
{
  const std::string text =
      "# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder \xc3\x96\"\n";
  EXPECT_EQ("/home/u/Bilder \xc3\x96", User_Dir_From_Text(text, "XDG_PICTURES_DIR", "/home/u"));
  EXPECT_EQ("/data/pics",
            User_Dir_From_Text("XDG_PICTURES_DIR=\"/data/pics\"\n", "XDG_PICTURES_DIR", "/h"));
  EXPECT_EQ("", User_Dir_From_Text("XDG_PICTURES_DIR=relative\n", "XDG_PICTURES_DIR", "/h"));
  EXPECT_EQ("", User_Dir_From_Text("XDG_PICTURES_DIR=\"pics\"\n", "XDG_PICTURES_DIR", "/h"));
  EXPECT_EQ("", User_Dir_From_Text(text, "XDG_MUSIC_DIR", "/h"));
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
      picture.Rows[size_t(1 - y) * stride + 3 * x] = static_cast<unsigned char>(1 + y * 3 + x);
    }
  }
  SMonitor place;
  place.X = 1;
  place.Y = 1;
  place.Width = 3;
  place.Height = 2;
  const SLinuxPicture part = Crop_Picture(picture, place);
  ASSERT_EQ(3, part.Width);
  ASSERT_EQ(2, part.Height);
  const int part_stride = Picture_Stride(3);
  auto blue = [&](int x, int y) { return part.Rows[size_t(1 - y) * part_stride + 3 * x]; };
  EXPECT_EQ(5, blue(0, 0));
  EXPECT_EQ(6, blue(1, 0));
  EXPECT_EQ(0, blue(2, 0));
  EXPECT_EQ(0, blue(0, 1));
}

}  // namespace
