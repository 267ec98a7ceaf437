#include "history_win.h"

#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>

#include <vector>

#include "historyname.h"
#include "picturetexts.h"
#include "pngfile.h"
#include "settings.h"
#include "wholefile.h"
#include "widetext.h"

namespace {

// The picture on the desktop as far as this process knows it.
struct SShownPicture {
  std::string Name;             // its history name; empty before the first change
  bool InHistory = false;       // saved under Name in the History folder
  std::wstring WallpaperPath;   // the BMP it was installed from
  std::vector<SPngText> Texts;  // how it was made
};

SShownPicture Shown;
void (*Listener)() = NULL;

void Tell_Listener()
{
  if (Listener != NULL) {
    Listener();
  }
}

// Widens byte by byte, which is right only for ASCII text such as the picture names.
std::wstring Widen(const std::string& text)
{
  return std::wstring(text.begin(), text.end());
}

bool Is_Directory(const std::wstring& path)
{
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool Make_Directory(const std::wstring& path)
{
  CreateDirectoryW(path.c_str(), NULL);
  // CreateDirectoryW also fails when the folder already exists, so what counts is whether it is
  // there afterwards.
  return Is_Directory(path);
}

// Creates the levels one by one, because CreateDirectoryW makes only the last part of a path.
// second may be NULL for a single level, and *folder is written only on success.
bool Known_Folder(int csidl, const wchar_t* subfolder, const wchar_t* second, std::wstring* folder)
{
  wchar_t base[MAX_PATH];
  if (FAILED(SHGetFolderPathW(NULL, csidl | CSIDL_FLAG_CREATE, NULL, SHGFP_TYPE_CURRENT, base))) {
    return false;
  }
  std::wstring path = std::wstring(base) + L"\\" + subfolder;
  if (!Make_Directory(path)) {
    return false;
  }
  if (second != NULL) {
    path += std::wstring(L"\\") + second;
    if (!Make_Directory(path)) {
      return false;
    }
  }
  *folder = path;
  return true;
}

// Names of the plain files in folder that match pattern and could be ours (the
// rules pick).
std::vector<std::string> List_Files(const std::wstring& folder, const wchar_t* pattern)
{
  std::vector<std::string> names;
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((folder + L"\\" + pattern).c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) {
    return names;
  }
  do {
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
      continue;
    }
    // Our names are plain ASCII; anything else cannot match the pattern.
    std::string name;
    for (const wchar_t* c = found.cFileName; *c != L'\0'; c++) {
      name += *c < 0x80 ? static_cast<char>(*c) : '?';
    }
    names.push_back(name);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return names;
}

std::vector<std::string> List_Pictures(const std::wstring& folder)
{
  return List_Files(folder, L"skyloom-*.png");
}

SLocalTime Local_Now()
{
  SYSTEMTIME now;
  GetLocalTime(&now);
  return {now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond};
}

// A history picture that is what its name says: a PNG of at most max_pixels
// pixels whose "Seed" text matches the seed in its name.
bool Load_History_Picture(const std::wstring& folder, const std::string& name, double max_pixels,
                          SPicture* picture)
{
  SHistoryName parsed;
  const std::wstring path = folder + L"\\" + Widen(name);
  int width = 0;
  int height = 0;
  std::vector<SPngText> texts;
  // The size first: a small file may claim a huge picture.
  if (!Parse_History_Name(name, &parsed) || !Read_Png_Size(path.c_str(), &width, &height) ||
      static_cast<double>(width) * height > max_pixels ||
      !Read_Picture_File(path.c_str(), picture, &texts)) {
    return false;
  }
  const std::string* seed = Find_Png_Text(texts, "Seed");
  if (seed == NULL || *seed != std::to_string(parsed.Seed)) {
    return false;
  }
  Scenes_From_Texts(texts, picture);
  return true;
}

std::string Utf8_Path(const std::wstring& path)
{
  std::vector<char> utf8(path.size() * 4 + 1);
  return Utf8_From_Wide(path.c_str(), &utf8[0], static_cast<int>(utf8.size())) ? &utf8[0]
                                                                               : std::string();
}

// Copies whole or not at all; the source is read within a picture's limit, so
// a name that leads to a device or an endless file copies nothing.
bool Copy_Whole(const std::wstring& source, const std::wstring& target)
{
  const std::string from = Utf8_Path(source);
  const std::string to = Utf8_Path(target);
  std::string bytes;
  return !from.empty() && !to.empty() &&
         Read_Bounded_File(from.c_str(), MAX_PICTURE_FILE_BYTES, &bytes) == READ_DONE &&
         Write_Whole_File(to.c_str(), bytes.data(), bytes.size());
}

// A History picture into the kept folder, once: one kept already stays as it is.
bool Keep_From_History(const std::wstring& history, const std::wstring& kept,
                       const std::string& name)
{
  const std::wstring target = kept + L"\\" + Widen(name);
  if (GetFileAttributesW(target.c_str()) != INVALID_FILE_ATTRIBUTES) {
    return true;
  }
  return Copy_Whole(history + L"\\" + Widen(name), target);
}

// The folders, created when missing; false when that fails.
bool Get_History_Folder(std::wstring* folder)
{
  return Known_Folder(CSIDL_LOCAL_APPDATA, L"Skyloom", L"History", folder);
}

bool Get_Kept_Folder(std::wstring* folder)
{
  return Known_Folder(CSIDL_MYPICTURES, L"Skyloom", NULL, folder);
}

}  // namespace

void Record_History_Picture(const SPicture& picture, const std::wstring& wallpaper_path)
{
  Shown = SShownPicture();
  Shown.WallpaperPath = wallpaper_path;
  Shown.Texts = Picture_Texts(picture);
  std::wstring folder;
  const bool have_folder = Get_History_Folder(&folder);
  std::vector<std::string> names = have_folder ? List_Pictures(folder) : std::vector<std::string>();
  Shown.Name = New_History_Name(Local_Now(), Primary_Origin(picture).Seed, names);

  HistorySize.Reload();
  const int keep = Effective_History_Size(HistorySize.Get_Value());
  if (keep == 0 || !have_folder) {
    Tell_Listener();
    return;
  }
  Shown.InHistory = Write_Png_File((folder + L"\\" + Widen(Shown.Name)).c_str(), picture.Width,
                                   picture.Height, picture.Rows.data(), Shown.Texts);
  if (Shown.InHistory) {
    names.push_back(Shown.Name);
  }
  for (const std::string& old : History_To_Delete(names, keep)) {
    DeleteFileW((folder + L"\\" + Widen(old)).c_str());
  }
  Tell_Listener();
}

bool Load_Previous_Picture(double max_pixels, SPicture* picture, std::string* name)
{
  std::wstring folder;
  if (!Get_History_Folder(&folder)) {
    return false;
  }
  for (const std::string& candidate : Previous_Candidates(List_Pictures(folder), Shown.Name)) {
    if (Load_History_Picture(folder, candidate, max_pixels, picture)) {
      *name = candidate;
      return true;
    }
  }
  return false;
}

void Note_Previous_Shown(const std::string& name, const std::wstring& wallpaper_path)
{
  Shown = SShownPicture();
  Shown.Name = name;
  Shown.InHistory = true;
  Shown.WallpaperPath = wallpaper_path;
  Tell_Listener();
}

void Remove_History_Leftovers()
{
  std::wstring folder;
  if (!Get_History_Folder(&folder)) {
    return;
  }
  // What a killed save left: temporary files of our names whose writer is gone.
  for (const std::string& name : List_Files(folder, L"skyloom-*.png*.tmp")) {
    std::string target;
    unsigned long process = 0;
    SHistoryName parsed;
    if (Parse_Temporary_File_Name(name, &target, &process) && Parse_History_Name(target, &parsed) &&
        !Temporary_File_In_Use(name)) {
      DeleteFileW((folder + L"\\" + Widen(name)).c_str());
    }
  }
}

void Keep_Current_Wallpaper()
{
  std::wstring history;
  std::wstring kept;
  const bool have_history = Get_History_Folder(&history);
  if (!Get_Kept_Folder(&kept)) {
    MessageBeep(MB_OK);
    return;
  }
  std::string name = Shown.Name;
  bool in_history = Shown.InHistory;
  if (name.empty() && have_history) {
    // Nothing made since the start: the newest saved picture is the one shown.
    const std::vector<std::string> newest = History_Newest_First(List_Pictures(history));
    if (!newest.empty()) {
      name = newest.front();
      in_history = true;
    }
  }
  if (name.empty()) {
    MessageBeep(MB_OK);
    return;
  }
  const std::wstring target = kept + L"\\" + Widen(name);
  if (GetFileAttributesW(target.c_str()) != INVALID_FILE_ATTRIBUTES) {
    return;
  }
  bool good = false;
  if (in_history && have_history) {
    good = Keep_From_History(history, kept, name);
  } else if (!Shown.WallpaperPath.empty()) {
    SPicture picture;
    std::vector<SPngText> texts;
    good = Read_Picture_File(Shown.WallpaperPath.c_str(), &picture, &texts) &&
           Write_Png_File(target.c_str(), picture.Width, picture.Height, picture.Rows.data(),
                          Shown.Texts);
  }
  if (!good) {
    MessageBeep(MB_OK);
  }
}

void Open_Kept_Wallpapers()
{
  std::wstring kept;
  // This also creates the folder when it is missing, so there is one to open even before any
  // picture was kept.
  if (!Get_Kept_Folder(&kept)) {
    MessageBeep(MB_OK);
    return;
  }
  ShellExecuteW(NULL, L"open", kept.c_str(), NULL, NULL, SW_SHOWNORMAL);
}

bool Shown_Picture_Text(const char* key, std::string* value)
{
  std::vector<SPngText> texts = Shown.Texts;
  std::wstring folder;
  if (texts.empty() && Get_History_Folder(&folder)) {
    // After Previous the picture's own file; before the first change of this
    // run the newest that reads.
    const std::vector<std::string> names = Shown.InHistory
                                               ? std::vector<std::string>{Shown.Name}
                                               : History_Newest_First(List_Pictures(folder));
    for (const std::string& name : names) {
      SHistoryName parsed;
      SPicture picture;
      std::vector<SPngText> read;
      if (Parse_History_Name(name, &parsed) &&
          Read_Picture_File((folder + L"\\" + Widen(name)).c_str(), &picture, &read)) {
        texts = read;
        break;
      }
    }
  }
  const std::string* text = Find_Png_Text(texts, key);
  if (text == NULL)
    return false;
  *value = *text;
  return true;
}

std::vector<std::string> History_Pictures_Newest_First()
{
  std::wstring folder;
  if (!Get_History_Folder(&folder)) {
    return std::vector<std::string>();
  }
  return History_Newest_First(List_Pictures(folder));
}

std::string Shown_History_Name()
{
  if (!Shown.Name.empty()) {
    return Shown.InHistory ? Shown.Name : std::string();
  }
  const std::vector<std::string> newest = History_Pictures_Newest_First();
  return newest.empty() ? std::string() : newest.front();
}

bool History_Folder(std::wstring* folder)
{
  return Get_History_Folder(folder);
}

bool Load_Named_History_Picture(const std::string& name, double max_pixels, SPicture* picture)
{
  std::wstring folder;
  return Get_History_Folder(&folder) && Load_History_Picture(folder, name, max_pixels, picture);
}

bool Read_History_Picture_For_Thumbnail(const std::string& name, int box_width, int box_height,
                                        double max_pixels, SPicture* picture,
                                        std::vector<SPngText>* texts, bool* from_thumbnail)
{
  std::wstring folder;
  SHistoryName parsed;
  if (!Parse_History_Name(name, &parsed) || !Get_History_Folder(&folder)) {
    return false;
  }
  const std::wstring path = folder + L"\\" + Widen(name);
  return Read_Png_For_Thumbnail(path.c_str(), box_width, box_height, max_pixels, picture, texts,
                                from_thumbnail);
}

bool Keep_History_Picture(const std::string& name)
{
  std::wstring history;
  std::wstring kept;
  SHistoryName parsed;
  return Parse_History_Name(name, &parsed) && Get_History_Folder(&history) &&
         Get_Kept_Folder(&kept) && Keep_From_History(history, kept, name);
}

bool Recycle_History_Picture(const std::string& name, HWND owner)
{
  std::wstring folder;
  SHistoryName parsed;
  if (!Parse_History_Name(name, &parsed) || name == Shown_History_Name() ||
      !Get_History_Folder(&folder)) {
    return false;
  }
  // The list of files ends in two terminators.
  std::wstring from = folder + L"\\" + Widen(name);
  from.push_back(L'\0');
  from.push_back(L'\0');
  SHFILEOPSTRUCTW operation = {};
  operation.wFunc = FO_DELETE;
  operation.pFrom = from.c_str();
  // Where no Recycle Bin takes the file (a drive without one, a bin turned
  // off), the system asks before it deletes for good instead of deleting
  // silently; the move to the bin itself needs no question.
  operation.hwnd = owner;
  operation.fFlags = FOF_ALLOWUNDO | FOF_NOCONFIRMATION | FOF_WANTNUKEWARNING | FOF_SILENT;
  const int result = SHFileOperationW(&operation);
  return result == 0 && !operation.fAnyOperationsAborted &&
         GetFileAttributesW(from.c_str()) == INVALID_FILE_ATTRIBUTES;
}

void Set_History_Listener(void (*listener)())
{
  Listener = listener;
}
