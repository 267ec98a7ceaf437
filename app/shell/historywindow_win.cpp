/*
 * Shows the History folder as a list of thumbnails, with buttons that act on the selected picture.
 * Opening creates the window, starts the reader threads and lists the folder; names without an
 * entry become jobs, the readers turn jobs into results, and a posted message has the window's
 * thread move the results into the entries and the list. Jobs, results, round and quit flag are
 * shared under one lock. A timer and a history listener cause the list to be built again. Closing
 * saves the place and joins the readers before the entries and images go.
 */
#include "historywindow_win.h"

#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <map>
#include <mutex>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "history_win.h"
#include "historyname.h"
#include "historyplace.h"
#include "picturescale.h"
#include "registry.h"
#include "scenecodecmd_win.h"
#include "settings.h"
#include "shellstate_win.h"
#include "stringtable.h"
#include "toolwindow_win.h"
#include "wallpaper.h"
#include "widetext.h"

#ifndef WM_DPICHANGED
#define WM_DPICHANGED 0x02E0
#endif

namespace {

const wchar_t* const HISTORY_CLASS = L"SkyloomHistoryClass";
// Kept beside the other settings, written when the window closes.
const char* const PLACE_VALUE = "HistoryWindowPlace";
const UINT_PTR RECHECK_TIMER = 1;
// How often the folder is listed again: files deleted or added by hand, and a
// language switched on the Settings page.
const UINT RECHECK_MS = 1500;
// Readers beside the window's thread: two, or up to four on a machine with
// the cores for them.
int Reader_Count()
{
  // The count may be 0 when the system cannot tell, which gives two readers; 6 cores give three
  // and 8 give four.
  const unsigned int cores = std::thread::hardware_concurrency();
  return cores >= 8 ? 4 : cores >= 6 ? 3 : 2;
}
// The loading and the "cannot be shown" tiles come first in the image list.
const int IMAGE_LOADING = 0;
// Both indexes hold because Rebuild_List empties the image list and then adds these two tiles
// first, in this order.
const int IMAGE_BROKEN = 1;

// The numbers leave the window in the answer to WM_HISTORY_ITEM, where 4 is a flag of its own, so
// they must stay below 4.
enum EThumbState { THUMB_LOADING = 0, THUMB_READY = 1, THUMB_BROKEN = 2 };

// What the window's thread knows of one picture. Code and Pixels stay empty until a reader's
// result is taken; an empty Code after that means the picture has none or could not be read.
struct SEntry {
  EThumbState State = THUMB_LOADING;
  bool Stored = false;  // from the thumbnail in its file
  std::string Code;
  std::vector<unsigned int> Pixels;  // ThumbWidth x ThumbHeight, top-down
};

// A job carries the round it was queued in, so a reader can tell after a long read whether its
// result is still wanted.
struct SJob {
  int Round;
  std::string Name;
};

// A result on its way from a reader to the window's thread. The reader fills it without the lock
// and takes the lock just to move it into Finished.
struct SDone {
  std::string Name;
  bool Good;
  bool Stored;
  std::string Code;
  std::vector<unsigned int> Pixels;
};

// Shared with the readers: the jobs of this round and what they finished.
std::mutex Lock;
// Notified after jobs are queued and after Quit is set, the two conditions a waiting reader looks
// for.
std::condition_variable Wake;
std::deque<SJob> Jobs;
std::deque<SDone> Finished;
// Goes up when the readers are stopped, so a message from an earlier window's readers no longer
// matches. The window's thread alone changes it, which lets that thread read it without the lock;
// the readers read it under the lock.
int Round = 0;
bool Quit = false;
// Must be joined before it is cleared: destroying a std::thread that is still joinable ends the
// program.
std::vector<std::thread> Readers;

// The rest is the window thread's.
HWND Window = NULL;
HWND List = NULL;
HFONT Font = NULL;
HIMAGELIST Images = NULL;
double Scale = 1.0;
int ThumbWidth = 0;
int ThumbHeight = 0;
double PixelLimit = 0;
// The position of a name here is also its item index in the list. Rebuild_List replaces Order and
// Entries together, so each listed name has an entry.
std::vector<std::string> Order;  // the names as listed, newest first
std::map<std::string, SEntry> Entries;
// Empty when none of the History pictures is on the desktop; no tile is framed then.
std::string ShownName;
// The title as last set; the timer compares it with the string table to notice a switched
// language.
std::wstring TitleShown;
// True while Act runs a command. It turns away a second command and keeps the timer from listing
// again if messages are handled meanwhile.
bool ActionRunning = false;

struct SButton {
  int Id;
  int TextKey;
};
// The order from left to right and also the tab order. Lay_Out counts on five buttons with four
// gaps between them, and on the folder button being last.
const SButton BUTTONS[] = {
    {IDC_HISTORY_SET, T_HISTORY_SET},           {IDC_HISTORY_KEEP, T_HISTORY_KEEP},
    {IDC_HISTORY_COPY, T_COPYSCENECODE},        {IDC_HISTORY_DELETE, T_HISTORY_DELETE},
    {IDC_HISTORY_FOLDER, T_HISTORY_OPENFOLDER},
};

// --- Reading thumbnails, off the window's thread -----------------------------

void Read_Thumbnail(const std::string& name, int width, int height, double limit, SPicture& picture,
                    SDone* done)
{
  // The name goes in first so that a failed read still finds its entry. Good becomes true as the
  // last step, so each early return reports a picture that cannot be shown.
  done->Name = name;
  done->Good = false;
  done->Stored = false;
  SHistoryName parsed;
  std::vector<SPngText> texts;
  try {
    if (!Parse_History_Name(name, &parsed) ||
        !Read_History_Picture_For_Thumbnail(name, width, height, limit, &picture, &texts,
                                            &done->Stored))
      return;
    // Not ours unless its Seed text is the seed in its name.
    const std::string* seed = Find_Png_Text(texts, "Seed");
    if (seed == NULL || *seed != std::to_string(parsed.Seed))
      return;
    const std::string* code = Find_Png_Text(texts, "Code");
    done->Code = code != NULL ? *code : std::string();
    done->Pixels = Scale_Picture_Down(picture, width, height);
    done->Good = true;
  } catch (const std::bad_alloc&) {
    // Too little memory makes this one picture broken instead of ending the thread. The decoded
    // picture is given up too, so the next job starts with that memory free.
    done->Pixels.clear();
    picture = SPicture();
  }
}

// The body of one reader: takes the oldest job, reads it, hands over the result and tells the
// window, until Quit is set. Size and limit come as copies, so a reader touches none of the window
// thread's variables.
void Read_Thumbnails(HWND window, int width, int height, double limit)
{
  // The window's thread comes first: it must answer at once.
  SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_LOWEST);
  // One picture's memory for all the reads of this thread.
  SPicture picture;
  for (;;) {
    SJob job;
    {
      std::unique_lock<std::mutex> guard(Lock);
      // The condition is tested before sleeping as well as after waking, so a job queued before
      // this reader got here is not missed.
      Wake.wait(guard, [] { return Quit || !Jobs.empty(); });
      // Tested before the queue, so jobs still waiting do not hold up closing.
      if (Quit)
        return;
      job = Jobs.front();
      Jobs.pop_front();
    }
    // Decoding runs without the lock, so the window's thread can queue jobs and collect results
    // meanwhile.
    SDone done;
    Read_Thumbnail(job.Name, width, height, limit, picture, &done);
    {
      std::lock_guard<std::mutex> guard(Lock);
      // The window may have closed during the read. The result is dropped, and with Quit set the
      // next turn of the loop leaves.
      if (Quit || job.Round != Round)
        continue;
      Finished.push_back(std::move(done));
    }
    // Posted, not sent: the window's thread may be waiting in Stop_Readers for this very reader,
    // and a sent message would then block both.
    PostMessageW(window, WM_HISTORY_THUMB, static_cast<WPARAM>(job.Round), 0);
  }
}

