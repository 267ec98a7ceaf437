#!/usr/bin/env bash
# One monitor: the picture and the user's wallpaper style as before. A burst of
# display change messages gives exactly one new picture a few seconds after
# the last one; a work-area change with the same monitors gives none, and with
# the schedule "never" a display change gives none.
source "$(dirname "$0")/case.sh"
case_start display_change 1024x768x24
set_app_dir
DESKTOP_KEY='HKCU\Control Panel\Desktop'
reg_set_dword UCA 5
wine_reg add "$DESKTOP_KEY" /v WallpaperStyle /d 2 /f
bmp=$APP/skyloom.bmp

desktop_value() {
  reg_value "$DESKTOP_KEY" "$1"
}

note "one monitor: a screen-sized picture, the style left alone"
start_app -changewallpaper
hwnd=$(main_window)
wait_until 120 test -s "$bmp" || fail "no picture"
sleep 2
check_bmp "$bmp" 1024 768
[ "$(desktop_value WallpaperStyle)" = 2 ] || fail "style is $(desktop_value WallpaperStyle)"

note "a burst of five display changes in two seconds: one picture"
# 24 bits per pixel, 1024 x 768, as Windows sends it.
lparam=$(( (768 << 16) | 1024 ))
for i in 1 2 3 4 5; do
  [ $i = 1 ] || sleep 0.4
  ctl post "$hwnd" "$WM_DISPLAYCHANGE" 24 $lparam || fail "post $i"
done
# The clock starts at once after the last message.
changes=$(watch_changes "$bmp" 30 | tr '\n' ' ')
echo "changes at (1/10 s after the last message): $changes"
set -- $changes
[ $# = 1 ] || fail "$# pictures instead of one"
# Never before the display has settled for three seconds.
[ "$1" -ge 28 ] || fail "the picture came after $1/10 s, before the display settled"
check_bmp "$bmp" 1024 768

note "a display change during a change: no picture during it, one after it"
# Watched from before the posts: the asked change may end before a second post.
watch_changes "$bmp" 40 2 >"$CASE_DIR/watch" &
watcher=$!
ctl post "$hwnd" "$WM_COMMAND" "$ID_CHANGEWALLPAPER" 0 || fail "post the change"
ctl post "$hwnd" "$WM_DISPLAYCHANGE" 24 $lparam || fail "post"
wait $watcher
changes=$(tr '\n' ' ' <"$CASE_DIR/watch")
echo "changes at (1/10 s): $changes"
set -- $changes
[ $# = 2 ] || fail "$# pictures instead of the asked one and one after it"
# The message waits for the change to end, then for the display to settle.
[ $(( $2 - $1 )) -ge 28 ] || fail "the second picture came $(( $2 - $1 ))/10 s after the first"
changes=$(watch_changes "$bmp" 6)
[ -z "$changes" ] || fail "a third picture: $changes"

note "the work area changes, the monitors do not: no picture"
# Sent: a message that carries a text pointer cannot be posted.
ctl send "$hwnd" "$WM_SETTINGCHANGE" "$SPI_SETWORKAREA" 0 >/dev/null || fail "send"
changes=$(watch_changes "$bmp" 8)
[ -z "$changes" ] || fail "a picture after a work-area change: $changes"
exit_app

note "schedule never: a display change gives no picture"
reg_set_dword TextureTimerEnum 4
start_app
hwnd=$(main_window)
sleep 2
ctl post "$hwnd" "$WM_DISPLAYCHANGE" 24 $lparam || fail "post"
changes=$(watch_changes "$bmp" 10)
[ -z "$changes" ] || fail "a picture under the schedule never: $changes"
exit_app
