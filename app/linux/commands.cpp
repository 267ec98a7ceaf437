/*
 * Runs one skyloom command per process: Run_Skyloom loads settings.ini, picks the handler by
 * argv[1] and returns its exit code. Commands that set a picture share one path: find the desktop
 * and its monitors, take the change lock, render a picture or load a saved one, write its PNG
 * files, hand them to the desktop, then record the name as shown. That recorded name ties the
 * commands together, since previous, code and keep start from it. The lock must be held before the
 * wallpaper folder is touched, because files of earlier pictures are deleted there.
 */
#include "commands.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gio/gio.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "desktop.h"
#include "exitcodes.h"
#include "historycommands.h"
#include "historyname.h"
#include "linuxhistory.h"
#include "renderadapter.h"
#include "renderoptions.h"
#include "runtool.h"
#include "scheduleunits.h"
#include "settings.h"
#include "settingsfile.h"
#include "terminaltext.h"
#include "wholefile.h"
#include "xdgpaths.h"

#ifndef SKYLOOM_VERSION
// Only the fallback that --version prints when the build does not define SKYLOOM_VERSION itself.
#define SKYLOOM_VERSION "dev"
#endif

namespace {

// How long CChangeLock::Take keeps trying: five minutes at one try per 100 ms, so about 3000
// tries.
const int LOCK_WAIT_SECONDS = 300;
// The limit handed to every Run_Tool call here. Schedule makes several such calls in a row, so its
// longest wait is a multiple of this.
const int TOOL_TIMEOUT_MS = 20000;

// Goes to stdout when help is asked for, and to stderr with EXIT_USAGE when the command is missing
// or unknown. The exit codes named at the end are a promise to scripts, so they must agree with
// the EXIT_ constants.
const char* const USAGE =
    "usage: skyloom COMMAND [OPTIONS]\n"
    "A new deep-space wallpaper for the running desktop.\n\n"
    "commands:\n"
    "  change          render a new scene per monitor and set it as the wallpaper\n"
    "  previous        set the picture before the current one from History\n"
    "  keep            copy the current picture into Pictures/Skyloom\n"
    "  open-kept       open the folder of kept pictures\n"
    "  code [CODE]     print the scene code of the picture shown, or set the scene of CODE\n"
    "  history         list the History pictures, newest first (--json for scripts)\n"
    "  set N|FILE      set History picture N (1 the newest) or a picture file of Skyloom's\n"
    "  delete N        move History picture N to the trash\n"
    "  schedule WHEN   change by itself: 15min, 30min, hourly, daily, never, continuous\n"
    "  status          the desktop, monitors, schedule, last change and files\n\n"
    "'skyloom COMMAND --help' tells more. Exit codes: 0 done, 1 failed, 2 wrong use.\n";

const char* const CHANGE_USAGE =
    "usage: skyloom change [--seed N] [--hour H] [--size WxH] [scene options]\n"
    "Renders one scene per monitor at that monitor's size (one picture at the\n"
    "largest monitor's size where the layout cannot be known), sets it as the\n"
    "wallpaper and records it in History.\n\n"
    "  --seed N               the scene's random seed (0 to 4294967295)\n"
    "  --hour H               make the scene as at local hour H (0 to 23)\n"
    "  --size WxH             one picture of this size for every monitor\n"
    "  --suns F, --stars F, --nebulae F   how many, 0 to 1\n"
    "  --sun-scheme N, --nebula-scheme N  0 chosen colour, 1 random, 2 mixture\n"
    "  --sun-color RRGGBB, --nebula-color RRGGBB\n"
    "  --flares on|off, --dark-patches on|off\n"
    "  --style classic|deep|telescope   the look\n"
    "  --galaxies F           galaxies of the deep field and the telescope, 0 to 1\n"
    "  --code CODE            the scene of a scene code, for every monitor (with no\n"
    "                         other scene option)\n"
    "  --scheduled            as the timer runs it: nothing while the session is locked\n"
    "Scene options apply to this change only; settings.ini keeps the defaults.\n";

const char* const PREVIOUS_USAGE =
    "usage: skyloom previous\n"
    "Sets the History picture made before the one on the desktop.\n";
const char* const KEEP_USAGE =
    "usage: skyloom keep\n"
    "Copies the picture on the desktop into the Skyloom folder of your Pictures folder.\n";
const char* const OPEN_KEPT_USAGE =
    "usage: skyloom open-kept\n"
    "Opens the folder of kept pictures in the file manager.\n";
const char* const SCHEDULE_USAGE =
    "usage: skyloom schedule 15min|30min|hourly|daily|never|continuous\n"
    "Writes and starts the systemd user timer and service that change the\n"
    "wallpaper (a change missed while asleep comes at wake-up); without a user\n"
    "systemd it prints the crontab line to add instead.\n";
const char* const CODE_USAGE =
    "usage: skyloom code [CODE]\n"
    "Without CODE prints the scene code of the picture on the desktop; with CODE\n"
    "renders that scene for every monitor, sets it and records it in History, as\n"
    "'skyloom change --code CODE' does.\n";
const char* const STATUS_USAGE =
    "usage: skyloom status\n"
    "Prints the desktop found, its monitors, the schedule, the last change and\n"
    "where the files live.\n";

// The scan starts at 2 because argv[1] is the command itself. Handlers ask this before they check
// their arguments, so 'skyloom keep x --help' prints the help instead of complaining about x.
bool Wants_Help(int argc, char** argv)
{
  for (int i = 2; i < argc; i++) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      return true;
    }
  }
  return false;
}

// Hands back the exit code, so a handler can report and leave in one return statement. The message
// comes without a line end; the usage text brings its own.
int Usage_Error(const std::string& message, const char* usage)
{
  std::fprintf(stderr, "skyloom: %s\n%s", message.c_str(), usage);
  return EXIT_USAGE;
}