// Returns when each reader has ended. Quit is looked at between reads, not within one, so a
// picture being decoded is finished first.
void Stop_Readers()
{
  {
    std::lock_guard<std::mutex> guard(Lock);
    Quit = true;
    Jobs.clear();
    Finished.clear();
    Round++;
  }
  Wake.notify_all();
  // The lock is released by now; a reader needs it to see Quit, so joining while holding it would
  // hang.
  for (std::thread& reader : Readers) {
    if (reader.joinable())
      reader.join();
  }
  Readers.clear();
}

// --- Images ------------------------------------------------------------------

// A DIB section of the thumbnail's size holding pixels (a plain dark tile
// when pixels is null); framed when it is the picture on the desktop.
HBITMAP Make_Tile(const std::vector<unsigned int>* pixels, bool framed)
{
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = ThumbWidth;
  // A negative height makes the rows run from the top down, the order in which Pixels holds them.
  info.bmiHeader.biHeight = -ThumbHeight;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  // This memory belongs to the bitmap and goes away with it.
  void* bits = NULL;
  HDC screen = GetDC(NULL);
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, NULL, 0);
  ReleaseDC(NULL, screen);
  if (bitmap == NULL || bits == NULL)
    return NULL;
  unsigned int* out = static_cast<unsigned int*>(bits);
  const size_t count = static_cast<size_t>(ThumbWidth) * ThumbHeight;
  // Pixels of any other size get the plain tile, so the copy cannot run past the bitmap.
  if (pixels != NULL && pixels->size() == count) {
    std::copy(pixels->begin(), pixels->end(), out);
  } else {
    std::fill(out, out + count, 0x00282830u);
  }
  if (framed) {
    // An amber frame marks the desktop's picture, apart from the selection's
    // colour; its label says so too.
    const unsigned int colour = 0x00E8B000u;
    // The frame is 3 pixels at scale 1 and 6 at scale 2, and no thinner than 2. It is drawn over
    // the picture's edge, so the tile keeps its size.
    const int frame = std::max(2, static_cast<int>(3 * Scale));
    for (int y = 0; y < ThumbHeight; y++) {
      for (int x = 0; x < ThumbWidth; x++) {
        if (x < frame || y < frame || x >= ThumbWidth - frame || y >= ThumbHeight - frame)
          out[static_cast<size_t>(y) * ThumbWidth + x] = colour;
      }
    }
  }
  GdiFlush();
  return bitmap;
}

// Takes over the bitmap: the image list keeps a copy, so the bitmap is deleted whether or not
// adding worked. A failure shows the loading tile instead.
int Add_Image(HBITMAP bitmap)
{
  if (bitmap == NULL)
    return IMAGE_LOADING;
  const int index = ImageList_Add(Images, bitmap, NULL);
  DeleteObject(bitmap);
  return index >= 0 ? index : IMAGE_LOADING;
}

