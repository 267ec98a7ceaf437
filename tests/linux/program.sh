#!/usr/bin/env bash
# The Linux program's commands, settings file, faults and schedule, one case
# per run:  program.sh CASE SKYLOOM
source "$(dirname "$0")/linuxtest.sh"
case_name=$1
lt_begin "$2"

case_usage() {
  local command
  for command in change previous keep open-kept schedule status; do
    run_skyloom "$command" --help
    lt_check "$command --help: exit 0 and its usage" \
      test $rc = 0 -a "$(head -n 1 <<<"$out" | cut -d' ' -f1-3)" = "usage: skyloom $command"
  done
  # Each wrong use: exit 2, the reason first, then the usage.
  local -a cases=(
    ""
    "bogus"
    "change --bogus"
    "change --seed abc"
    "change --out x.png"
    "change --layout 64x48+0+0:1:1"
    "change --print-code"
    "change --size 0x10"
    "change --hour 24"
    "previous now"
    "schedule"
    "schedule weekly"
    "schedule hourly daily"
    "status --all"
  )
  local line
  for line in "${cases[@]}"; do
    run_skyloom $line
    lt_check "'skyloom $line': exit 2" test $rc = 2
    grep -q "usage: skyloom" <<<"$err" || lt_fail "'skyloom $line' shows no usage: $err"
  done
}

