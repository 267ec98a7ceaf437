#!/usr/bin/env bash
# The schedule waits while the chooser is open: the hourly change of 10:00
# does not run while it is open across the whole minute, and follows once it
# is closed, as a catch-up.
source "$(dirname "$0")/../shell/integration/case.sh"
case_start scenecode_catchup 640x400x24
set_app_dir
reg_set_dword UCA 5
bmp=$APP/skyloom.bmp
command -v faketime >/dev/null || fail "faketime is missing"
# The last change at 09:30, so the change due at 10:00 is the one to catch up.
reg_set_dword LastChangeTime "$(date -u -d '2026-06-01 09:30:00' +%s)"
APP_ENV=(FAKETIME="@2026-06-01 09:59:40" LD_PRELOAD=$FAKETIME_LIB TZ=UTC)
start_app
main_window >/dev/null
ctl post "$(ctl find SkyloomWindowClass Skyloom)" "$WM_COMMAND" "$ID_CHOOSEWALLPAPER" 0
chooser=$(ctl wait SkyloomChooserClass - 20000 vis) || fail "no chooser window"
started=$SECONDS
# The program's clock passes 10:00 about 20 s after its start and leaves that
# minute 60 s later: keep the chooser open until well after.
while [ $((SECONDS - started)) -lt 95 ]; do
  [ ! -e "$bmp" ] || fail "a change ran while the chooser was open"
  ctl find SkyloomChooserClass - >/dev/null || fail "the chooser closed by itself"
  sleep 1
done
ctl post "$chooser" "$WM_CLOSE" 0 0
ctl gone "$chooser" 20000 || fail "the chooser did not close"
wait_until 90 test -s "$bmp" || fail "the change that fell due was not caught up"
echo "caught up $((SECONDS - started)) s after the chooser opened"
exit_app