// A tile with its text centred vertically as well.
HBITMAP Make_Text_Tile(const wchar_t* text, bool framed)
{
  HBITMAP bitmap = Make_Tile(NULL, framed);
  if (bitmap == NULL || text == NULL)
    return bitmap;
  HDC dc = CreateCompatibleDC(NULL);
  HGDIOBJ old_bitmap = SelectObject(dc, bitmap);
  HGDIOBJ old_font = SelectObject(dc, Font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(235, 235, 235));
  const int margin = static_cast<int>(6 * Scale);
  // DrawText centres vertically for single lines only, so the wrapped text is measured first: 32
  // pixels of text on a tile of 108 start at 38.
  RECT measured = {0, 0, ThumbWidth - 2 * margin, 0};
  DrawTextW(dc, text, -1, &measured, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_CENTER);
  const int height = measured.bottom - measured.top;
  RECT r = {margin, std::max(0, (ThumbHeight - height) / 2), ThumbWidth - margin, ThumbHeight};
  DrawTextW(dc, text, -1, &r, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
  // The bitmap must leave this device context before the image list can use it, and the font must
  // leave before the context is deleted.
  SelectObject(dc, old_font);
  SelectObject(dc, old_bitmap);
  DeleteDC(dc);
  // GDI may still hold drawing calls back; this completes them in the bitmap before it is handed
  // on.
  GdiFlush();
  return bitmap;
}

// Plain loading and broken tiles share the two fixed images; a ready or framed tile adds an image
// of its own at each call. Those add up until Rebuild_List empties the image list. Call it with
// listed names, as the lookup would create an entry for an unknown one.
int Image_Of(const std::string& name)
{
  const SEntry& entry = Entries[name];
  const bool framed = name == ShownName;
  switch (entry.State) {
    case THUMB_READY:
      return Add_Image(Make_Tile(&entry.Pixels, framed));
    case THUMB_BROKEN:
      return framed ? Add_Image(Make_Text_Tile(CStringTable::Get_Wide_Text(T_HISTORY_BROKEN), true))
                    : IMAGE_BROKEN;
    default:
      return framed ? Add_Image(Make_Tile(NULL, true)) : IMAGE_LOADING;
  }
}

// --- The list ----------------------------------------------------------------

// "date time" in the user's formats, from the name's local time; the desktop's
// picture says so on a line of its own.
std::wstring Label_Of(const std::string& name)
{
  SHistoryName parsed;
  std::wstring label;
  // In YYYYMMDD-HHMMSS the date digits stand at 0 to 7, the dash at 8 and the clock digits at 9 to
  // 14, which makes 15 characters.
  if (Parse_History_Name(name, &parsed) && parsed.Stamp.size() == 15) {
    SYSTEMTIME time = {};
    time.wYear = static_cast<WORD>(std::atoi(parsed.Stamp.substr(0, 4).c_str()));
    time.wMonth = static_cast<WORD>(std::atoi(parsed.Stamp.substr(4, 2).c_str()));
    time.wDay = static_cast<WORD>(std::atoi(parsed.Stamp.substr(6, 2).c_str()));
    time.wHour = static_cast<WORD>(std::atoi(parsed.Stamp.substr(9, 2).c_str()));
    time.wMinute = static_cast<WORD>(std::atoi(parsed.Stamp.substr(11, 2).c_str()));
    time.wSecond = static_cast<WORD>(std::atoi(parsed.Stamp.substr(13, 2).c_str()));
    wchar_t date[100] = L"";
    wchar_t clock[100] = L"";
    // When either call fails, for instance for a month 13, the label stays empty and the file name
    // takes its place below.
    if (GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &time, NULL, date, 100) > 0 &&
        GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &time, NULL, clock, 100) > 0) {
      label = std::wstring(date) + L" " + clock;
    }
  }
  if (label.empty())
    label = Wide_From_Utf8(name.c_str());
  if (name == ShownName)
    label += std::wstring(L"\n") + CStringTable::Get_Wide_Text(T_HISTORY_SHOWN);
  return label;
}