case_faults() {
  # No display at all.
  run_skyloom change
  lt_check "no display: exit 1, one line" test $rc = 1 -a "$(wc -l <<<"$err")" = 1
  grep -q "no display" <<<"$err" || lt_fail "reason: $err"
  # A display that is not there.
  DISPLAY=:4242 run_skyloom change
  lt_check "a display that cannot be opened: exit 1, one line" test $rc = 1 -a "$(wc -l <<<"$err")" = 1
  # A GNOME session without a D-Bus session bus.
  XDG_CURRENT_DESKTOP=GNOME DISPLAY=:4242 run_skyloom change
  lt_check "GNOME without D-Bus: exit 1, one line" test $rc = 1 -a "$(wc -l <<<"$err")" = 1

  # Xvfb here reads its root window back black whatever its background, so
  # the X server is Xorg's dummy driver with one monitor.
  lt_xorg 320x200
  # Two changes at once: both end well, one after the other, and the desktop
  # shows the picture History names as shown.
  local pids=() i
  for i in 1 2; do
    "$SKYLOOM" change --seed $((80 + i)) >"$LT_DIR/out$i" 2>"$LT_DIR/err$i" &
    pids+=($!)
  done
  local codes=""
  for i in 0 1; do
    wait "${pids[i]}" && codes+="0" || codes+="$?"
  done
  lt_check "two changes at once both succeed" test "$codes" = 00
  lt_check "both are in History" test "$(ls "$XDG_DATA_HOME/skyloom/history" | wc -l)" = 2
  lt_check "no half file anywhere" test -z "$(find "$HOME" -name '*.tmp')"
  lt_root_png "$LT_DIR/root.png"
  lt_check "the desktop shows the picture recorded as shown" \
    lt_same_pixels "$LT_DIR/root.png" "$XDG_DATA_HOME/skyloom/history/$(cat "$XDG_DATA_HOME/skyloom/shown")"

  # History unusable (its folder is a file): the wallpaper still changes.
  rm -rf "$XDG_DATA_HOME/skyloom/history"
  echo "not a folder" >"$XDG_DATA_HOME/skyloom/history"
  run_skyloom change --seed 90
  lt_check "an unusable History: the change still succeeds" test $rc = 0
  grep -q "History" <<<"$err" || lt_fail "the History problem is told: $err"
  lt_root_png "$LT_DIR/root.png"
  lt_check "and the desktop shows the new picture" lt_same_pixels "$LT_DIR/root.png" "$(field wallpaper)"
  rm -f "$XDG_DATA_HOME/skyloom/history"

  local history=$XDG_DATA_HOME/skyloom/history
  mkdir -p "$history"
  # A full History: a tiny file system over it, in a mount namespace of its own.
  if [ "$(id -u)" != 0 ]; then
    echo "skipped: a full History (mounting a tiny file system needs root)"
  elif ! unshare --mount true 2>/dev/null; then
    echo "skipped: a full History (this machine refuses a mount namespace: unshare --mount)"
  else
    rc=0
    out=$(unshare --mount bash -c 'mount -t tmpfs -o size=12k tmpfs "$1" && "$2" change --seed 91 && echo "left: $(ls -A "$1" | tr "\n" " ")"' \
      _ "$history" "$SKYLOOM" 2>"$LT_DIR/stderr") || rc=$?
    err=$(cat "$LT_DIR/stderr")
    lt_check "a full History: the change still succeeds ($err)" test $rc = 0
    grep -q "History" <<<"$err" || lt_fail "the History problem is told: $err"
    lt_check "and leaves no half file in it" test "$(field left:)" = ""
  fi

  # A read-only History for a user who cannot write there.
  if [ "$(id -u)" != 0 ]; then
    echo "skipped: a read-only History (running as another user needs root)"
  else
    chmod 755 "$LT_DIR"
    chown -R nobody:nogroup "$HOME"
    chmod 555 "$history"
    rc=0
    out=$(setpriv --reuid=nobody --regid=nogroup --clear-groups "$SKYLOOM" change --seed 92 2>"$LT_DIR/stderr") || rc=$?
    err=$(cat "$LT_DIR/stderr")
    lt_check "a read-only History: the change still succeeds ($err)" test $rc = 0
    grep -q "History" <<<"$err" || lt_fail "the History problem is told: $err"
    chown -R root:root "$HOME"
    chmod 755 "$history"
  fi

  # History off: nothing is saved there, and keep takes the file on the desktop.
  mkdir -p "$XDG_CONFIG_HOME/skyloom"
  printf 'HistorySize=0\n' >"$XDG_CONFIG_HOME/skyloom/settings.ini"
  local before
  before=$(ls "$XDG_DATA_HOME/skyloom/history" | wc -l)
  run_skyloom change --seed 94
  lt_check "History off: the change succeeds and saves nothing" \
    test $rc = 0 -a -z "$(field history)" -a "$(ls "$XDG_DATA_HOME/skyloom/history" | wc -l)" = "$before"
  local shown_file
  shown_file=$(field wallpaper)
  run_skyloom keep
  lt_check "keep then copies the picture on the desktop" \
    cmp -s "$shown_file" "$HOME/Pictures/Skyloom/$(basename "$shown_file")"
  rm "$XDG_CONFIG_HOME/skyloom/settings.ini"

  # Keep into a Pictures folder that user-dirs.dirs names and that does not exist yet.
  mkdir -p "$XDG_CONFIG_HOME"
  printf 'XDG_PICTURES_DIR="$HOME/Mes Images Ö"\n' >"$XDG_CONFIG_HOME/user-dirs.dirs"
  run_skyloom change --seed 93
  local made
  made=$(field history)
  run_skyloom keep
  lt_check "keep makes the Pictures folder it is told ($err)" \
    cmp -s "$made" "$HOME/Mes Images Ö/Skyloom/$(basename "$made")"
}