// The counterpart of Usage_Error for a command that was well formed but could not be done: no
// usage text, and EXIT_FAILED. The signatures of both must stay as they are because HISTORY_HOOKS
// passes them on.
int Failed(const std::string& reason)
{
  std::fprintf(stderr, "skyloom: %s\n", reason.c_str());
  return EXIT_FAILED;
}

// Asks the kernel for the running program's path, since argv[0] may be a bare name and Schedule
// needs a path that works from a timer or a crontab. readlink does not end the text with a zero,
// so one byte is held back for it. If the link cannot be read, the bare name is left to be looked
// up.
std::string Program_Path()
{
  char path[4096];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
  if (length <= 0) {
    return "skyloom";
  }
  path[length] = '\0';
  return path;
}

// One change at a time: a second one waits for the first, then goes on.
class CChangeLock {
public:
  // Tries the lock without blocking, so the wait can have a time limit and a message. Only the
  // lock on the open file counts: the file's content is never used, and the file stays behind
  // afterwards. On false, problem holds the reason and the destructor closes whatever was opened.
  bool Take(std::string* problem)
  {
    if (!Make_Dirs(Data_Dir())) {
      *problem = "cannot make " + Data_Dir() + ": " + std::strerror(errno);
      return false;
    }
    const std::string path = Data_Dir() + "/change.lock";
    // A link planted at the name is refused, not followed.
    Fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (Fd < 0) {
      *problem = "cannot open " + path + ": " + std::strerror(errno);
      return false;
    }
    // The steady clock keeps the limit right when the system time is set during the wait.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::seconds(LOCK_WAIT_SECONDS);
    bool told = false;
    while (flock(Fd, LOCK_EX | LOCK_NB) != 0) {
      // EWOULDBLOCK means that another process holds the lock, and EINTR that a signal broke in;
      // both are worth another try. Any other error would come back on each try, so it ends the
      // wait at once.
      if (errno != EWOULDBLOCK && errno != EINTR) {
        *problem = "cannot lock " + path + ": " + std::strerror(errno);
        return false;
      }
      if (std::chrono::steady_clock::now() > deadline) {
        *problem = "another change is still running; this one ends without changing anything";
        return false;
      }
      if (!told) {
        std::fprintf(stderr, "skyloom: waiting for another change to end\n");
        told = true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return true;
  }
  // Closing the descriptor releases the lock. The kernel does the same when the process is killed,
  // so a dead change blocks nobody, and O_CLOEXEC keeps started programs from holding the lock on
  // after this one ends.
  ~CChangeLock()
  {
    if (Fd >= 0) {
      close(Fd);
    }
  }

private:
  // Stays -1 until open succeeds, which tells the destructor that there is nothing to close.
  int Fd = -1;
};

// False while settings.ini is there but cannot be read: its values are unknown.
bool Settings_Trusted = true;

// Cuts at the last dot only: "a.b.png" gives "a.b", and a name without a dot comes back whole.
std::string Stem_Of(const std::string& name)
{
  const size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

// The History name a wallpaper file is named after: the name itself, or
// "<stem>-monitor<N>.png" of a monitor's part; empty for any other name.
std::string Wallpaper_Picture_Name(const std::string& name)
{
  SHistoryName parsed;
  if (Parse_History_Name(name, &parsed)) {
    return name;
  }
  const size_t monitor = name.rfind("-monitor");
  const std::string suffix = ".png";
  // The 8 is the length of "-monitor". The size test demands at least one character between it and
  // ".png": "X-monitor12.png" has 15 characters and the marker starts at 1, so 15 > 1 + 8 + 4
  // holds and the number below is the 2 characters "12". Without the test the subtraction in
  // substr could wrap around.
  if (monitor == std::string::npos || name.size() <= monitor + 8 + suffix.size() ||
      name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
    return std::string();
  }
  const std::string number = name.substr(monitor + 8, name.size() - suffix.size() - monitor - 8);
  // Install_Picture numbers monitors from 1 without leading zeros, so "0" and "01" are not our
  // names. The size test above ensures that number[0] exists.
  if (number.size() > 3 || number.find_first_not_of("0123456789") != std::string::npos ||
      number[0] == '0') {
    return std::string();
  }
  const std::string picture = name.substr(0, monitor) + suffix;
  // The rebuilt name must itself be a History name. A user's file that merely ends in
  // "-monitor1.png" therefore gives an empty result and is not taken for ours.
  return Parse_History_Name(picture, &parsed) ? picture : std::string();
}

// Removes the wallpaper files of pictures other than keep_name's: the one on
// the desktop stays until the new one is set. Only our own names go; whatever
// else the folder holds is the user's.
void Remove_Other_Wallpapers(const std::string& keep_name)
{
  for (const std::string& name : List_History(Wallpaper_Dir())) {
    const std::string picture = Wallpaper_Picture_Name(name);
    // The parts of one picture all map to the same name, so they are kept or removed together. An
    // empty keep_name, when nothing is recorded as shown, matches no picture and lets all of ours
    // go.
    if (!picture.empty() && picture != keep_name) {
      Remove_Own_File(Wallpaper_Dir(), name);
    }
  }
}

// What a killed change left: the temporary files of our pictures and of the
// shown name. Runs under the change lock, so no other change writes them.
void Remove_Change_Leftovers()
{
  // Accepts the same names that Remove_Other_Wallpapers treats as ours, per-monitor parts
  // included, so both cleanups agree on what may be deleted.
  const auto picture = [](const std::string& target) {
    return !Wallpaper_Picture_Name(target).empty();
  };
  Remove_Leftover_Temporaries(History_Dir(), picture);
  Remove_Leftover_Temporaries(Wallpaper_Dir(), picture);
  Remove_Leftover_Temporaries(Data_Dir(),
                              [](const std::string& target) { return target == "shown"; });
  Remove_Leftover_Temporaries(Config_Home() + "/skyloom",
                              [](const std::string& target) { return target == "settings.ini"; });
}

// Writes the picture's files for the desktop and sets them. picture_name is
// the History name the files are named after.
bool Install_Picture(CDesktop& desktop, const SLinuxPicture& picture,
                     const std::vector<SMonitor>& monitors, const std::string& picture_name,
                     std::string* whole_file, std::string* problem)
{
  if (!Make_Dirs(Wallpaper_Dir())) {
    *problem = "cannot make " + Wallpaper_Dir() + ": " + std::strerror(errno);
    return false;
  }
  // The recorded name still belongs to the picture on the desktop, whose files must outlive this
  // call in case it fails. The folder may thus hold two pictures for a while. Files of a failed
  // attempt never become the shown name, so the next install removes them.
  const std::string shown = Read_Shown_Name();
  Remove_Other_Wallpapers(shown);
  // Holds a pointer to the caller's picture, not a copy, so the set must not outlive this call.
  SWallpaperSet set;
  set.Picture = &picture;
  set.WholeFile = Wallpaper_Dir() + "/" + picture_name;
  // Cleared so that a failure without a system error reads "failed" rather than naming some older,
  // unrelated error.
  errno = 0;
  if (!Write_Picture_Png(set.WholeFile, picture)) {
    *problem =
        "cannot write " + set.WholeFile + ": " + (errno != 0 ? std::strerror(errno) : "failed");
    return false;
  }
  set.Monitors = monitors;
  if (desktop.Wants_Monitor_Files()) {
    for (size_t i = 0; i < monitors.size(); i++) {
      // A picture that does not span the layout is used whole on each monitor. The file is pushed
      // once per monitor, so that MonitorFiles stays in step with Monitors, entry by entry.
      if (!picture.Spanned) {
        set.MonitorFiles.push_back(set.WholeFile);
        continue;
      }
      // Monitor positions are layout coordinates, while the picture's pixels start at 0. With an
      // origin of -1920, the monitor at X -1920 is cut from pixel column 0 and the one at X 0 from
      // column 1920.
      SMonitor place = monitors[i];
      place.X -= picture.OriginX;
      place.Y -= picture.OriginY;
      const std::string file = Wallpaper_Dir() + "/" + Stem_Of(picture_name) + "-monitor" +
                               std::to_string(i + 1) + ".png";
      if (!Write_Picture_Png(file, Crop_Picture(picture, place))) {
        *problem = "cannot write " + file + ": " + std::strerror(errno);
        return false;
      }
      set.MonitorFiles.push_back(file);
    }
  }
  std::vector<std::string> notes;
  // The previous wallpaper is ended only once the new one is set; after a failed Set it is left
  // alone. Notes are printed in both cases, while whole_file is filled in only on success.
  const bool good = desktop.Set(set, problem, &notes);
  if (good) {
    desktop.End_Previous(&notes);
  }
  for (const std::string& note : notes) {
    std::fprintf(stderr, "skyloom: %s\n", note.c_str());
  }
  if (good) {
    *whole_file = set.WholeFile;
  }
  return good;
}

// Strict comparisons, so monitors that only touch do not overlap: with one 1920 wide at X 0 and
// its neighbour at X 1920, 1920 < 1920 is false.
bool Overlap(const SMonitor& a, const SMonitor& b)
{
  return a.X < b.X + b.Width && b.X < a.X + a.Width && a.Y < b.Y + b.Height && b.Y < a.Y + a.Height;
}

// Compositors place scaled outputs in logical units while the scenes are
// rendered at each output's pixels, so the pixel rectangles may overlap. A
// desktop that takes one file per monitor only needs each scene at its size:
// such monitors are put side by side instead.
void Separate_Overlapping(std::vector<SMonitor>* monitors)
{
  // Take a 3840 pixel wide output at X 0 with scale 2: its neighbour sits at logical X 1920,
  // inside the first one's pixels. Two equal rectangles are mirrors meant to show the same part,
  // so such a pair alone does not count as overlapping.
  bool overlapping = false;
  for (size_t i = 0; i < monitors->size(); i++) {
    for (size_t j = i + 1; j < monitors->size(); j++) {
      const SMonitor& a = (*monitors)[i];
      const SMonitor& b = (*monitors)[j];
      const bool mirrored = a.X == b.X && a.Y == b.Y && a.Width == b.Width && a.Height == b.Height;
      overlapping = overlapping || (!mirrored && Overlap(a, b));
    }
  }
  if (!overlapping) {
    return;
  }
  // The row follows the order of the list, not the real places, and includes mirrored monitors. In
  // the example above the neighbour moves from X 1920 to X 3840.
  int x = 0;
  for (SMonitor& monitor : *monitors) {
    monitor.X = x;
    monitor.Y = 0;
    x += monitor.Width;
  }
}

// Fills in the desktop first, because only it knows its monitors and whether it takes one file per
// monitor. For a desktop that takes a single file the layout is left as reported, since there the
// positions decide what each monitor shows. On false, problem tells why.
bool Find_Desktop_And_Monitors(std::unique_ptr<CDesktop>* desktop, std::vector<SMonitor>* monitors,
                               std::string* problem)
{
  *desktop = Choose_Desktop(Read_Desktop_Env(), problem);
  if (*desktop == nullptr) {
    return false;
  }
  std::string reason;
  if (!(*desktop)->Monitors(monitors, &reason)) {
    *problem = std::string((*desktop)->Name()) + ": " + reason;
    return false;
  }
  if ((*desktop)->Wants_Monitor_Files()) {
    Separate_Overlapping(monitors);
  }
  return true;
}

// Called after the wallpaper is set, so a failure to store the time becomes a note and does not
// undo or fail the change. The seconds have at most ten digits, 4294967295, which fit the 16
// bytes.
void Record_Change_Time()
{
  const uint32_t now = static_cast<uint32_t>(std::time(nullptr));
  char text[16];
  std::snprintf(text, sizeof(text), "%u", now);
  std::vector<std::string> notes;
  std::string problem;
  if (Make_Dirs(Config_Home() + "/skyloom") &&
      !Update_Settings_File(Settings_Path(), {{"LastChangeTime", text}}, &notes, &problem)) {
    notes.push_back("the time of the change is not recorded: " + problem);
  }
  for (const std::string& note : notes) {
    std::fprintf(stderr, "skyloom: %s\n", note.c_str());
  }
}

// The session is locked, as logind tells (nothing known counts as unlocked).
bool Session_Locked()
{
  // Without a system bus, or without an answer within 2000 ms, the result is false, so a system
  // that has no logind still gets its scheduled changes. The path ending in "auto" lets logind
  // find the caller's session.
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SYSTEM, nullptr, nullptr);
  if (bus == nullptr) {
    return false;
  }
  GVariant* reply = g_dbus_connection_call_sync(
      bus, "org.freedesktop.login1", "/org/freedesktop/login1/session/auto",
      "org.freedesktop.DBus.Properties", "Get",
      g_variant_new("(ss)", "org.freedesktop.login1.Session", "LockedHint"), G_VARIANT_TYPE("(v)"),
      G_DBUS_CALL_FLAGS_NONE, 2000, nullptr, nullptr);
  bool locked = false;
  if (reply != nullptr) {
    GVariant* value = nullptr;
    // A property arrives as a variant inside the reply tuple. Unpacking it gives a reference of
    // its own, which is why both value and reply are released. The type is checked before the
    // boolean is read, since g_variant_get_boolean accepts nothing else.
    g_variant_get(reply, "(v)", &value);
    locked = g_variant_is_of_type(value, G_VARIANT_TYPE_BOOLEAN) && g_variant_get_boolean(value);
    g_variant_unref(value);
    g_variant_unref(reply);
  }
  g_object_unref(bus);
  return locked;
}

// Options, session, desktop and renderer are checked before the change lock is taken, so a call
// that cannot work ends at once instead of waiting behind another change. Once the lock is held
// the order is render, install, record as shown, save to History. A render that fails therefore
// leaves the desktop and the files as they were.
int Change(int argc, char** argv)
{
  if (Wants_Help(argc, argv)) {
    std::fputs(CHANGE_USAGE, stdout);
    return EXIT_DONE;
  }
  // The renderer's own option parser reads the scene options; the options that
  // name its output files have no place here.
  std::vector<char*> render_args = {argv[0]};
  bool scheduled = false;
  bool sized = false;
  for (int i = 2; i < argc; i++) {
    const std::string arg = argv[i];
    // Cut at '=', so that "--out=x" and "--out x" are both refused below. An argument without '='
    // is taken whole.
    const std::string name = arg.substr(0, arg.find('='));
    if (arg == "--scheduled") {
      scheduled = true;
      continue;
    }
    if (name == "--out" || name == "--count" || name == "--version" || name == "--quiet" ||
        name == "--layout" || name == "--print-code") {
      return Usage_Error(name + " is no option of change", CHANGE_USAGE);
    }
    // Remembers that a size was asked for, since the parsed width and height do not tell a given
    // value from a default. Only then does the request force them; otherwise the monitors' sizes
    // decide.
    sized = sized || name == "--size" || name == "--width" || name == "--height";
    render_args.push_back(argv[i]);
  }
  // Ends the array with a null pointer as a real argv does. The count passed below leaves it out:
  // the program name and two options make 4 entries with the null, and 4 - 1 = 3 are passed.
  render_args.push_back(nullptr);
  SRenderOptions options;
  std::string error;
  if (!Parse_Render_Options(static_cast<int>(render_args.size()) - 1, render_args.data(), &options,
                            &error)) {
    return Usage_Error(error, CHANGE_USAGE);
  }
  // Only a scheduled run asks; a user who types the command gets the change in any case. It counts
  // as done, so the systemd service is not marked as failed each time the timer meets a locked
  // session.
  if (scheduled && Session_Locked()) {
    std::printf("the session is locked; no change\n");
    return EXIT_DONE;
  }
  std::unique_ptr<CDesktop> desktop;
  std::vector<SMonitor> monitors;
  std::string problem;
  if (!Find_Desktop_And_Monitors(&desktop, &monitors, &problem)) {
    return Failed(problem);
  }
  if (!Can_Render(&problem)) {
    return Failed(problem);
  }
  CChangeLock lock;
  if (!lock.Take(&problem)) {
    return Failed(problem);
  }
  SRenderRequest request;
  request.HasSeed = options.HasSeed;
  request.Seed = options.Seed;
  request.Hour = options.Hour;
  request.PerMonitor = PerMonitor.Get_Value();
  // A code is one scene: each monitor gets it at its own size.
  request.SameSeed = options.HasCode;
  if (sized) {
    request.ForcedWidth = options.Width;
    request.ForcedHeight = options.Height;
  }
  SLinuxPicture picture;
  if (!Render_Desktop_Picture(monitors, request, &picture, &problem)) {
    return Failed(problem);
  }
  Remove_Change_Leftovers();
  // This one name goes to the wallpaper file, the shown record and History alike, which lets later
  // commands find the picture in either folder.
  const std::string name = New_Picture_Name(picture.Seed, History_Dir());
  std::string whole_file;
  if (!Install_Picture(*desktop, picture, monitors, name, &whole_file, &problem)) {
    return Failed(problem);
  }
  // Must wait until the desktop has taken the picture: the next install spares only the files of
  // the recorded name, and after a failed install the old ones are still in use.
  Write_Shown_Name(name);
  Record_Change_Time();
  std::printf("desktop %s\nseed %u\nsize %dx%d\nwallpaper %s\n", desktop->Name(), picture.Seed,
              picture.Width, picture.Height, whole_file.c_str());
  int keep = Effective_History_Size(HistorySize.Get_Value());
  if (!Settings_Trusted && keep > 0) {
    // HistorySize is unknown while settings.ini cannot be read: nothing is trimmed.
    keep = MAX_HISTORY_SIZE;
  }
  // With a size of 0 the picture is not saved to History and exists only among the wallpaper
  // files, where Keep looks as well.
  if (keep > 0) {
    if (Save_To_History(History_Dir(), name, picture, keep, &problem)) {
      std::printf("history %s/%s\n", History_Dir().c_str(), name.c_str());
    } else {
      // The desktop has its picture; only "previous" will not find it.
      std::fprintf(stderr, "skyloom: %s\n", problem.c_str());
    }
  }
  return EXIT_DONE;
}

// A History picture spans the monitors when it has their bounding box's size.
void Fit_To_Monitors(const std::vector<SMonitor>& monitors, SLinuxPicture* picture)
{
  // Set back first, so each early or failed match means one whole picture for each monitor. With
  // 1920x1080 at 0,0 and 2560x1440 at 1920,0 the box is 4480x1440, and only a picture of exactly
  // that size is spanned. An empty list ends at the size test, before monitors[0] is read.
  picture->Spanned = false;
  if (monitors.size() < 2) {
    return;
  }
  // Starts from the first monitor's corner rather than from 0, because a layout may begin
  // elsewhere or have negative positions.
  int left = monitors[0].X, top = monitors[0].Y, right = left, bottom = top;
  for (const SMonitor& m : monitors) {
    left = std::min(left, m.X);
    top = std::min(top, m.Y);
    right = std::max(right, m.X + m.Width);
    bottom = std::max(bottom, m.Y + m.Height);
  }
  if (right - left == picture->Width && bottom - top == picture->Height) {
    picture->Spanned = true;
    picture->OriginX = left;
    picture->OriginY = top;
  }
}

// The desktop and its monitors, and the lock that makes changes take turns,
// for a command that sets a saved picture.
bool Take_Desktop(std::unique_ptr<CDesktop>* desktop, std::vector<SMonitor>* monitors,
                  CChangeLock* lock, std::string* problem)
{
  // The lock comes second, so a command without a usable desktop fails at once instead of waiting
  // for it. The caller owns the lock object and thereby holds the lock until it returns.
  return Find_Desktop_And_Monitors(desktop, monitors, problem) && lock->Take(problem);
}

// A saved picture back on the desktop, spanned only over the monitors it has
// the size of; it counts as shown from now.
int Install_Saved_Picture(CDesktop& desktop, const std::vector<SMonitor>& monitors,
                          const std::string& folder, const std::string& name,
                          SLinuxPicture* picture)
{
  // Unlike Change, this does not record the time, so the last change that Status prints remains
  // that of the last rendered picture.
  Fit_To_Monitors(monitors, picture);
  std::string whole_file;
  std::string problem;
  if (!Install_Picture(desktop, *picture, monitors, name, &whole_file, &problem)) {
    return Failed(problem);
  }
  Write_Shown_Name(name);
  std::printf("desktop %s\nwallpaper %s\nhistory %s/%s\n", desktop.Name(), whole_file.c_str(),
              folder.c_str(), name.c_str());
  return EXIT_DONE;
}

int Previous(int argc, char** argv)
{
  if (Wants_Help(argc, argv)) {
    std::fputs(PREVIOUS_USAGE, stdout);
    return EXIT_DONE;
  }
  if (argc > 2) {
    return Usage_Error(std::string("unexpected ") + argv[2], PREVIOUS_USAGE);
  }
  std::unique_ptr<CDesktop> desktop;
  std::vector<SMonitor> monitors;
  std::string problem;
  // Taken before the shown name and the History list are read, so a change that is still running
  // ends first and its picture counts as the current one.
  CChangeLock lock;
  if (!Take_Desktop(&desktop, &monitors, &lock, &problem)) {
    return Failed(problem);
  }
  const std::string folder = History_Dir();
  // Sets the first candidate that loads; a damaged or vanished file is passed over in favour of
  // the next one. The failure below covers both an empty list and one in which nothing could be
  // loaded.
  for (const std::string& name : Previous_Candidates(List_History(folder), Read_Shown_Name())) {
    SLinuxPicture picture;
    if (!Load_History_Picture(folder, name, &picture)) {
      continue;
    }
    return Install_Saved_Picture(*desktop, monitors, folder, name, &picture);
  }
  return Failed("History holds no picture older than the one on the desktop");
}

int Code(int argc, char** argv)
{
  if (Wants_Help(argc, argv)) {
    std::fputs(CODE_USAGE, stdout);
    return EXIT_DONE;
  }
  if (argc > 3) {
    return Usage_Error(std::string("unexpected ") + argv[3], CODE_USAGE);
  }
  if (argc == 3) {
    // Change takes writable argv strings, so each text needs a std::string that lives until the
    // call returns.
    std::string program = argv[0];
    std::string command = "change";
    std::string code = std::string("--code=") + argv[2];
    // Laid out like a real command line: Change reads its options from index 2 on, so "change"
    // must fill index 1. The null at the end is not part of the count of 3.
    char* change_args[] = {&program[0], &command[0], &code[0], nullptr};
    return Change(3, change_args);
  }
  const std::string shown = Read_Shown_Name();
  // The texts alone: a small file may claim a huge picture.
  SLinuxPicture picture;
  if (shown.empty() || !Load_History_Texts(History_Dir(), shown, &picture.Texts)) {
    return Failed("no picture of Skyloom's History is on the desktop");
  }
  const std::string* code = Find_Picture_Text(picture, "Code");
  if (code == nullptr) {
    return Failed("the picture on the desktop carries no scene code");
  }
  // The file's text, never the terminal's commands.
  std::printf("%s\n", Escape_Controls(*code).c_str());
  return EXIT_DONE;
}

int Keep(int argc, char** argv)
{
  if (Wants_Help(argc, argv)) {
    std::fputs(KEEP_USAGE, stdout);
    return EXIT_DONE;
  }
  if (argc > 2) {
    return Usage_Error(std::string("unexpected ") + argv[2], KEEP_USAGE);
  }
  std::string name = Read_Shown_Name();
  if (name.empty()) {
    // Nothing recorded as shown: the newest History picture counts.
    const std::vector<std::string> newest = History_Newest_First(List_History(History_Dir()));
    if (newest.empty()) {
      return Failed("no picture to keep: change the wallpaper first");
    }
    name = newest.front();
  }
  // History comes first, but the picture may have been trimmed from it or never saved there, and
  // the wallpaper folder can still hold it under the same name.
  std::string source = History_Dir() + "/" + name;
  if (access(source.c_str(), R_OK) != 0) {
    source = Wallpaper_Dir() + "/" + name;
  }
  if (access(source.c_str(), R_OK) != 0) {
    return Failed("the picture " + name + " is neither in History nor among the wallpaper files");
  }
  const std::string kept = Kept_Dir();
  if (!Make_Dirs(kept)) {
    return Failed("cannot make " + kept + ": " + std::strerror(errno));
  }
  // What a killed keep left; a keep still running keeps its own.
  Remove_Leftover_Temporaries(
      kept, [](const std::string& target) { return !Wallpaper_Picture_Name(target).empty(); });
  // The kept copy has the picture's own name, so keeping it twice finds the first copy, leaves it
  // as it is and still counts as done.
  const std::string target = kept + "/" + name;
  if (access(target.c_str(), F_OK) == 0) {
    std::printf("already kept %s\n", target.c_str());
    return EXIT_DONE;
  }
  std::string problem;
  if (!Copy_File_Whole(source, target, &problem)) {
    return Failed("cannot keep " + name + ": " + problem);
  }
  std::printf("kept %s\n", target.c_str());
  return EXIT_DONE;
}

int Open_Kept(int argc, char** argv)
{
  if (Wants_Help(argc, argv)) {
    std::fputs(OPEN_KEPT_USAGE, stdout);
    return EXIT_DONE;
  }
  if (argc > 2) {
    return Usage_Error(std::string("unexpected ") + argv[2], OPEN_KEPT_USAGE);
  }
  // Made if missing, so the command also works before anything has been kept.
  const std::string kept = Kept_Dir();
  if (!Make_Dirs(kept)) {
    return Failed("cannot make " + kept + ": " + std::strerror(errno));
  }
  const std::string opener = Find_On_Path("xdg-open");
  if (opener.empty()) {
    return Failed("xdg-open is not installed; the kept pictures are in " + kept);
  }
  if (Run_Tool({opener, kept}, nullptr, TOOL_TIMEOUT_MS) != 0) {
    return Failed("xdg-open could not open " + kept);
  }
  std::printf("opened %s\n", kept.c_str());
  return EXIT_DONE;
}

// A user manager answers: asked quietly, since without one systemctl's own
// complaint would come before ours.
bool User_Systemd_Runs()
{
  return Run_Tool({"systemctl", "--user", "show-environment"}, nullptr, TOOL_TIMEOUT_MS, true) == 0;
}

bool Write_Text_File(const std::string& path, const std::string& text)
{
  return Write_Whole_File(path.c_str(), text.data(), text.size());
}

// Cron starts its jobs without the session's variables, so the crontab line has to carry what a
// change needs to reach the desktop. Variables that are empty are left out rather than passed on
// as "NAME=".
std::vector<std::string> Session_Environment()
{
  const SDesktopEnv env = Read_Desktop_Env();
  std::vector<std::string> environment;
  for (const auto& variable :
       {std::make_pair("DISPLAY", &env.Display),
        std::make_pair("WAYLAND_DISPLAY", &env.WaylandDisplay),
        std::make_pair("XDG_RUNTIME_DIR", &env.RuntimeDir),
        std::make_pair("DBUS_SESSION_BUS_ADDRESS", &env.SessionBus),
        std::make_pair("XDG_CURRENT_DESKTOP", &env.CurrentDesktop),
        std::make_pair("SWAYSOCK", &env.SwaySock),
        std::make_pair("HYPRLAND_INSTANCE_SIGNATURE", &env.HyprlandSignature)}) {
    if (!variable.second->empty()) {
      environment.push_back(std::string(variable.first) + "=" + *variable.second);
    }
  }
  return environment;
}

int Schedule(int argc, char** argv)
{
  if (Wants_Help(argc, argv)) {
    std::fputs(SCHEDULE_USAGE, stdout);
    return EXIT_DONE;
  }
  SScheduleChoice choice;
  if (argc != 3 || !Parse_Schedule_Word(argv[2], &choice)) {
    return Usage_Error(
        argc < 3 ? "schedule needs WHEN" : std::string("unknown schedule ") + argv[2],
        SCHEDULE_USAGE);
  }
  // A continuous schedule sets only its flag, LowSpecPc, and leaves the stored interval alone.
  // Choosing an interval writes both and so switches continuous off again.
  std::map<std::string, std::string> values = {{"LowSpecPc", choice.Continuous ? "1" : "0"}};
  if (!choice.Continuous) {
    values["TextureTimerEnum"] = std::to_string(choice.TimerEnum);
  }
  // The 4 must stay the value that Parse_Schedule_Word gives for "never"; otherwise the units
  // would be written instead of removed.
  const bool never = !choice.Continuous && choice.TimerEnum == 4;
  const std::string unit_dir = Systemd_User_Dir();
  const std::string timer = unit_dir + "/" + TIMER_UNIT_NAME;
  const std::string service = unit_dir + "/" + SERVICE_UNIT_NAME;
  const bool systemd = User_Systemd_Runs();
  const std::string program = Program_Path();
  // Refused before anything is written, so settings and schedule still agree.
  const std::string refusal = never     ? std::string()
                              : systemd ? Unit_Program_Refusal(program)
                                        : Crontab_Refusal(program, Session_Environment());
  if (!refusal.empty()) {
    return Failed(refusal);
  }
  // The settings and the units change together: a second schedule waits.
  std::string problem;
  std::vector<std::string> notes;
  // Lives until the function returns, so the lock also covers the unit files and the systemctl
  // calls below.
  CSettingsLock lock;
  if (!Make_Dirs(Config_Home() + "/skyloom")) {
    return Failed("cannot make " + Config_Home() + "/skyloom: " + std::strerror(errno));
  }
  if (!lock.Take(Settings_Path(), &problem) ||
      !Update_Settings_File(Settings_Path(), values, &notes, &problem)) {
    return Failed("cannot write " + Settings_Path() + ": " + problem);
  }
  for (const std::string& note : notes) {
    std::fprintf(stderr, "skyloom: %s\n", note.c_str());
  }
  if (never) {
    // The order matters: the timer is stopped and disabled while its unit file still exists for
    // systemctl to find, then the files go, then the reload makes the manager forget them. Results
    // are ignored, because "never" may be asked for when no timer was ever set up.
    if (systemd) {
      Run_Tool({"systemctl", "--user", "disable", "--now", TIMER_UNIT_NAME}, nullptr,
               TOOL_TIMEOUT_MS);
    }
    std::remove(timer.c_str());
    std::remove(service.c_str());
    if (systemd) {
      Run_Tool({"systemctl", "--user", "daemon-reload"}, nullptr, TOOL_TIMEOUT_MS);
    }
    std::printf("schedule never\n");
    // The crontab is never edited from here, so a line added by hand has to be removed by hand.
    if (!systemd) {
      std::printf(
          "remove the line with 'skyloom' and 'change --scheduled' from your crontab (crontab "
          "-e)\n");
    }
    return EXIT_DONE;
  }
  // Without a user systemd the units are still written for a later one, when
  // systemd could start the program at all.
  if (systemd || Unit_Program_Refusal(program).empty()) {
    // The service is written before the timer that starts it, so a failure in between leaves no
    // timer without its service. Status also takes the timer file as the sign that a schedule was
    // written.
    if (!Make_Dirs(unit_dir) || !Write_Text_File(service, Service_Unit_Text(program)) ||
        !Write_Text_File(timer, Timer_Unit_Text(choice))) {
      return Failed("cannot write the systemd units into " + unit_dir + ": " +
                    std::strerror(errno));
    }
    std::printf("schedule %s\ntimer %s\nservice %s\n", Schedule_Word(choice), timer.c_str(),
                service.c_str());
  } else {
    std::printf("schedule %s\n", Schedule_Word(choice));
  }
  // Ends as done although nothing has been started: the settings are stored, and the rest is up to
  // the user.
  if (!systemd) {
    std::printf("no user systemd here; add this line to your crontab (crontab -e):\n%s\n",
                Crontab_Line(choice, program, Session_Environment()).c_str());
    return EXIT_DONE;
  }
  // The reload comes first so that the manager knows the files just written. Enabling makes the
  // timer return with later sessions, and --now starts it in this one. The first step that fails
  // skips the next.
  if (Run_Tool({"systemctl", "--user", "daemon-reload"}, nullptr, TOOL_TIMEOUT_MS) != 0 ||
      Run_Tool({"systemctl", "--user", "enable", "--now", TIMER_UNIT_NAME}, nullptr,
               TOOL_TIMEOUT_MS) != 0) {
    return Failed("systemctl --user could not start " + std::string(TIMER_UNIT_NAME));
  }
  std::printf("started %s\n", TIMER_UNIT_NAME);
  return EXIT_DONE;
}

// Takes neither the change lock nor the settings lock, so it answers at once while a change is
// running. A missing desktop is part of the report and not a failure: the remaining lines still
// follow and the exit code is EXIT_DONE.
int Status(int argc, char** argv)
{
  if (Wants_Help(argc, argv)) {
    std::fputs(STATUS_USAGE, stdout);
    return EXIT_DONE;
  }
  if (argc > 2) {
    return Usage_Error(std::string("unexpected ") + argv[2], STATUS_USAGE);
  }
  std::string reason;
  const std::unique_ptr<CDesktop> desktop = Choose_Desktop(Read_Desktop_Env(), &reason);
  std::printf("desktop: %s%s%s\n", desktop != nullptr ? desktop->Name() : "none",
              reason.empty() ? "" : " - ", reason.c_str());
  std::vector<SMonitor> monitors;
  std::string problem;
  if (desktop != nullptr && !desktop->Monitors(&monitors, &problem)) {
    std::printf("monitors: unknown (%s)\n", problem.c_str());
  } else if (monitors.empty()) {
    std::printf("monitors: unknown to this desktop; one picture for all\n");
  }
  // Counts from 1, as the "-monitor<N>" file names do.
  for (size_t i = 0; i < monitors.size(); i++) {
    std::printf("monitor %zu: %s %dx%d at %d,%d\n", i + 1, monitors[i].Name.c_str(),
                monitors[i].Width, monitors[i].Height, monitors[i].X, monitors[i].Y);
  }
  // What runs, not only what is stored: the stored interval runs only once a
  // schedule wrote its timer (or the user added its crontab line).
  const SScheduleChoice choice = {TextureTimerEnum.Get_Value(), LowSpecPc.Get_Value()};
  const std::string timer = Systemd_User_Dir() + "/" + TIMER_UNIT_NAME;
  // The timer file, not the setting, decides what is reported. A stored hourly interval without
  // the file gives "none" and the command that would start it, while a stored "never" with the
  // file still there is reported together with that timer.
  const bool written = access(timer.c_str(), F_OK) == 0;
  if (std::strcmp(Schedule_Word(choice), "never") == 0 && !written) {
    std::printf("schedule: never\n");
  } else if (!written) {
    std::printf(
        "schedule: none (the stored interval, %s, runs once 'skyloom schedule %s' "
        "writes its timer)\n",
        Schedule_Word(choice), Schedule_Word(choice));
  } else if (User_Systemd_Runs()) {
    std::printf("schedule: %s (timer %s)\n", Schedule_Word(choice), timer.c_str());
  } else {
    std::printf(
        "schedule: %s, if the crontab holds its line (no user systemd runs the timer "
        "%s)\n",
        Schedule_Word(choice), timer.c_str());
  }
  // Reads the same unsigned 32-bit seconds that Record_Change_Time writes; 0 stands for no change
  // so far.
  const uint32_t last = static_cast<uint32_t>(LastChangeTime.Get_Value());
  if (last == 0) {
    std::printf("last change: never\n");
  } else {
    const std::time_t when = static_cast<std::time_t>(last);
    std::tm local;
    localtime_r(&when, &local);
    char text[64];
    std::strftime(text, sizeof(text), "%Y-%m-%d %H:%M:%S", &local);
    std::printf("last change: %s\n", text);
  }
  const std::string shown = Read_Shown_Name();
  std::printf("shown: %s\n", shown.empty() ? "(none recorded)" : shown.c_str());
  std::printf("settings: %s\nhistory: %s (keeps %d)\nwallpaper files: %s\nkept: %s\n",
              Settings_Path().c_str(), History_Dir().c_str(),
              Effective_History_Size(HistorySize.Get_Value()), Wallpaper_Dir().c_str(),
              Kept_Dir().c_str());
  return EXIT_DONE;
}

// For the History commands: a saved picture by its folder and name.
int Set_Saved_Picture(const std::string& folder, const std::string& name)
{
  // The picture is loaded only after the lock is held, so a running change cannot trim it from
  // History between the loading and the setting.
  std::unique_ptr<CDesktop> desktop;
  std::vector<SMonitor> monitors;
  std::string problem;
  CChangeLock lock;
  if (!Take_Desktop(&desktop, &monitors, &lock, &problem)) {
    return Failed(problem);
  }
  SLinuxPicture picture;
  if (!Load_History_Picture(folder, name, &picture)) {
    return Failed(folder + "/" + name + " is not a picture of Skyloom's that can be read");
  }
  return Install_Saved_Picture(*desktop, monitors, folder, name, &picture);
}

// Lets the History commands set pictures and report errors with the same words and exit codes as
// the commands here. The entries are matched by position, so their order must follow the members
// of SHistoryHooks.
const SHistoryHooks HISTORY_HOOKS = {Set_Saved_Picture, Failed, Usage_Error, Wants_Help};

}  // namespace

// Help and version are answered before settings.ini is read, so they work whatever state it is in.
// The settings must be loaded before a handler is called, since Change and Status read their
// values. The handler's result is returned unchanged as the exit code.
int Run_Skyloom(int argc, char** argv)
{
  if (argc < 2) {
    std::fputs(USAGE, stderr);
    return EXIT_USAGE;
  }
  const std::string command = argv[1];
  if (command == "--help" || command == "-h" || command == "help") {
    std::fputs(USAGE, stdout);
    return EXIT_DONE;
  }
  if (command == "--version") {
    std::printf("skyloom %s\n", SKYLOOM_VERSION);
    return EXIT_DONE;
  }
  std::string settings_problem;
  // An unreadable file does not stop the command: it goes on with the defaults, and Change then
  // avoids trimming History by a size the user may not have chosen.
  Settings_Trusted = Load_Settings_File(Settings_Path(), &settings_problem);
  if (!Settings_Trusted) {
    std::fprintf(stderr, "skyloom: %s; the defaults hold for now\n", settings_problem.c_str());
  }
  if (command == "change") {
    return Change(argc, argv);
  }
  if (command == "previous") {
    return Previous(argc, argv);
  }
  if (command == "keep") {
    return Keep(argc, argv);
  }
  if (command == "code") {
    return Code(argc, argv);
  }
  if (command == "open-kept") {
    return Open_Kept(argc, argv);
  }
  if (command == "schedule") {
    return Schedule(argc, argv);
  }
  if (command == "status") {
    return Status(argc, argv);
  }
  if (command == "history" || command == "set" || command == "delete") {
    return Run_History_Command(argc, argv, HISTORY_HOOKS);
  }
  return Usage_Error("unknown command " + command, USAGE);
}
