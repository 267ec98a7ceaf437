/*
 * Lists the saved pictures, puts one back on the desktop or moves one to the trash, from the
 * command line. Run_History_Command stores the caller's hooks, answers a call for help and passes
 * the arguments to List, Set or Delete, whose exit code it returns. All three number the pictures
 * by their place, from 1, in the newest-first list, read afresh from the History folder on each
 * run. A number therefore fits an earlier listing only while the folder has not changed. Errors
 * and the setting itself go through the hooks.
 */
#include "historycommands.h"

#include <gio/gio.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "historyname.h"
#include "linuxhistory.h"
#include "exitcodes.h"
#include "pngfile.h"
#include "renderadapter.h"
#include "spanlayout.h"
#include "xdgpaths.h"

namespace {

// Borrowed from the caller of Run_History_Command and null until then; the functions below use it
// unchecked.
const SHistoryHooks* Hooks = nullptr;

const char* const HISTORY_USAGE =
    "usage: skyloom history [--json]\n"
    "Lists the History pictures, newest first: number (1 the newest), date and\n"
    "time, seed, scene code, file, and which one is on the desktop. A file that\n"
    "cannot be read shows as such. --json prints one JSON array for scripts.\n";
const char* const SET_USAGE =
    "usage: skyloom set N|FILE\n"
    "Sets History picture N (as 'skyloom history' numbers them) or a picture file\n"
    "of Skyloom's (e.g. a kept one) as the wallpaper, spanned only over the\n"
    "monitors it was made for.\n";
const char* const DELETE_USAGE =
    "usage: skyloom delete N\n"
    "Moves History picture N to the trash. The picture on the desktop stays.\n";

// The History picture on the desktop: the one recorded as shown, or before
// any is recorded the newest, as "keep" takes it.
std::string Shown_Or_Newest()
{
  const std::string shown = Read_Shown_Name();
  if (!shown.empty()) {
    return shown;
  }
  // With nothing recorded and an empty History the result is empty, which matches no file name.
  const std::vector<std::string> newest = History_Newest_First(List_History(History_Dir()));
  return newest.empty() ? std::string() : newest.front();
}

// One line of the listing. Time stays empty and Seed 0 when the name does not parse; Code is empty
// both for an unreadable file and for one that carries no code.
struct SEntry {
  int Number = 0;
  std::string Name;
  std::string Path;
  std::string Time;  // YYYY-MM-DD HH:MM:SS, local
  unsigned int Seed = 0;
  std::string Code;
  bool Readable = false;
  bool Shown = false;
};

// What was saved, from its name and its texts. A file is read only when its
// chunks are sound and its size is one a picture of ours may have.
SEntry Describe(int number, const std::string& folder, const std::string& name,
                const std::string& shown)
{
  SEntry entry;
  entry.Number = number;
  entry.Name = name;
  entry.Path = folder + "/" + name;
  entry.Shown = name == shown;
  SHistoryName parsed;
  if (Parse_History_Name(name, &parsed)) {
    const std::string& s = parsed.Stamp;
    // The stamp has the day in characters 0 to 7, a dash at 8 and the time in 9 to 14. The fixed
    // offsets hold only because the name has parsed.
    entry.Time = s.substr(0, 4) + "-" + s.substr(4, 2) + "-" + s.substr(6, 2) + " " +
                 s.substr(9, 2) + ":" + s.substr(11, 2) + ":" + s.substr(13, 2);
    entry.Seed = parsed.Seed;
  }
  FILE* file = std::fopen(entry.Path.c_str(), "rb");
  uint32_t width = 0;
  uint32_t height = 0;
  unsigned char signature[8] = {};
  // The order of the tests matters. A file that did not open is not read, the signature check
  // leaves the position 8 bytes in for Check_Png_Chunks, and that call fills in the width and
  // height before they are multiplied. The product is taken in 64 bits, since 65536 by 65536 would
  // wrap to 0 in 32.
  const bool sound = file != nullptr && std::fread(signature, 1, 8, file) == 8 &&
                     std::memcmp(signature, "\x89PNG\r\n\x1a\n", 8) == 0 &&
                     Check_Png_Chunks(file, &width, &height) &&
                     static_cast<int64_t>(width) * height <= SPAN_LIMITS.MaxPixels;
  if (file != nullptr) {
    std::fclose(file);
  }
  SLinuxPicture picture;
  // The picture is loaded only after its size has passed, so an outsized file costs no more than
  // the check of its chunks.
  if (sound && Load_History_Picture(folder, name, &picture)) {
    entry.Readable = true;
    const std::string* code = Find_Picture_Text(picture, "Code");
    entry.Code = code != nullptr ? *code : std::string();
  }
  return entry;
}

// Numbers follow the same order that Set and Delete index, so the three must keep using the same
// list. The shown name is looked up once for all entries.
std::vector<SEntry> Read_History()
{
  const std::string folder = History_Dir();
  const std::string shown = Shown_Or_Newest();
  std::vector<SEntry> entries;
  int number = 1;
  for (const std::string& name : History_Newest_First(List_History(folder))) {
    entries.push_back(Describe(number++, folder, name, shown));
  }
  return entries;
}

std::string Json_String(const std::string& text)
{
  std::string out = "\"";
  for (const unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      // Room for the six characters of the escape and the closing null.
      char escaped[8];
      std::snprintf(escaped, sizeof(escaped), "\\u%04x", c);
      out += escaped;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

int List(int argc, char** argv)
{
  bool json = false;
  // argv[1] is the command itself, so options start at 2. They are all checked before History is
  // read or anything is printed.
  for (int i = 2; i < argc; i++) {
    if (std::strcmp(argv[i], "--json") == 0) {
      json = true;
    } else {
      return Hooks->Usage_Error(std::string("unexpected ") + argv[i], HISTORY_USAGE);
    }
  }
  const std::vector<SEntry> entries = Read_History();
  if (json) {
    std::printf("[");
    for (size_t i = 0; i < entries.size(); i++) {
      const SEntry& e = entries[i];
      // The comma goes before each entry but the first, so none trails at the end. "code" is null
      // for an unreadable file and for one without a code, and "readable" tells the two apart.
      std::printf(
          "%s\n  {\"number\": %d, \"time\": %s, \"seed\": %u, \"code\": %s, \"file\": %s, "
          "\"readable\": %s, \"shown\": %s}",
          i == 0 ? "" : ",", e.Number, Json_String(e.Time).c_str(), e.Seed,
          e.Readable && !e.Code.empty() ? Json_String(e.Code).c_str() : "null",
          Json_String(e.Path).c_str(), e.Readable ? "true" : "false", e.Shown ? "true" : "false");
    }
    // With no entries this makes the output "[]".
    std::printf("%s]\n", entries.empty() ? "" : "\n");
    return EXIT_DONE;
  }
  if (entries.empty()) {
    std::printf("History is empty: %s\n", History_Dir().c_str());
    return EXIT_DONE;
  }
  for (const SEntry& e : entries) {
    std::printf("%3d  %s  %10u  %-35s  %s%s\n", e.Number, e.Time.c_str(), e.Seed,
                !e.Readable      ? "(cannot be read)"
                : e.Code.empty() ? "-"
                                 : e.Code.c_str(),
                e.Path.c_str(), e.Shown ? "  (on the desktop)" : "");
  }
  return EXIT_DONE;
}

// "N" as the listing numbers them, 1 to the count; -1 for anything else.
int Picture_Number(const char* text, int count)
{
  char* end = nullptr;
  const long number = std::strtol(text, &end, 10);
  // strtol would accept a sign, so signs are refused here; end equals text when there were no
  // digits. A number too large for long comes back as the largest long and fails the test against
  // count. With a count of 0 every number is refused.
  if (end == text || *end != '\0' || text[0] == '-' || text[0] == '+' || number < 1 ||
      number > count) {
    return -1;
  }
  return static_cast<int>(number);
}

// Tells a word that is no number from a number out of range, which Picture_Number answers alike
// with -1.
bool Looks_Like_Number(const char* text)
{
  return text[0] != '\0' && std::strspn(text, "0123456789") == std::strlen(text);
}

int Set(int argc, char** argv)
{
  if (argc != 3) {
    return Hooks->Usage_Error(argc < 3 ? "which picture?" : std::string("unexpected ") + argv[3],
                              SET_USAGE);
  }
  const char* which = argv[2];
  // Digits alone are taken as a History number, even if a file has that name.
  if (Looks_Like_Number(which)) {
    const std::vector<std::string> names = History_Newest_First(List_History(History_Dir()));
    const int number = Picture_Number(which, static_cast<int>(names.size()));
    if (number < 0) {
      return Hooks->Failed(std::string("History has no picture ") + which + " (it holds " +
                           std::to_string(names.size()) + ")");
    }
    // Picture_Number gave 1 to the count, so the index is within the list.
    return Hooks->Set_Saved_Picture(History_Dir(), names[static_cast<size_t>(number - 1)]);
  }
  // A file of ours wherever it lies: its folder and its name.
  const std::string path = which;
  // A bare name lies in the current folder, ".". For a file directly under the root the slash is
  // at 0 and the folder comes out empty, which the last line turns into "/".
  const size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  SHistoryName parsed;
  // The hook expects a name of History's pattern, so others are turned away here.
  if (!Parse_History_Name(name, &parsed)) {
    return Hooks->Failed(path +
                         " is not named as Skyloom names its pictures "
                         "(skyloom-YYYYMMDD-HHMMSS-SEED.png)");
  }
  return Hooks->Set_Saved_Picture(folder.empty() ? "/" : folder, name);
}

int Delete(int argc, char** argv)
{
  if (argc != 3) {
    return Hooks->Usage_Error(argc < 3 ? "which picture?" : std::string("unexpected ") + argv[3],
                              DELETE_USAGE);
  }
  const std::vector<std::string> names = History_Newest_First(List_History(History_Dir()));
  const int number = Picture_Number(argv[2], static_cast<int>(names.size()));
  // Asked before the -1 is acted on, so "abc" gets the usage text while 99 of 10 pictures gets the
  // count.
  if (!Looks_Like_Number(argv[2])) {
    return Hooks->Usage_Error(std::string("not a picture number: ") + argv[2], DELETE_USAGE);
  }
  if (number < 0) {
    return Hooks->Failed(std::string("History has no picture ") + argv[2] + " (it holds " +
                         std::to_string(names.size()) + ")");
  }
  const std::string name = names[static_cast<size_t>(number - 1)];
  // Before any picture is recorded as shown, this guards the newest one.
  if (name == Shown_Or_Newest()) {
    return Hooks->Failed(name + " is on the desktop; set another picture first");
  }
  const std::string path = History_Dir() + "/" + name;
  GFile* file = g_file_new_for_path(path.c_str());
  GError* error = nullptr;
  const bool trashed = g_file_trash(file, nullptr, &error) != FALSE;
  g_object_unref(file);
  if (!trashed) {
    const std::string reason = error != nullptr ? error->message : "failed";
    if (error != nullptr) {
      g_error_free(error);
    }
    // Nothing is deleted for good where there is no trash.
    return Hooks->Failed("cannot move " + path + " to the trash: " + reason);
  }
  std::printf("trashed %s\n", path.c_str());
  return EXIT_DONE;
}

}  // namespace

// argv[1] must be there and be one of the three commands: what is neither "history" nor "set" runs
// as delete. hooks must last for the whole call.
int Run_History_Command(int argc, char** argv, const SHistoryHooks& hooks)
{
  Hooks = &hooks;
  const std::string command = argv[1];
  const char* usage = command == "history" ? HISTORY_USAGE
                      : command == "set"   ? SET_USAGE
                                           : DELETE_USAGE;
  // Help is answered before the arguments are checked, so it does not end in a usage error.
  if (Hooks->Wants_Help(argc, argv)) {
    std::fputs(usage, stdout);
    return EXIT_DONE;
  }
  if (command == "history") {
    return List(argc, argv);
  }
  if (command == "set") {
    return Set(argc, argv);
  }
  return Delete(argc, argv);
}