case_settings() {
  local ini=$XDG_CONFIG_HOME/skyloom/settings.ini
  mkdir -p "$(dirname "$ini")"
  # status tells the values that matter here: History's size and the schedule.
  expect_status() {  # expect_status WHAT KEEPS SCHEDULE
    run_skyloom status
    lt_check "$1: status works" test $rc = 0
    lt_check "$1: History keeps $2" grep -q "(keeps $2)" <<<"$out"
    lt_check "$1: schedule $3" grep -qE "^schedule: none \(the stored interval, $3," <<<"$out"
  }
  printf '[Skyloom]\nHistorySize=5\nTextureTimerEnum=0\n' >"$ini"
  expect_status "good values" 5 15min
  printf 'HistorySize=5000\nTextureTimerEnum=-1\nFactorNumSuns=2\nCustomSunColor=0x12\n' >"$ini"
  expect_status "out of range" 30 hourly
  printf 'HistorySize = 7 \r\nTextureTimerEnum=3   \nHistorySize=abc\n' >"$ini"
  expect_status "spaces, CR, and a later bad line" 30 daily
  head -c 200000 /dev/urandom >"$ini"
  expect_status "binary" 30 hourly
  head -c 10485760 < <(yes 'HistorySize=7 and some text that is no setting') >"$ini"
  expect_status "10 MB of text" 30 hourly
  printf '=\n==\n[\nHistorySize\n\xff\xfe=\x01\nTextureTimerEnum=1\n' >"$ini"
  expect_status "garbage lines around a good one" 30 30min

  # A write keeps the user's other lines; a file that is no settings file is
  # put aside, not lost.
  printf '# mine\nHistorySize=9\nUnknown=1\n' >"$ini"
  run_skyloom schedule daily
  lt_check "schedule writes its value" grep -q "^TextureTimerEnum=3$" "$ini"
  lt_check "and keeps the other lines" \
    test "$(grep -c -e '^# mine$' -e '^HistorySize=9$' -e '^Unknown=1$' "$ini")" = 3
  head -c 4096 /dev/urandom >"$ini"
  cp "$ini" "$LT_DIR/binary"
  run_skyloom schedule 30min
  lt_check "a binary file is put aside whole" cmp -s "$LT_DIR/binary" "$ini.bad"
  lt_check "and a fresh catalogue written" \
    test "$(grep -c -e '^TextureTimerEnum=1$' -e '^HistorySize=30$' -e '^FactorNumSuns=0.15$' -e '^CurrentLanguage=english$' "$ini")" = 4
}

case_schedule() {
  local units=$XDG_CONFIG_HOME/systemd/user
  local word calendar
  for word in hourly 15min continuous; do
    run_skyloom schedule $word
    lt_check "schedule $word: exit 0 ($err)" test $rc = 0
    lt_check "systemd-analyze verify accepts the $word units" \
      bash -c "systemd-analyze verify '$units/skyloom.timer' '$units/skyloom.service' >'$LT_DIR/verify' 2>&1 && ! grep -i skyloom '$LT_DIR/verify'"
  done
  run_skyloom schedule hourly
  calendar=$(sed -n 's/^OnCalendar=//p' "$units/skyloom.timer")
  lt_check "the hourly timer's calendar is every hour on the hour" \
    test "$(systemd-analyze calendar "$calendar" | sed -n 's/.*Normalized form: //p')" = "*-*-* *:00:00"
  lt_check "a missed change comes at wake-up" grep -qx "Persistent=true" "$units/skyloom.timer"
  lt_check "the service runs this program's change" \
    grep -qx "ExecStart=\"$(readlink -f "$SKYLOOM")\" change --scheduled" "$units/skyloom.service"
  lt_check "the settings hold the schedule" grep -qx "TextureTimerEnum=2" "$XDG_CONFIG_HOME/skyloom/settings.ini"
  if ! systemctl --user show-environment >/dev/null 2>&1; then
    lt_check "without user systemd the crontab line is given" \
      grep -q "^0 \* \* \* \* .*'$(readlink -f "$SKYLOOM")' change --scheduled$" <<<"$out"
  fi
  # The timer's change waits while logind says the session is locked (a
  # recorder stands in for logind on a private bus used as the system bus).
  lt_bus
  export DBUS_SYSTEM_BUS_ADDRESS=$DBUS_SESSION_BUS_ADDRESS
  lt_recorder org.freedesktop.login1 "$LT_DIR/logind.log" "Get=(<true>,)"
  run_skyloom change --scheduled
  lt_check "a scheduled change while locked changes nothing" \
    test $rc = 0 -a "$out" = "the session is locked; no change" -a ! -e "$XDG_DATA_HOME/skyloom/history"
  lt_check "it asked logind for LockedHint" grep -q "LockedHint" "$LT_DIR/logind.log"
  kill "${LT_PIDS[-1]}"; wait "${LT_PIDS[-1]}" 2>/dev/null || true
  lt_recorder org.freedesktop.login1 "$LT_DIR/logind2.log" "Get=(<false>,)"
  run_skyloom change --scheduled
  lt_check "unlocked it goes on (and finds no display here)" test $rc = 1
  grep -q "no display" <<<"$err" || lt_fail "reason: $err"
  unset DBUS_SYSTEM_BUS_ADDRESS

  run_skyloom schedule never
  lt_check "never removes the units" test ! -e "$units/skyloom.timer" -a ! -e "$units/skyloom.service"
  lt_check "and stores never" grep -qx "TextureTimerEnum=4" "$XDG_CONFIG_HOME/skyloom/settings.ini"
}

