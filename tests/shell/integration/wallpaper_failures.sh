#!/usr/bin/env bash
# A change whose picture cannot go where the setting can hold it, or cannot be
# written at all. A program folder of 300 characters: the picture goes to the
# per-user folder and the wallpaper setting names that whole, existing file.
# A full disk (the per-user folder on a file system of 4 MB, room for one
# picture and not for the next one's temporary file; where no file system can
# be mounted, a temporary name that leads to /dev/full): the old wallpaper
# stays and one balloon from the tray icon says why; the same failure again
# says nothing more.
source "$(dirname "$0")/case.sh"
# Five folders of 57 characters under the case's own: the program's path
# passes 300 characters.
long=$(printf 'program-folder-with-a-long-name-%025d' 0)
CASE_APP_NAME="$long/$long/$long/$long/$long"
CASE_DESKTOP=1024x768 case_start wallpaper_failures 1024x768x24
set_app_dir
reg_set_dword UCA 5
# Only the wallpaper file goes to the small disk.
reg_set_dword HistorySize 0
shots=$(artifact_dir)
local_dir=$WINEPREFIX/drive_c/users/$(whoami)/AppData/Local/Skyloom
fallback=$local_dir/skyloom.bmp
mkdir -p "$local_dir"
small_disk=0
if mount -t tmpfs -o size=4m skyloom-test "$local_dir" 2>/dev/null; then
  small_disk=1
  case_cleanup() { umount "$local_dir" 2>/dev/null; }
fi

note "a program folder of ${#APP_WIN} characters: the picture in the per-user folder"
[ "${#APP_WIN}" -ge 300 ] || fail "the program folder has only ${#APP_WIN} characters"
start_app -changewallpaper
main_window >/dev/null
wait_until 120 test -s "$fallback" || fail "no picture in $local_dir"
installed() { [ -n "$(ctl wallpaper)" ]; }
wait_until 30 installed || fail "no wallpaper set"
setting=$(ctl wallpaper)
echo "wallpaper setting: $setting (${#setting} characters)"
# The same file however the prefix names drive C:.
same_file() { [ "$(realpath -m "$(unix_path "$1")")" = "$(realpath -m "$2")" ]; }
same_file "$setting" "$fallback" || fail "the setting names '$setting'"
check_bmp "$fallback" 1024 768
[ ! -e "$APP/skyloom.bmp" ] || fail "a picture beside the program the setting cannot name"

note "a full disk: the old wallpaper stays, one balloon says why"
balloons() {
  ctl list | awk -F'\t' '$4 == "tooltips_class32" && $3 == 1 { print $1, $6 }'
}
# full_disk: without the small disk, the wallpaper file's temporary name leads
# to /dev/full; a failed write may remove it, so each change sets it again.
full_disk() {
  if [ $small_disk = 1 ]; then
    df -k "$local_dir" | tail -n 1
  else
    note "no small file system here: /dev/full instead"
    ln -sfn /dev/full "$fallback.tmp"
  fi
}
full_disk
before=$(file_id "$fallback")
ctl post "$(ctl find SkyloomWindowClass Skyloom)" "$WM_COMMAND" "$ID_CHANGEWALLPAPER" 0
has_balloon() { [ -n "$(balloons)" ]; }
wait_until 120 has_balloon || fail "no balloon after a change that could not be written"
balloons | tee "$CASE_DIR/balloon.txt"
import -window root -display "$DISPLAY" "$shots/failure_balloon.png" 2>/dev/null || true
[ "$(file_id "$fallback")" = "$before" ] || fail "the old wallpaper file changed"
same_file "$(ctl wallpaper)" "$fallback" || fail "the setting changed"
check_bmp "$fallback" 1024 768
no_balloon() { [ -z "$(balloons)" ]; }
wait_until 60 no_balloon || fail "the balloon stays"

note "the same failure again: nothing more is said"
full_disk
ctl post "$(ctl find SkyloomWindowClass Skyloom)" "$WM_COMMAND" "$ID_CHANGEWALLPAPER" 0
# The change ends (the icon's tip is the idle one again) without a balloon.
seen=""
for i in $(seq 1 100); do
  seen=$(balloons)
  [ -n "$seen" ] && break
  sleep 0.3
done
[ -z "$seen" ] || fail "a second balloon: $seen"
[ "$(file_id "$fallback")" = "$before" ] || fail "the old wallpaper file changed"
exit_app