// The index of the selected item, or -1 for none. The list allows a single selection, so the first
// one found is the only one.
int Selected()
{
  return static_cast<int>(
      SendMessageW(List, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

// The selected picture's name, or empty for no selection. It looks the index up in Order, so it is
// right as long as the list and Order match.
std::string Selected_Name()
{
  const int index = Selected();
  return index >= 0 && index < static_cast<int>(Order.size()) ? Order[static_cast<size_t>(index)]
                                                              : std::string();
}

void Select(int index)
{
  if (Order.empty())
    return;
  // An index past the end moves to the last item: after the last of five is deleted, index 4
  // becomes 3. An empty list has already returned above.
  index = std::max(0, std::min(index, static_cast<int>(Order.size()) - 1));
  LVITEMW item = {};
  item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  item.state = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageW(List, LVM_SETITEMSTATE, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
  SendMessageW(List, LVM_ENSUREVISIBLE, static_cast<WPARAM>(index), FALSE);
}

void Update_Buttons()
{
  const std::string name = Selected_Name();
  const bool have = !name.empty();
  // No selection counts as broken. A picture still loading can be set and kept, since neither
  // command needs its thumbnail.
  const EThumbState state = have ? Entries[name].State : THUMB_BROKEN;
  EnableWindow(GetDlgItem(Window, IDC_HISTORY_SET), have && state != THUMB_BROKEN);
  EnableWindow(GetDlgItem(Window, IDC_HISTORY_KEEP), have && state != THUMB_BROKEN);
  // While the picture loads, it is not yet known whether it has a code, so copying stays possible
  // and Act reads the file itself.
  EnableWindow(GetDlgItem(Window, IDC_HISTORY_COPY),
               have && (state == THUMB_LOADING || !Entries[name].Code.empty()));
  // The picture on the desktop stays: its file is what the desktop shows.
  EnableWindow(GetDlgItem(Window, IDC_HISTORY_DELETE), have && name != ShownName);
}

// Marks each name with the current round. The names keep their order, so the readers begin with
// the newest.
void Queue_Reads(const std::vector<std::string>& names)
{
  {
    std::lock_guard<std::mutex> guard(Lock);
    for (const std::string& name : names)
      Jobs.push_back({Round, name});
  }
  Wake.notify_all();
}

// Lists the folder again and shows it: pictures already read keep their
// thumbnails, new ones are read, the selection stays on its picture.
void Rebuild_List()
{
  // Both must be read before Order is replaced, because the selected index refers to the old list.
  const std::string selected = Selected_Name();
  const int selected_index = Selected();
  Order = History_Pictures_Newest_First();
  ShownName = Shown_History_Name();
  std::map<std::string, SEntry> kept;
  std::vector<std::string> to_read;
  for (const std::string& name : Order) {
    auto found = Entries.find(name);
    if (found != Entries.end()) {
      // Moving the entry keeps its pixels, so nothing is decoded twice. An entry still loading
      // moves too and is not queued again, as its job is already with the readers. Entries of
      // files that are gone vanish with the swap.
      kept[name] = std::move(found->second);
    } else {
      kept[name] = SEntry();
      to_read.push_back(name);
    }
  }
  Entries.swap(kept);

  // Without this the list would repaint for each item removed and inserted.
  SendMessageW(List, WM_SETREDRAW, FALSE, 0);
  SendMessageW(List, LVM_DELETEALLITEMS, 0, 0);
  // The index -1 removes all images. The items go first, since their image numbers mean nothing
  // from here on; the two shared tiles then take 0 and 1 again.
  ImageList_Remove(Images, -1);
  Add_Image(Make_Tile(NULL, false));
  Add_Image(Make_Text_Tile(CStringTable::Get_Wide_Text(T_HISTORY_BROKEN), false));
  for (size_t i = 0; i < Order.size(); i++) {
    const std::wstring label = Label_Of(Order[i]);
    LVITEMW item = {};
    item.mask = LVIF_TEXT | LVIF_IMAGE;
    item.iItem = static_cast<int>(i);
    // The list copies the text while it inserts the item, so the label need not outlive this turn
    // of the loop.
    item.pszText = const_cast<wchar_t*>(label.c_str());
    item.iImage = Image_Of(Order[i]);
    SendMessageW(List, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
  }
  SendMessageW(List, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(List, NULL, TRUE);

  // The same picture is selected again if it is still there, else whatever now stands at the old
  // position, else the newest. Deleting item 3 therefore selects the picture that moved up to 3.
  int index = 0;
  const auto again = std::find(Order.begin(), Order.end(), selected);
  if (!selected.empty() && again != Order.end())
    index = static_cast<int>(again - Order.begin());
  else if (selected_index >= 0)
    index = selected_index;
  Select(index);
  Update_Buttons();
  Queue_Reads(to_read);
}

// A finished thumbnail into its place.
void Take_Finished()
{
  std::deque<SDone> done;
  {
    std::lock_guard<std::mutex> guard(Lock);
    // Swapping takes all results at once and holds the lock briefly. One message may thus collect
    // results of several; the later messages find the queue empty, which does no harm.
    done.swap(Finished);
  }
  for (SDone& d : done) {
    auto found = Entries.find(d.Name);
    // The file left the folder after its read was queued, so its result has no place to go.
    if (found == Entries.end())
      continue;
    SEntry& entry = found->second;
    entry.State = d.Good ? THUMB_READY : THUMB_BROKEN;
    entry.Stored = d.Good && d.Stored;
    entry.Code = d.Code;
    // Takes the pixels without copying them.
    entry.Pixels.swap(d.Pixels);
    const auto at = std::find(Order.begin(), Order.end(), d.Name);
    if (at == Order.end())
      continue;
    LVITEMW item = {};
    item.mask = LVIF_IMAGE;
    item.iItem = static_cast<int>(at - Order.begin());
    item.iImage = Image_Of(d.Name);
    SendMessageW(List, LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
  }
  Update_Buttons();
}

// Broken pictures count as read, because their reading is over. With stored_only, just those count
// whose thumbnail came from the file itself.
int Count_Read(bool stored_only)
{
  int read = 0;
  for (const auto& entry : Entries)
    read += entry.second.State != THUMB_LOADING && (!stored_only || entry.second.Stored) ? 1 : 0;
  return read;
}

// Each item drawn here: the list would tint a selected picture over, which
// hides it; a frame in the selection's colour marks it instead.
LRESULT Draw_Item(NMLVCUSTOMDRAW* draw)
{
  // Asks for a notification before each item; without this answer the item stage below would not
  // be reached.
  if (draw->nmcd.dwDrawStage == CDDS_PREPAINT)
    return CDRF_NOTIFYITEMDRAW;
  if (draw->nmcd.dwDrawStage != CDDS_ITEMPREPAINT)
    return CDRF_DODEFAULT;
  const int index = static_cast<int>(draw->nmcd.dwItemSpec);
  wchar_t text[300] = L"";
  LVITEMW item = {};
  item.mask = LVIF_IMAGE | LVIF_STATE | LVIF_TEXT;
  item.iItem = index;
  item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  item.pszText = text;
  item.cchTextMax = 300;
  // If the item cannot be fetched, the list draws it in its own way.
  if (!SendMessageW(List, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item)))
    return CDRF_DODEFAULT;
  // LVM_GETITEMRECT reads from the left member which part is wanted and then overwrites the whole
  // rectangle with that part's place.
  RECT icon = {LVIR_ICON, 0, 0, 0};
  RECT label = {LVIR_LABEL, 0, 0, 0};
  RECT bounds = {LVIR_BOUNDS, 0, 0, 0};
  SendMessageW(List, LVM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&icon));
  SendMessageW(List, LVM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&label));
  SendMessageW(List, LVM_GETITEMRECT, static_cast<WPARAM>(index),
               reinterpret_cast<LPARAM>(&bounds));
  HDC dc = draw->nmcd.hdc;
  // The whole item is cleared first, since the list itself paints nothing of it after the answer
  // at the end.
  FillRect(dc, &bounds, GetSysColorBrush(COLOR_WINDOW));
  const bool selected = (item.state & LVIS_SELECTED) != 0;
  // Centres the tile in the icon's area: an area 208 wide puts a tile of 192 in by 8 pixels.
  const int x = icon.left + std::max(0, static_cast<int>(icon.right - icon.left) - ThumbWidth) / 2;
  const int y = icon.top + std::max(0, static_cast<int>(icon.bottom - icon.top) - ThumbHeight) / 2;
  if (selected) {
    const int frame = std::max(2, static_cast<int>(3 * Scale));
    // A filled rectangle larger than the tile; the image drawn over it afterwards leaves just the
    // edge visible, so the picture is not covered.
    RECT around = {x - frame, y - frame, x + ThumbWidth + frame, y + ThumbHeight + frame};
    FillRect(dc, &around, GetSysColorBrush(COLOR_HIGHLIGHT));
  }
  ImageList_Draw(Images, item.iImage, dc, x, y, ILD_NORMAL);
  // The label as tall as its lines need, below the picture.
  RECT measured = {label.left, label.top, label.right, label.top};
  HGDIOBJ old_font = SelectObject(dc, Font);
  DrawTextW(dc, text, -1, &measured, DT_CALCRECT | DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
  // The label's whole width: the measure and the drawing may differ by a pixel.
  measured.left = label.left;
  measured.right = label.right;
  const bool has_focus = GetFocus() == List;
  if (selected) {
    // A selection without the keyboard focus is shown in the button colour, so the user sees where
    // the keys go.
    FillRect(dc, &measured, GetSysColorBrush(has_focus ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
    SetTextColor(dc, GetSysColor(has_focus ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  } else {
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  }
  SetBkMode(dc, TRANSPARENT);
  DrawTextW(dc, text, -1, &measured, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
  if (selected && has_focus && (item.state & LVIS_FOCUSED) != 0)
    DrawFocusRect(dc, &measured);
  SelectObject(dc, old_font);
  return CDRF_SKIPDEFAULT;
}

// --- Actions -------------------------------------------------------------------

void Act(int id)
{
  const std::string name = Selected_Name();
  // Opening the folder needs no selection and changes nothing here, so it comes before the busy
  // test and works on an empty list too.
  if (id == IDC_HISTORY_FOLDER) {
    std::wstring folder;
    if (History_Folder(&folder))
      ShellExecuteW(NULL, L"open", folder.c_str(), NULL, NULL, SW_SHOWNORMAL);
    else
      MessageBeep(MB_OK);
    return;
  }
  // A change in progress (the chooser, a nested loop) goes first.
  if (name.empty() || IsBusy || ActionRunning) {
    MessageBeep(MB_OK);
    return;
  }
  // A copy, not a reference: a question from the system during an action can let messages through,
  // and a refresh would then replace Entries.
  const SEntry entry = Entries[name];
  bool good = false;
  // No change may start while an action runs: the idle loop is not reached,
  // and commands that draw wait for IsBusy.
  ActionRunning = true;
  IsBusy = true;
  HCURSOR old_cursor = SetCursor(LoadCursor(NULL, IDC_WAIT));
  switch (id) {
    case IDC_HISTORY_SET:
      good = entry.State != THUMB_BROKEN && Show_History_Wallpaper(name);
      break;
    case IDC_HISTORY_KEEP:
      good = entry.State != THUMB_BROKEN && Keep_History_Picture(name);
      break;
    case IDC_HISTORY_COPY: {
      std::string code = entry.Code;
      // The reader has not delivered this picture yet, so its code is read here, on the window's
      // thread, under the wait cursor.
      if (entry.State == THUMB_LOADING) {
        SPicture picture;
        std::vector<SPngText> texts;
        if (Read_History_Picture_For_Thumbnail(name, ThumbWidth, ThumbHeight, PixelLimit, &picture,
                                               &texts)) {
          const std::string* text = Find_Png_Text(texts, "Code");
          code = text != NULL ? *text : std::string();
        }
      }
      // Tells by itself when there is no code or the clipboard is busy.
      Copy_Code_Text(Window, code);
      good = true;
      break;
    }
    case IDC_HISTORY_DELETE:
      // ShownName is what the list last showed; Recycle_History_Picture compares again with the
      // picture shown at that moment.
      good = name != ShownName && Recycle_History_Picture(name, Window);
      break;
    default:
      good = true;
      break;
  }
  // Both flags are cleared before the list is built again; while either stays set, Act turns each
  // later command away except opening the folder.
  SetCursor(old_cursor);
  IsBusy = false;
  ActionRunning = false;
  if (!good)
    MessageBeep(MB_OK);
  // The window may have been closed during the action. Setting moves the frame, deleting removes
  // an item, and a failure may mean that the file is gone, so these cases list the folder again.
  if (Window != NULL && (id == IDC_HISTORY_SET || id == IDC_HISTORY_DELETE || !good))
    Rebuild_List();
}

// --- The window ------------------------------------------------------------------

void Apply_Texts()
{
  TitleShown = CStringTable::Get_Wide_Text(T_HISTORY_TITLE);
  SetWindowTextW(Window, TitleShown.c_str());
  for (const SButton& button : BUTTONS)
    SetDlgItemTextW(Window, button.Id, CStringTable::Get_Wide_Text(button.TextKey));
}

int Button_Height()
{
  return static_cast<int>(26 * Scale);
}

int Gap()
{
  return static_cast<int>(10 * Scale);
}

// Each button as wide as its text needs, at least a common width.
int Button_Width(int key)
{
  HDC dc = GetDC(Window);
  // Without selecting the font the text would be measured in the device context's default one, and
  // the buttons would not fit their labels.
  HGDIOBJ old = SelectObject(dc, Font);
  RECT r = {0, 0, 0, 0};
  DrawTextW(dc, CStringTable::Get_Wide_Text(key), -1, &r, DT_CALCRECT | DT_SINGLELINE);
  SelectObject(dc, old);
  ReleaseDC(Window, dc);
  // At scale 1 a text of 100 pixels gives a button of 124, and one of 50 gives the common 90.
  return std::max(static_cast<int>(90 * Scale),
                  static_cast<int>(r.right - r.left) + static_cast<int>(24 * Scale));
}

int Buttons_Width()
{
  int width = 0;
  for (const SButton& button : BUTTONS)
    width += Button_Width(button.TextKey) + Gap();
  // The loop adds a gap after each button; the one after the last is taken off again.
  return width - Gap();
}

void Lay_Out()
{
  RECT client;
  GetClientRect(Window, &client);
  const int gap = Gap();
  const int bh = Button_Height();
  // A client area 500 high at scale 1 puts the list from 10 to 454 and the buttons from 464 to
  // 490. The lower bound leaves the list at least one pixel.
  const int list_bottom = std::max(gap + 1, static_cast<int>(client.bottom) - 2 * gap - bh);
  MoveWindow(List, gap, gap, std::max(1, static_cast<int>(client.right) - 2 * gap),
             list_bottom - gap, TRUE);
  int x = gap;
  const int y = client.bottom - gap - bh;
  // A window narrower than the buttons' texts (a small screen at a large
  // scale) shares out what there is.
  const int room = std::max(1, static_cast<int>(client.right) - 2 * gap);
  const int wanted = Buttons_Width();
  for (const SButton& button : BUTTONS) {
    int width = Button_Width(button.TextKey);
    // The four gaps keep their size, so they are taken off both sides of the ratio. With 640
    // wanted, 440 there and gaps of 10, a button of 100 becomes 100 * 400 / 600 = 66.
    if (wanted > room)
      width = std::max(1, width * (room - 4 * gap) / std::max(1, wanted - 4 * gap));
    // "Open folder" stands apart at the right end.
    const int left = button.Id == IDC_HISTORY_FOLDER
                         ? std::max(x, static_cast<int>(client.right) - gap - width)
                         : x;
    MoveWindow(GetDlgItem(Window, button.Id), left, y, width, bh, TRUE);
    x = left + width + gap;
  }
}

void Min_Size(int* width, int* height)
{
  // Two of the three gaps are the side margins, so at the least width the buttons still get their
  // full size. The frame is added because the callers compare outer sizes.
  RECT frame = {0, 0, Buttons_Width() + 3 * Gap(), ThumbHeight + 4 * Gap() + Button_Height() + 60};
  AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, FALSE, WS_EX_APPWINDOW | WS_EX_CONTROLPARENT);
  *width = frame.right - frame.left;
  *height = frame.bottom - frame.top;
}

void Save_Place()
{
  WINDOWPLACEMENT placement = {};
  placement.length = sizeof(placement);
  if (!GetWindowPlacement(Window, &placement))
    return;
  // The normal place, also of a maximised or minimised window; it is in
  // work-area coordinates, which the next opening takes back the same way.
  const RECT& r = placement.rcNormalPosition;
  SWindowPlace place;
  place.Left = r.left;
  place.Top = r.top;
  place.Width = r.right - r.left;
  place.Height = r.bottom - r.top;
  SWindowPlace check;
  // Writes only what Load_Place would accept; any other place leaves the stored value as it was.
  if (!Parse_Window_Place(Format_Window_Place(place), &check))
    return;
  CRegistry key;
  key.Create_Key(REGISTRY_CURRENT_USER, SKYLOOM_REGISTRY_KEY);
  key.Write_String(PLACE_VALUE, Format_Window_Place(place).c_str());
}

// False when the value is missing or does not parse; place is then untouched and the window opens
// at its default size.
bool Load_Place(SWindowPlace* place)
{
  char text[MAX_REGISTRY_TEXT_BYTES] = "";
  CRegistry key;
  key.Create_Key(REGISTRY_CURRENT_USER, SKYLOOM_REGISTRY_KEY);
  return key.Read_String(PLACE_VALUE, text) && Parse_Window_Place(text, place);
}

LRESULT CALLBACK History_Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
  switch (message) {
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      if (id == IDCANCEL) {
        DestroyWindow(hwnd);
        return 0;
      }
      // IsDialogMessageW sends this id for Enter when no button is the default one.
      if (id == IDOK) {
        Act(IDC_HISTORY_SET);
        return 0;
      }
      // Needs the button ids to run without foreign ones in between, from the set command to the
      // folder command.
      if (id >= IDC_HISTORY_SET && id <= IDC_HISTORY_FOLDER && HIWORD(wParam) == BN_CLICKED) {
        Act(id);
        // The keys stay with the pictures.
        if (Window != NULL && id != IDC_HISTORY_FOLDER)
          SetFocus(List);
        return 0;
      }
      break;
    }
    case WM_NOTIFY: {
      const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
      if (header->idFrom != IDC_HISTORY_LIST)
        break;
      if (header->code == NM_CUSTOMDRAW)
        return Draw_Item(reinterpret_cast<NMLVCUSTOMDRAW*>(lParam));
      if (header->code == LVN_ITEMCHANGED) {
        Update_Buttons();
      } else if (header->code == NM_DBLCLK) {
        const NMITEMACTIVATE* activate = reinterpret_cast<const NMITEMACTIVATE*>(lParam);
        // A double click on empty space arrives with item -1.
        if (activate->iItem >= 0)
          Act(IDC_HISTORY_SET);
      }
      return 0;
    }
    case WM_HISTORY_THUMB:
      // The round tells messages of this window's readers from leftovers of earlier ones.
      if (static_cast<int>(wParam) == Round)
        Take_Finished();
      return 0;
    case WM_HISTORY_REFRESH:
      Rebuild_List();
      return 0;
    case WM_HISTORY_QUERY:
      // Answers by wParam: 0 the number of pictures listed, 1 how many are read, 3 how many of
      // those came from a stored thumbnail, anything else the selected index.
      switch (wParam) {
        case 0:
          return static_cast<LRESULT>(Order.size());
        case 1:
          return Count_Read(false);
        case 3:
          return Count_Read(true);
        default:
          return Selected();
      }
    case WM_HISTORY_ITEM: {
      const size_t index = static_cast<size_t>(wParam);
      if (index >= Order.size())
        return -1;
      // The state with 4 added for the desktop's picture: 5 is a ready thumbnail that is also on
      // the desktop. An index outside the list gave -1.
      return static_cast<LRESULT>(Entries[Order[index]].State) |
             (Order[index] == ShownName ? 4 : 0);
    }
    case WM_TIMER:
      if (wParam == RECHECK_TIMER && !ActionRunning) {
        if (TitleShown != CStringTable::Get_Wide_Text(T_HISTORY_TITLE)) {
          // The language was switched: texts, button widths and labels anew.
          Apply_Texts();
          Lay_Out();
          Rebuild_List();
        } else if (History_Pictures_Newest_First() != Order || Shown_History_Name() != ShownName) {
          Rebuild_List();
        }
      }
      return 0;
    case WM_DISPLAYCHANGE: {
      // The window stays on a screen there is, and the desktop's picture may
      // now span differently.
      RECT r;
      GetWindowRect(hwnd, &r);
      HMONITOR monitor = MonitorFromRect(&r, MONITOR_DEFAULTTOPRIMARY);
      MONITORINFO info = {};
      info.cbSize = sizeof(info);
      if (GetMonitorInfoW(monitor, &info)) {
        const SWindowPlace now = {r.left, r.top, r.right - r.left, r.bottom - r.top};
        const SWorkArea work = {info.rcWork.left, info.rcWork.top, info.rcWork.right,
                                info.rcWork.bottom};
        int min_width = 0;
        int min_height = 0;
        Min_Size(&min_width, &min_height);
        // The present place goes in as a stored one, so the window keeps its size and position
        // unless they break a limit.
        const SWindowPlace fitted =
            Fit_Window_Place(true, now, work, min_width, min_height, now.Width, now.Height);
        MoveWindow(hwnd, fitted.Left, fitted.Top, fitted.Width, fitted.Height, TRUE);
      }
      PixelLimit = History_Picture_Limit();
      return 0;
    }
    case WM_DPICHANGED: {
      // Moved to a screen of another scale: the size the system suggests.
      const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
      SetWindowPos(hwnd, NULL, suggested->left, suggested->top, suggested->right - suggested->left,
                   suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case WM_SIZE:
      // Sizes can be announced while the window is still being created, before there is a list to
      // place.
      if (List != NULL)
        Lay_Out();
      return 0;
    case WM_GETMINMAXINFO: {
      MINMAXINFO* info = reinterpret_cast<MINMAXINFO*>(lParam);
      // Comes even before CreateWindowExW returns. Window is still NULL then, so the button texts
      // are measured on the screen's device context; the font already exists by that time.
      if (Font != NULL) {
        int width = 0;
        int height = 0;
        Min_Size(&width, &height);
        info->ptMinTrackSize.x = width;
        info->ptMinTrackSize.y = height;
      }
      return 0;
    }
    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE && List != NULL)
        SetFocus(List);
      return 0;
    case WM_CLOSE:
      DestroyWindow(hwnd);
      return 0;
    case WM_DESTROY:
      // The order matters: the place is saved while Window is still valid, and the listener is
      // removed and the readers are joined before the handles are cleared.
      KillTimer(hwnd, RECHECK_TIMER);
      Save_Place();
      Set_History_Listener(NULL);
      Stop_Readers();
      Window = NULL;
      List = NULL;
      Entries.clear();
      Order.clear();
      // The list was created with LVS_SHAREIMAGELISTS, so it does not destroy the images itself.
      if (Images != NULL)
        ImageList_Destroy(Images);
      Images = NULL;
      if (Font != NULL)
        DeleteObject(Font);
      Font = NULL;
      return 0;
    default:
      break;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// The history listener. It posts the refresh, so the list is rebuilt from the message loop and not
// in the middle of the change that called it.
void Tell_Window()
{
  if (Window != NULL)
    PostMessageW(Window, WM_HISTORY_REFRESH, 0, 0);
}

// Builds the window hidden, with its children and its place, but starts no readers and lists
// nothing; Open_History_Window does that. On false no window is left and the font is freed.
bool Create_History_Window(HWND owner)
{
  if (!Register_Tool_Window_Class(HISTORY_CLASS, History_Proc))
    return false;
  // Sizes follow the display's scaling.
  Scale = Display_Scale();
  NONCLIENTMETRICSW metrics;
  Font = Create_Message_Font(&metrics);
  ThumbWidth = static_cast<int>(192 * Scale);
  ThumbHeight = static_cast<int>(108 * Scale);
  PixelLimit = History_Picture_Limit();

  const DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
  const DWORD ex_style = WS_EX_APPWINDOW | WS_EX_CONTROLPARENT;
  // The size given here is provisional; SetWindowPlacement below sets the real one.
  Window = CreateWindowExW(ex_style, HISTORY_CLASS, L"", style, CW_USEDEFAULT, CW_USEDEFAULT, 400,
                           300, owner, NULL, g_hInst, NULL);
  if (Window == NULL) {
    DeleteObject(Font);
    Font = NULL;
    return false;
  }
  List = CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
                         WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP | LVS_ICON | LVS_SINGLESEL |
                             LVS_SHOWSELALWAYS | LVS_AUTOARRANGE | LVS_SHAREIMAGELISTS,
                         0, 0, 10, 10, Window,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_HISTORY_LIST)), g_hInst,
                         NULL);
  SendMessageW(List, WM_SETFONT, reinterpret_cast<WPARAM>(Font), FALSE);
  Images = ImageList_Create(ThumbWidth, ThumbHeight, ILC_COLOR24, 8, 8);
  SendMessageW(List, LVM_SETIMAGELIST, LVSIL_NORMAL, reinterpret_cast<LPARAM>(Images));
  // A font height is negative when it means the characters' height, hence the absolute value: -12
  // at scale 1 gives a line of 15.
  const int line = std::abs(metrics.lfMessageFont.lfHeight) + static_cast<int>(3 * Scale);
  // Room for the tile and three lines of label: with lines of 15 at scale 1, each item gets 208 x
  // 163.
  SendMessageW(List, LVM_SETICONSPACING, 0,
               MAKELPARAM(ThumbWidth + static_cast<int>(16 * Scale),
                          ThumbHeight + 3 * line + static_cast<int>(10 * Scale)));
  for (const SButton& button : BUTTONS) {
    HWND child = CreateWindowExW(
        0, L"BUTTON", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 0, 10, 10, Window,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(button.Id)), g_hInst, NULL);
    SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(Font), FALSE);
  }
  Apply_Texts();

  // Four across and two down by default; the stored place where it fits a screen.
  RECT work_rect = {0, 0, 1024, 768};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work_rect, 0);
  SWindowPlace stored;
  const bool have_stored = Load_Place(&stored);
  if (have_stored) {
    const RECT r = {stored.Left, stored.Top, stored.Left + stored.Width,
                    stored.Top + stored.Height};
    // Picks the screen that the stored rectangle overlaps most. A place on a screen no longer
    // there overlaps none and falls to the primary one.
    HMONITOR monitor = MonitorFromRect(&r, MONITOR_DEFAULTTOPRIMARY);
    MONITORINFO info = {};
    info.cbSize = sizeof(info);
    if (GetMonitorInfoW(monitor, &info))
      work_rect = info.rcWork;
  }
  const SWorkArea work = {work_rect.left, work_rect.top, work_rect.right, work_rect.bottom};
  int min_width = 0;
  int min_height = 0;
  Min_Size(&min_width, &min_height);
  // At scale 1 with lines of 15 the inside measures 4 * 208 + 30 + 30 = 892 by 2 * 163 + 40 + 26 +
  // 10 = 402; the frame is added next.
  RECT frame = {0, 0, 4 * (ThumbWidth + static_cast<int>(16 * Scale)) + 3 * Gap() + 30,
                2 * (ThumbHeight + 3 * line + static_cast<int>(10 * Scale)) + 4 * Gap() +
                    Button_Height() + 10};
  AdjustWindowRectEx(&frame, style, FALSE, ex_style);
  const SWindowPlace place = Fit_Window_Place(have_stored, stored, work, min_width, min_height,
                                              frame.right - frame.left, frame.bottom - frame.top);
  WINDOWPLACEMENT placement = {};
  placement.length = sizeof(placement);
  GetWindowPlacement(Window, &placement);
  // Sets the place without showing the window, which would otherwise appear before its list is
  // filled.
  placement.showCmd = SW_HIDE;
  placement.rcNormalPosition = {place.Left, place.Top, place.Left + place.Width,
                                place.Top + place.Height};
  SetWindowPlacement(Window, &placement);
  Lay_Out();
  return true;
}

}  // namespace

// There is one window at a time: a second call brings the open one to the front. With the history
// size at 0 it beeps and opens nothing.
void Open_History_Window(HWND owner)
{
  if (Window != NULL) {
    if (IsIconic(Window))
      ShowWindow(Window, SW_RESTORE);
    SetForegroundWindow(Window);
    return;
  }
  HistorySize.Reload();
  if (Effective_History_Size(HistorySize.Get_Value()) == 0) {
    MessageBeep(MB_OK);
    return;
  }
  if (!Create_History_Window(owner)) {
    MessageBeep(MB_OK);
    return;
  }
  {
    std::lock_guard<std::mutex> guard(Lock);
    // Must be reset before the readers start, as they would leave at once on the Quit that the
    // last closing set.
    Quit = false;
    Jobs.clear();
    Finished.clear();
  }
  // Both readers start on the newest, which the window shows first.
  const int readers = Reader_Count();
  // The queue is still empty here; the readers sleep until Rebuild_List queues the names.
  for (int i = 0; i < readers; i++)
    Readers.emplace_back(Read_Thumbnails, Window, ThumbWidth, ThumbHeight, PixelLimit);
  Rebuild_List();
  Set_History_Listener(Tell_Window);
  SetTimer(Window, RECHECK_TIMER, RECHECK_MS, NULL);
  ShowWindow(Window, SW_SHOWNORMAL);
  SetForegroundWindow(Window);
  SetFocus(List);
}

bool Is_History_Window_Open()
{
  return Window != NULL;
}

// Sees a message before it is dispatched; true means it has been dealt with and must not be
// dispatched again. Messages for other windows are left alone.
bool History_Window_Message(MSG* message)
{
  if (Window == NULL || (message->hwnd != Window && !IsChild(Window, message->hwnd)))
    return false;
  if (message->message == WM_KEYDOWN) {
    const bool on_list = message->hwnd == List;
    switch (message->wParam) {
      case VK_ESCAPE:
        DestroyWindow(Window);
        return true;
      case VK_RETURN:
        // With the focus on a button, Enter goes on to IsDialogMessageW below.
        if (on_list) {
          Act(IDC_HISTORY_SET);
          return true;
        }
        break;
      case VK_DELETE:
        if (on_list) {
          Act(IDC_HISTORY_DELETE);
          return true;
        }
        break;
      case 'C':
        // A negative state means the key is down. Returning true also keeps the key press from
        // being translated further, so one press does not copy twice.
        if (GetKeyState(VK_CONTROL) < 0) {
          Act(IDC_HISTORY_COPY);
          return true;
        }
        break;
      default:
        break;
    }
  }
  // Ctrl+C as the keyboard's translation delivers it.
  if (message->message == WM_CHAR && message->wParam == 3) {
    Act(IDC_HISTORY_COPY);
    return true;
  }
  return IsDialogMessageW(Window, message) != 0;
}