case_package() {
  local config=$CPACK_CONFIG root=$LT_DIR/root deb
  cpack -G DEB -B "$LT_DIR/package" --config "$config" >"$LT_DIR/cpack.log" 2>&1 ||
    { lt_fail "cpack failed"; cat "$LT_DIR/cpack.log"; return; }
  deb=$(ls "$LT_DIR"/package/skyloom_*.deb)
  dpkg -x "$deb" "$root"
  lt_check "the program is /usr/bin/skyloom" test -x "$root/usr/bin/skyloom"
  ASAN_OPTIONS=detect_leaks=0 "$root/usr/bin/skyloom" --help >"$LT_DIR/help" ||
    lt_fail "the packaged program does not run"
  local page
  page=$(MANWIDTH=80 man -l "$root/usr/share/man/man1/skyloom.1.gz" 2>"$LT_DIR/man.err" | col -b)
  lt_check "the man page names the program and its commands" \
    test "$(grep -c -e 'skyloom - a new deep-space wallpaper' -e 'schedule WHEN' -e 'open-kept' <<<"$page")" -ge 3
  lt_check "man renders it without complaint" test ! -s "$LT_DIR/man.err"
  # Every command the program's usage lists has its own entry in the page.
  local commands command undocumented=""
  commands=$(sed -n '/^commands:/,/^$/s/^  \([a-z][a-z-]*\) .*/\1/p' "$LT_DIR/help")
  lt_check "the usage lists the commands ($(echo $commands))" test "$(wc -w <<<"$commands")" -ge 7
  for command in $commands; do
    grep -qE "^ {7}$command( |$)" <<<"$page" || undocumented+=" $command"
  done
  lt_check "the man page documents every command (missing:${undocumented:- none})" test -z "$undocumented"
  # Debian's own checks: no error; the warnings are listed in the log.
  local lint_rc=0
  lintian --fail-on error "$deb" >"$LT_DIR/lintian" 2>&1 || lint_rc=$?
  grep -v '^running with root' "$LT_DIR/lintian" >&2 || true
  lt_check "lintian finds no error" test $lint_rc = 0
  lt_check "lintian finds a copyright file and a changelog" \
    bash -c "! grep -qE 'no-copyright-file|no-changelog' '$LT_DIR/lintian'"
  local desktop=$root/usr/share/applications/skyloom.desktop
  lt_check "the desktop entry is valid" desktop-file-validate "$desktop"
  lt_check "it is called Skyloom: new wallpaper and runs skyloom change" \
    test "$(grep -c -e '^Name=Skyloom: new wallpaper$' -e '^Exec=skyloom change$' "$desktop")" = 2
  # systemd-analyze wants the service's program where ExecStart names it.
  local units=$LT_DIR/units
  mkdir -p "$units"
  cp "$root/usr/lib/systemd/user/skyloom.timer" "$units/"
  sed "s|^ExecStart=/usr/bin/skyloom |ExecStart=$root/usr/bin/skyloom |" \
    "$root/usr/lib/systemd/user/skyloom.service" >"$units/skyloom.service"
  lt_check "the service runs /usr/bin/skyloom change" \
    grep -qx "ExecStart=/usr/bin/skyloom change --scheduled" "$root/usr/lib/systemd/user/skyloom.service"
  lt_check "systemd-analyze verify accepts the packaged units" \
    bash -c "systemd-analyze verify '$units/skyloom.timer' '$units/skyloom.service' >'$LT_DIR/verify' 2>&1 && ! grep -i skyloom '$LT_DIR/verify'"
  lt_check "the packaged timer is hourly and catches up" \
    test "$(grep -c -e '^OnCalendar=hourly$' -e '^Persistent=true$' "$units/skyloom.timer")" = 2
  local depends
  depends=$(dpkg-deb -f "$deb" Depends)
  lt_check "it depends on what it links and on Mesa's drivers" \
    bash -c "grep -q libglib2.0 <<<'$depends' && grep -q libjson-glib-1.0-0 <<<'$depends' && grep -q libxrandr2 <<<'$depends' && grep -q libgl1-mesa-dri <<<'$depends'"
}

case_deadlines() {
  # A compositor and a session bus that answer one byte every 4 s: status
  # waits for neither longer than its deadline (10 s a request), and says so.
  local here
  here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
  python3 "$here/slow_peer.py" "$LT_DIR/sway.sock" sway "$LT_DIR/sway.ready" &
  LT_PIDS+=($!)
  python3 "$here/slow_peer.py" "$LT_DIR/bus.sock" dbus "$LT_DIR/bus.ready" &
  LT_PIDS+=($!)
  lt_wait_file "$LT_DIR/sway.ready" && lt_wait_file "$LT_DIR/bus.ready" ||
    { lt_fail "the slow peers did not start"; return; }
  local start
  start=$(date +%s)
  env -u DISPLAY XDG_CURRENT_DESKTOP=sway WAYLAND_DISPLAY=wayland-slow SWAYSOCK="$LT_DIR/sway.sock" \
    "$SKYLOOM" status >"$LT_DIR/sway.out" 2>&1 &
  local sway_status=$!
  env -u DISPLAY XDG_CURRENT_DESKTOP=KDE WAYLAND_DISPLAY=wayland-slow \
    DBUS_SESSION_BUS_ADDRESS="unix:path=$LT_DIR/bus.sock" "$SKYLOOM" status >"$LT_DIR/kde.out" 2>&1 &
  local kde_status=$!
  local sway_rc=0 kde_rc=0
  wait "$sway_status" || sway_rc=$?
  wait "$kde_status" || kde_rc=$?
  local took=$(($(date +%s) - start))
  # The bound is the deadline with room for a loaded machine, far below
  # what trickled answers would hold (minutes).
  lt_check "both ended within 40 s (took $took s)" test "$took" -lt 40
  lt_check "sway's status ends (exit $sway_rc)" test "$sway_rc" = 0
  lt_check "and says sway did not answer in time" grep -q "monitors: unknown (sway did not answer on its IPC socket in time)" "$LT_DIR/sway.out"
  lt_check "KDE's status ends (exit $kde_rc)" test "$kde_rc" = 0
  lt_check "and says the bus did not answer in time" grep -q "^monitors: unknown (no D-Bus session: the bus did not answer in time)" "$LT_DIR/kde.out"
  # A change on the slow bus ends too, with the reason.
  start=$(date +%s)
  env -u DISPLAY XDG_CURRENT_DESKTOP=KDE WAYLAND_DISPLAY=wayland-slow PATH=/usr/bin:/bin \
    DBUS_SESSION_BUS_ADDRESS="unix:path=$LT_DIR/bus.sock" "$SKYLOOM" change --size 64x64 \
    >"$LT_DIR/change.out" 2>"$LT_DIR/change.err" && rc=0 || rc=$?
  took=$(($(date +%s) - start))
  lt_check "a change on the slow bus fails within 60 s (took $took s, exit $rc)" test "$rc" = 1 -a "$took" -lt 60
  lt_check "saying the bus did not answer in time" grep -q "did not answer in time" "$LT_DIR/change.err"
}

"case_$case_name"
lt_done
