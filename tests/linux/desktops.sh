#!/usr/bin/env bash
# The Linux program on real desktop parts, one case per run so that CTest runs
# them side by side:  desktops.sh CASE SKYLOOM DBUS_RECORDER
# Each case sets up its own private servers and checks what the desktop shows
# or holds afterwards.
source "$(dirname "$0")/linuxtest.sh"
case_name=$1
lt_begin "$2"
DBUS_RECORDER=$3
here=$(cd "$(dirname "$0")" && pwd)

# crop_of PICTURE GEOMETRY OUT
crop_of() {
  convert "$1" -crop "$2" +repage "PNG24:$3"
}

case_x11() {
  # Two monitors side by side of different heights; the first renamed with a
  # space and a non-ASCII letter, as RandR allows.
  lt_xorg "320x240 256x200"
  xrandr --setmonitor "Left Écran 1" 320/0x240/0+0+0 DUMMY0 >/dev/null
  run_skyloom status
  lt_check "status names both monitors" \
    grep -q "monitor 1: Left Écran 1 320x240 at 0,0" <<<"$out"
  grep -q "monitor 2: DUMMY1 256x200 at 320,0" <<<"$out" || lt_fail "status: $out"

  run_skyloom change --seed 11
  lt_check "change succeeds ($err)" test $rc = 0
  local first
  first=$(field history)
  lt_check "one picture of the monitors' bounding box" test "$(field size)" = 576x240
  lt_check "with its thumbnail, as on Windows, in a file pngcheck passes" \
    bash -c "grep -q skTN '$first' && pngcheck -q '$first'"
  lt_root_png "$LT_DIR/root1.png"
  lt_check "the root window shows the History picture" lt_same_pixels "$LT_DIR/root1.png" "$first"
  lt_check "nothing where no monitor is" lt_black "$LT_DIR/root1.png" 256x40+320+200
  lt_check "the left monitor has a scene" lt_not_black "$LT_DIR/root1.png" 320x240+0+0
  lt_check "the right monitor has a scene" lt_not_black "$LT_DIR/root1.png" 256x200+320+0
  # Each monitor its own scene: the right one is no copy of the left one's corner.
  crop_of "$LT_DIR/root1.png" 256x200+0+0 "$LT_DIR/left.png"
  crop_of "$LT_DIR/root1.png" 256x200+320+0 "$LT_DIR/right.png"
  lt_check "two different scenes" bash -c "! compare -metric AE '$LT_DIR/left.png' '$LT_DIR/right.png' null: 2>/dev/null"
  local pmap
  pmap=$(xprop -root _XROOTPMAP_ID | awk '{print $NF}')
  lt_check "_XROOTPMAP_ID and ESETROOT_PMAP_ID name one pixmap" \
    test -n "$pmap" -a "$(xprop -root ESETROOT_PMAP_ID | awk '{print $NF}')" = "$pmap"

  run_skyloom change --seed 12
  local second
  second=$(field history)
  lt_root_png "$LT_DIR/root2.png"
  lt_check "a second change shows its own picture" lt_same_pixels "$LT_DIR/root2.png" "$second"
  lt_check "the second change made a pixmap of its own" \
    test "$(xprop -root _XROOTPMAP_ID | awk '{print $NF}')" != "$pmap"
  lt_check "the first change's pixmap, ours, is freed" bash -c "! '$X11_PIXMAP_HOLDER' probe $pmap"


  run_skyloom previous
  lt_check "previous succeeds ($err)" test $rc = 0
  lt_root_png "$LT_DIR/root3.png"
  lt_check "previous shows the first picture again" lt_same_pixels "$LT_DIR/root3.png" "$first"
  run_skyloom previous
  lt_check "nothing older than the first: exit 1 with one line" test $rc = 1 -a "$(wc -l <<<"$err")" = 1

  # No Pictures folder yet: keep makes it.
  run_skyloom keep
  local kept
  kept="$HOME/Pictures/Skyloom/$(basename "$first")"
  lt_check "keep copies the picture on the desktop ($err)" cmp -s "$first" "$kept"
  run_skyloom keep
  lt_check "keeping it again changes nothing" test $rc = 0
  lt_check "no temporary file is left" \
    test -z "$(find "$HOME" -name '*.tmp')"

  # The scene code of the picture shown; given back, that scene on every
  # monitor, so the left one shows the first picture's left scene again.
  run_skyloom code
  local code=$out
  lt_check "code prints the shown picture's Code text ($err)" \
    test $rc = 0 -a -n "$code" -a "$code" = "$(identify -format '%[Code]' "$first")"
  run_skyloom code "$(tr 'A-Z' 'a-z' <<<"$code")"
  lt_check "code CODE sets that scene ($err)" test $rc = 0
  lt_root_png "$LT_DIR/root5.png"
  lt_check "the root window shows the coded picture" lt_same_pixels "$LT_DIR/root5.png" "$(field history)"
  lt_check "its History picture carries the code" \
    test "$(identify -format '%[Code]' "$(field history)")" = "$code"
  crop_of "$first" 320x240+0+0 "$LT_DIR/first_left.png"
  lt_check "the left monitor shows the coded scene" \
    lt_same_pixels "$LT_DIR/root5.png" "$LT_DIR/first_left.png" 320x240+0+0
  run_skyloom code 10000-02MT9-CNWDR-JRBZZ-ZZR00-1KC4Q
  lt_check "a mistyped code is wrong use, with the reason" test $rc = 2 -a -n "$err"

  # One picture at the largest monitor's size when the settings ask for no spanning.
  printf '[Skyloom]\nPerMonitor=0\n' >"$XDG_CONFIG_HOME/skyloom/settings.ini"
  run_skyloom change --seed 13
  lt_check "without PerMonitor one picture of the largest monitor" test "$(field size)" = 320x240
  lt_root_png "$LT_DIR/root4.png"
  lt_check "the left monitor shows it whole" lt_same_pixels "$LT_DIR/root4.png" "$(field history)" 320x240+0+0
  crop_of "$(field history)" 256x200+32+20 "$LT_DIR/centre.png"
  lt_check "the right monitor shows its centre" lt_same_pixels "$LT_DIR/root4.png" "$LT_DIR/centre.png" 256x200+320+0

  # Another setter's pixmap, its client still connected: the change leaves
  # both alone.
  "$X11_PIXMAP_HOLDER" hold >"$LT_DIR/holder.id" &
  local holder=$!
  LT_PIDS+=("$holder")
  lt_wait_file "$LT_DIR/holder.id" || lt_fail "the other client did not start"
  local foreign
  foreign=$(cat "$LT_DIR/holder.id")
  run_skyloom change --seed 14
  lt_check "a change over another client's pixmap succeeds ($err)" test $rc = 0
  lt_root_png "$LT_DIR/root_over.png"
  lt_check "and shows its picture" lt_same_pixels "$LT_DIR/root_over.png" "$(field history)" 320x240+0+0
  sleep 0.3
  lt_check "the other client is still alive" kill -0 "$holder"
  lt_check "its pixmap still exists" "$X11_PIXMAP_HOLDER" probe "$foreign"
  local pmap
  pmap=$(xprop -root _XROOTPMAP_ID | awk '{print $NF}')
  run_skyloom change --seed 12
  lt_check "the change after it frees the pixmap we made ($err)" bash -c "! '$X11_PIXMAP_HOLDER' probe $pmap"
  lt_check "the other client's pixmap still exists" "$X11_PIXMAP_HOLDER" probe "$foreign"
  kill -TERM "$holder"
  local holder_rc=0
  wait "$holder" || holder_rc=$?
  lt_check "the other client's connection was never cut (exit $holder_rc)" test "$holder_rc" = 0
}

# One sky across the monitors (the telescope look, SkyAcrossMonitors=1): the
# gas alone, so a seam would show against the steps beside the shared edge.
ONE_SKY_SETTINGS='[Skyloom]\nSceneStyle=2\nSkyAcrossMonitors=1\nFactorNumStars=0\nFactorNumSuns=0\nFactorNumNebulae=1\n'

case_x11_onesky() {
  # A landscape monitor and a portrait one beside it.
  lt_xorg "320x240 240x320"
  mkdir -p "$XDG_CONFIG_HOME/skyloom"
  printf "$ONE_SKY_SETTINGS" >"$XDG_CONFIG_HOME/skyloom/settings.ini"
  run_skyloom change --seed 2026 --hour 21
  lt_check "change succeeds ($err)" test $rc = 0
  local history
  history=$(field history)
  lt_check "one picture of both monitors" test "$(field size)" = 560x320
  lt_check "its History picture says one sky" test "$(identify -format '%[Projection]' "$history")" = one-sky
  lt_check "its Render text draws one sky" grep -q -- '--one-sky' <<<"$(identify -format '%[Render]' "$history")"
  lt_root_png "$LT_DIR/root.png"
  lt_check "the root window shows the History picture" lt_same_pixels "$LT_DIR/root.png" "$history"
  lt_check "nothing where no monitor is" lt_black "$LT_DIR/root.png" 320x80+0+240
  lt_check "the sky continues across the shared edge ($(python3 "$here/seam.py" "$LT_DIR/root.png" 320 0 240))" \
    python3 "$here/seam.py" "$LT_DIR/root.png" 320 0 240
  # Off again: a scene per monitor, no one-sky text.
  sed 's/SkyAcrossMonitors=1/SkyAcrossMonitors=7/' <<<"$(printf "$ONE_SKY_SETTINGS")" >"$XDG_CONFIG_HOME/skyloom/settings.ini"
  run_skyloom change --seed 2026 --hour 21
  lt_check "SkyAcrossMonitors=7 means off: a scene per monitor" \
    test -z "$(identify -format '%[Projection]' "$(field history)")"
  lt_check "whose scenes do not continue ($(python3 "$here/seam.py" "$(field history)" 320 0 240))" \
    bash -c "! python3 '$here/seam.py' '$(field history)' 320 0 240 >/dev/null"
}

case_sway_onesky() {
  start_sway 'output HEADLESS-1 resolution 320x240 position 0 0' || { lt_fail "sway did not start"; return; }
  export SWAYSOCK=$SWAY_IPC XDG_CURRENT_DESKTOP=sway
  swaymsg create_output >/dev/null
  swaymsg output HEADLESS-2 resolution 240x320 position 320 0 >/dev/null
  mkdir -p "$XDG_CONFIG_HOME/skyloom"
  printf "$ONE_SKY_SETTINGS" >"$XDG_CONFIG_HOME/skyloom/settings.ini"
  chmod -R a+rX "$LT_DIR"
  run_skyloom change --seed 2027 --hour 21
  chmod -R a+rX "$LT_DIR"
  lt_check "change succeeds ($err)" test $rc = 0
  lt_check "one picture of both outputs" test "$(field size)" = 560x320
  local history
  history=$(field history)
  lt_check "its History picture says one sky" test "$(identify -format '%[Projection]' "$history")" = one-sky
  crop_of "$history" 320x240+0+0 "$LT_DIR/left.png"
  crop_of "$history" 240x320+320+0 "$LT_DIR/right.png"
  lt_check "HEADLESS-1 shows its part of the sky (grim)" shows_within HEADLESS-1 "$LT_DIR/left.png"
  lt_check "HEADLESS-2 shows its part (grim)" shows_within HEADLESS-2 "$LT_DIR/right.png"
  lt_check "the sky continues from one output to the other ($(python3 "$here/seam.py" "$history" 320 0 240))" \
    python3 "$here/seam.py" "$history" 320 0 240
}

case_gnome() {
  lt_bus
  export XDG_CURRENT_DESKTOP=ubuntu:GNOME GSETTINGS_BACKEND=dconf
  # A home whose path needs escaping in a URI.
  export XDG_DATA_HOME="$HOME/Données utilisateur"
  run_skyloom change --seed 21 --size 320x200
  lt_check "change succeeds ($err)" test $rc = 0
  local expected
  expected=$(file_uri "$(field wallpaper)")
  lt_check "picture-uri names the new picture" \
    test "$(gsettings get org.gnome.desktop.background picture-uri)" = "'$expected'"
  lt_check "picture-uri-dark names it too" \
    test "$(gsettings get org.gnome.desktop.background picture-uri-dark)" = "'$expected'"
  lt_check "one picture is zoomed" \
    test "$(gsettings get org.gnome.desktop.background picture-options)" = "'zoom'"
  lt_check "the file is the History picture" cmp -s "$(field wallpaper)" "$(field history)"

  # A key the administrator locked (a dconf database with a lock, as lockdown
  # ships it): the change fails naming the key, and writes none of the keys,
  # so the desktop keeps the picture and options it had.
  mkdir -p "$LT_DIR/lockdown.d/locks"
  printf "[org/gnome/desktop/background]\npicture-uri-dark='file:///locked.png'\n" \
    >"$LT_DIR/lockdown.d/00-background"
  echo /org/gnome/desktop/background/picture-uri-dark >"$LT_DIR/lockdown.d/locks/background"
  dconf compile "$LT_DIR/lockdown.db" "$LT_DIR/lockdown.d"
  printf 'user-db:user\nfile-db:%s\n' "$LT_DIR/lockdown.db" >"$LT_DIR/lockdown.profile"
  local shown_uri shown_options
  shown_uri=$(gsettings get org.gnome.desktop.background picture-uri)
  shown_options=$(gsettings get org.gnome.desktop.background picture-options)
  DCONF_PROFILE=$LT_DIR/lockdown.profile run_skyloom change --seed 23 --size 64x64
  lt_check "a locked key: exit 1 with one line ($err)" test $rc = 1 -a "$(wc -l <<<"$err")" = 1
  grep -q "picture-uri-dark" <<<"$err" || lt_fail "the reason names the locked key: $err"
  lt_check "picture-uri is not written without its dark twin" \
    test "$(gsettings get org.gnome.desktop.background picture-uri)" = "$shown_uri"
  lt_check "picture-options are not written either" \
    test "$(gsettings get org.gnome.desktop.background picture-options)" = "$shown_options"

  # Without a session bus GNOME's settings cannot be reached.
  DBUS_SESSION_BUS_ADDRESS='' run_skyloom change --size 64x64
  lt_check "no D-Bus session: exit 1 with one line" test $rc = 1 -a "$(wc -l <<<"$err")" = 1
  grep -q "D-Bus" <<<"$err" || lt_fail "reason names D-Bus: $err"
}

# Cinnamon and MATE: their own schemas, the same dconf.
case_cinnamon_mate() {
  lt_bus
  export GSETTINGS_BACKEND=dconf
  XDG_CURRENT_DESKTOP=X-Cinnamon run_skyloom change --seed 25 --size 160x100
  lt_check "Cinnamon: change succeeds ($err)" test $rc = 0
  local uri
  uri=$(file_uri "$(field wallpaper)")
  lt_check "Cinnamon: picture-uri names the picture" \
    test "$(gsettings get org.cinnamon.desktop.background picture-uri)" = "'$uri'"
  lt_check "Cinnamon: zoomed" \
    test "$(gsettings get org.cinnamon.desktop.background picture-options)" = "'zoom'"
  XDG_CURRENT_DESKTOP=MATE run_skyloom change --seed 26 --size 160x100
  lt_check "MATE: change succeeds ($err)" test $rc = 0
  lt_check "MATE: picture-filename names the picture" \
    test "$(gsettings get org.mate.background picture-filename)" = "'$(field wallpaper)'"
  lt_check "MATE: zoomed" test "$(gsettings get org.mate.background picture-options)" = "'zoom'"
  lt_check "GNOME's keys are left alone" \
    test "$(gsettings get org.gnome.desktop.background picture-uri)" != "'$uri'"
}

case_xfce() {
  lt_xorg "320x240 256x200"
  lt_bus
  export XDG_CURRENT_DESKTOP=XFCE
  # Settings as XFCE leaves them: two workspaces of the first monitor and a
  # monitor that is gone; the second monitor has none yet.
  local p
  for p in monitorDUMMY0/workspace0 monitorDUMMY0/workspace1 monitorGone/workspace0; do
    xfconf-query -c xfce4-desktop -p "/backdrop/screen0/$p/last-image" -n -t string -s /old.png
  done
  run_skyloom change --seed 31
  lt_check "change succeeds ($err)" test $rc = 0
  local history value
  history=$(field history)
  for p in monitorDUMMY0/workspace0 monitorDUMMY0/workspace1; do
    value=$(xfconf-query -c xfce4-desktop -p "/backdrop/screen0/$p/last-image")
    crop_of "$history" 320x240+0+0 "$LT_DIR/left.png"
    lt_check "$p holds the first monitor's scene" lt_same_pixels "$value" "$LT_DIR/left.png"
  done
  value=$(xfconf-query -c xfce4-desktop -p /backdrop/screen0/monitorDUMMY1/workspace0/last-image)
  crop_of "$history" 256x200+320+0 "$LT_DIR/right.png"
  lt_check "the second monitor gets the second scene" lt_same_pixels "$value" "$LT_DIR/right.png"
  value=$(xfconf-query -c xfce4-desktop -p /backdrop/screen0/monitorGone/workspace0/last-image)
  lt_check "a monitor not connected gets the whole picture" cmp -s "$value" "$history"
}

# start_sway CONFIG_LINE: headless sway with one output; exports WAYLAND_DISPLAY
# and SWAY_IPC (its socket).
start_sway() {
  local runtime=$XDG_RUNTIME_DIR
  local as_user=()
  if [ "$(id -u)" = 0 ]; then
    # sway refuses to run as root.
    chown nobody:nogroup "$runtime"
    chmod 755 "$LT_DIR" "$HOME"
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
  fi
  printf '%s\n' "$1" >"$LT_DIR/sway.conf"
  WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
    "${as_user[@]}" env HOME="$LT_DIR" sway -c "$LT_DIR/sway.conf" >"$LT_DIR/sway.log" 2>&1 &
  LT_PIDS+=($!)
  local tries=100
  until ls "$runtime"/sway-ipc.*.sock >/dev/null 2>&1; do
    tries=$((tries - 1))
    [ $tries -gt 0 ] || { cat "$LT_DIR/sway.log" >&2; return 1; }
    sleep 0.1
  done
  SWAY_IPC=$(ls "$runtime"/sway-ipc.*.sock)
  export SWAY_IPC WAYLAND_DISPLAY=wayland-1
}

# shows_within OUTPUT EXPECTED: grim of the output equals EXPECTED within a
# few seconds (the background client draws a moment after it is told).
shows_within() {
  local shown=$LT_DIR/$1.png tries=50
  until grim -o "$1" "$shown" 2>/dev/null && lt_same_pixels "$shown" "$2" 2>/dev/null; do
    tries=$((tries - 1))
    [ $tries -gt 0 ] || break
    sleep 0.2
  done
  lt_same_pixels "$shown" "$2"
}

case_sway() {
  start_sway 'output HEADLESS-1 resolution 320x240 position 0 0' || { lt_fail "sway did not start"; return; }
  export SWAYSOCK=$SWAY_IPC XDG_CURRENT_DESKTOP=sway
  swaymsg create_output >/dev/null
  swaymsg output HEADLESS-2 resolution 256x200 position 320 0 >/dev/null
  # swaybg, started by sway as its user, reads the files.
  chmod -R a+rX "$LT_DIR"
  run_skyloom change --seed 41
  chmod -R a+rX "$LT_DIR"
  lt_check "change succeeds ($err)" test $rc = 0
  lt_check "one picture of both outputs" test "$(field size)" = 576x240
  local history
  history=$(field history)
  crop_of "$history" 320x240+0+0 "$LT_DIR/left.png"
  crop_of "$history" 256x200+320+0 "$LT_DIR/right.png"
  lt_check "HEADLESS-1 shows its own scene (grim)" shows_within HEADLESS-1 "$LT_DIR/left.png"
  lt_check "HEADLESS-2 shows its own scene (grim)" shows_within HEADLESS-2 "$LT_DIR/right.png"
}

case_wlroots() {
  # A compositor the program does not know, without its IPC: swaybg of its own.
  start_sway 'output HEADLESS-1 resolution 320x240 position 0 0' || { lt_fail "sway did not start"; return; }
  run_skyloom change --seed 45 --size 320x240
  lt_check "change succeeds through swaybg ($err)" test $rc = 0
  lt_check "the desktop is told as Wayland with swaybg" test "$(field desktop)" = "Wayland (swaybg)"
  local pid_file=$XDG_RUNTIME_DIR/skyloom-swaybg.pid first_pid
  first_pid=$(cut -d' ' -f1 "$pid_file")
  LT_PIDS+=("$first_pid")
  lt_check "the output shows the picture (grim)" shows_within HEADLESS-1 "$(field history)"
  run_skyloom change --seed 46 --size 320x240
  local second_pid
  second_pid=$(cut -d' ' -f1 "$pid_file")
  LT_PIDS+=("$second_pid")
  lt_check "the next picture shows" shows_within HEADLESS-1 "$(field history)"
  sleep 0.3
  lt_check "the first swaybg has ended" test ! -e "/proc/$first_pid/cmdline" -o "$(tr -d '\0' </proc/$first_pid/cmdline 2>/dev/null | head -c 6)" != swaybg

  # A process named swaybg that is not ours, planted in the PID file with and
  # without the token of the swaybg it replaces: it stays alive.
  bash -c 'exec -a swaybg sleep 120' &
  local planted=$!
  LT_PIDS+=("$planted")
  local token
  token=$(cut -d' ' -f2 "$pid_file")
  for record in "$planted $token" "$planted" "$planted 0"; do
    printf '%s\n' "$record" >"$pid_file"
    run_skyloom change --seed 47 --size 320x240
    lt_check "a change over a planted PID ($record) succeeds ($err)" test $rc = 0
    LT_PIDS+=("$(cut -d' ' -f1 "$pid_file")")
    sleep 0.2
    lt_check "the planted process ($record) is alive" kill -0 "$planted"
  done
  # A link in the PID file's place is replaced, not followed.
  printf '%s\n' "$planted" >"$LT_DIR/elsewhere"
  ln -sf "$LT_DIR/elsewhere" "$pid_file"
  run_skyloom change --seed 48 --size 320x240
  LT_PIDS+=("$(cut -d' ' -f1 "$pid_file")")
  lt_check "a linked PID file: the change succeeds ($err)" test $rc = 0
  lt_check "the link's target is unchanged" test "$(cat "$LT_DIR/elsewhere")" = "$planted"
  lt_check "the record is a file of its own now" test ! -L "$pid_file" -a -f "$pid_file"
  sleep 0.2
  lt_check "the planted process is still alive" kill -0 "$planted"

  # Without the runtime folder there is nowhere safe to keep the PID: the
  # change is refused with the reason, and nothing in /tmp is read or written.
  local before
  before=$(our_swaybgs)
  env -u XDG_RUNTIME_DIR "$SKYLOOM" change --seed 49 --size 320x240 >"$LT_DIR/out" 2>"$LT_DIR/err" && rc=0 || rc=$?
  lt_check "without XDG_RUNTIME_DIR: exit 1" test $rc = 1
  lt_check "with the reason in one line" grep -q "XDG_RUNTIME_DIR is not set" "$LT_DIR/err"
  lt_check "no swaybg was left running" test "$(our_swaybgs)" = "$before"

  # A record that cannot be written: the swaybg just started ends again.
  rm -f "$pid_file"
  mkdir "$pid_file"
  run_skyloom change --seed 50 --size 320x240
  lt_check "an unwritable PID file: exit 1 with the reason" test $rc = 1 -a -n "$err"
  lt_check "and no swaybg left running for it" test "$(our_swaybgs)" = "$before"
  rmdir "$pid_file"
}

# The swaybg processes this case's program started (they carry its runtime folder).
our_swaybgs() {
  local pid
  for pid in $(ls /proc | grep -E '^[0-9]+$' | sort -n); do
    [ "$(tr '\0' '\n' 2>/dev/null </proc/$pid/cmdline | head -1)" = "$(command -v swaybg)" ] || continue
    tr '\0' '\n' 2>/dev/null </proc/$pid/environ | grep -qxF "XDG_RUNTIME_DIR=$XDG_RUNTIME_DIR" && echo "$pid"
  done
  return 0
}

case_kde() {
  # What real Plasma (case plasma) cannot show: no shell on the bus, and a
  # shell that refuses the call.
  lt_bus
  export XDG_CURRENT_DESKTOP=KDE WAYLAND_DISPLAY=wayland-kde
  # No Plasma shell on the bus: Plasma's own tool (a stand-in recording its
  # arguments) gets the whole picture.
  mkdir -p "$LT_DIR/tools"
  printf '#!/bin/sh\nprintf "%%s\\n" "$@" >"%s"\n' "$LT_DIR/tool.log" >"$LT_DIR/tools/plasma-apply-wallpaperimage"
  chmod +x "$LT_DIR/tools/plasma-apply-wallpaperimage"
  PATH=$LT_DIR/tools:$PATH run_skyloom change --seed 53
  lt_check "without the shell, plasma-apply-wallpaperimage sets the picture ($err)" \
    test $rc = 0 -a "$(cat "$LT_DIR/tool.log" 2>/dev/null)" = "$(field wallpaper)"

  # A Plasma that refuses the call, and no plasma-apply-wallpaperimage.
  lt_recorder org.kde.plasmashell "$LT_DIR/refused.log" --refuse evaluateScript
  PATH=/usr/bin:/bin run_skyloom change --seed 52
  lt_check "a refused call: exit 1 with one line" test $rc = 1 -a "$(wc -l <<<"$err")" = 1
  grep -q "refused by the test" <<<"$err" || lt_fail "the reason is the desktop's: $err"
}

# start_plasma WxH COUNT [KSCREEN_SETTING...]: real KDE Plasma, headless:
# KWin's virtual outputs (with Xwayland), changed by kscreen-doctor's settings
# before the shell starts, and plasmashell on a private bus; exports
# WAYLAND_DISPLAY, DBUS_SESSION_BUS_ADDRESS and PLASMA_X_DISPLAY (Xwayland's
# display).
start_plasma() {
  local width=${1%x*} height=${1#*x} count=$2
  shift 2
  export QT_QPA_PLATFORM=wayland XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=KDE \
    KDE_FULL_SESSION=true KDE_SESSION_VERSION=5 WAYLAND_DISPLAY=skyloom-kde
  # KWin trusts the screenshot tool that a desktop entry names; a private copy
  # of it, so that no other entry names the same program.
  export XDG_DATA_HOME=$HOME/.local/share
  mkdir -p "$XDG_DATA_HOME/applications"
  cp "$SHELLSHOT" "$LT_DIR/shellshot"
  printf '[Desktop Entry]\nType=Application\nName=shellshot\nExec=%s\nNoDisplay=true\nX-KDE-DBUS-Restricted-Interfaces=org.kde.KWin.ScreenShot2\n' \
    "$LT_DIR/shellshot" >"$XDG_DATA_HOME/applications/skyloom-shellshot.desktop"
  # Bus-activated helpers (the activity manager) find the compositor through
  # the bus's environment.
  lt_bus || return 1
  kbuildsycoca5 >/dev/null 2>&1 || true
  # The packaged KWin carries a file capability this machine's bounding set
  # lacks; a plain copy runs.
  cp /usr/bin/kwin_wayland "$LT_DIR/kwin_wayland"
  printf '#!/bin/sh\necho "$DISPLAY" >"%s.tmp" && mv "%s.tmp" "%s"\nexec sleep 100000\n' \
    "$LT_DIR/xdisplay" "$LT_DIR/xdisplay" "$LT_DIR/xdisplay" >"$LT_DIR/tell-display"
  chmod +x "$LT_DIR/tell-display"
  env -u WAYLAND_DISPLAY "$LT_DIR/kwin_wayland" --virtual --socket skyloom-kde --width "$width" \
    --height "$height" --output-count "$count" --no-lockscreen --no-global-shortcuts \
    --xwayland "$LT_DIR/tell-display" >"$LT_DIR/kwin.log" 2>&1 &
  LT_PIDS+=($!)
  lt_wait_file "$LT_DIR/xdisplay" 300 || { cat "$LT_DIR/kwin.log" >&2; return 1; }
  PLASMA_X_DISPLAY=$(cat "$LT_DIR/xdisplay")
  # Before the shell, so that its desktops start at the outputs' final sizes.
  if [ $# -gt 0 ]; then
    kscreen-doctor "$@" >"$LT_DIR/kscreen.log" 2>&1 || { cat "$LT_DIR/kscreen.log" >&2; return 1; }
  fi
  gdbus call --session -d org.freedesktop.DBus -o /org/freedesktop/DBus \
    -m org.freedesktop.DBus.StartServiceByName org.kde.ActivityManager 0 >/dev/null || return 1
  plasmashell --no-respawn >"$LT_DIR/plasma.log" 2>&1 &
  LT_PIDS+=($!)
  local tries=300 ready
  until ready=$(plasma_script 'print(desktops().filter(function (d) { return d.wallpaperPlugin == "org.kde.image"; }).length)') &&
    [ "$ready" = "$count" ]; do
    tries=$((tries - 1))
    [ $tries -gt 0 ] || { tail -5 "$LT_DIR/plasma.log" >&2; return 1; }
    sleep 0.1
  done
}

# plasma_script SCRIPT: what the script prints, run by plasmashell.
plasma_script() {
  local reply
  reply=$(gdbus call --session -d org.kde.plasmashell -o /PlasmaShell \
    -m org.kde.PlasmaShell.evaluateScript "$1" 2>/dev/null) || return 1
  # ('text',)
  reply=${reply#\(\'}
  printf '%s\n' "${reply%\',\)}"
}

# plasma_images: each screen's image as Plasma holds it, "SCREEN URI" a line.
plasma_images() {
  plasma_script 'print(desktops().map(function (d) { d.currentConfigGroup = ["Wallpaper", "org.kde.image", "General"]; return d.screen + " " + d.readConfig("Image"); }).sort().join("\\n"))' |
    sed 's/\\n/\n/g'
}

# plasma_shows PICTURE_PREFIX GEOMETRY...: the real screen (KWin's screenshot)
# shows each screen's file at that screen's geometry, except where Plasma's
# panel covers screen 0's bottom; tries until the picture's fade has ended.
plasma_shows() {
  local base=$1 tries=40 i good geometry size keep
  shift
  local panel=60
  while [ $tries -gt 0 ]; do
    good=1
    "$LT_DIR/shellshot" kwin "$LT_DIR/kwin-shot.ppm" 2>"$LT_DIR/shot.err" || { cat "$LT_DIR/shot.err" >&2; return 1; }
    convert "$LT_DIR/kwin-shot.ppm" "PNG24:$LT_DIR/kwin-shot.png"
    i=0
    for geometry in "$@"; do
      size=${geometry%%+*}
      keep=${size#*x}
      [ $i = 0 ] && keep=$((keep - panel))
      convert "$base-monitor$((i + 1)).png" -crop "${size%x*}x$keep+0+0" +repage "PNG24:$LT_DIR/want.png"
      convert "$LT_DIR/kwin-shot.png" -crop "${size%x*}x$keep+${geometry#*+}" +repage "PNG24:$LT_DIR/got.png"
      [ "$(compare -metric AE "$LT_DIR/want.png" "$LT_DIR/got.png" null: 2>&1)" = 0 ] || good=0
      i=$((i + 1))
    done
    [ $good = 1 ] && return 0
    tries=$((tries - 1))
    sleep 0.25
  done
  echo "  the screenshot ($LT_DIR/kwin-shot.png) does not show $base-monitor*.png" >&2
  [ -n "${SKYLOOM_ART_DIR:-}" ] && cp "$LT_DIR/kwin-shot.png" "$SKYLOOM_ART_DIR/plasma-failed.png" &&
    montage "$base"-monitor*.png -tile x1 -geometry +0+0 "$SKYLOOM_ART_DIR/plasma-failed-wanted.png"
  return 1
}

# plasma_holds PICTURE_PREFIX COUNT: Plasma's read-back names each screen's file.
plasma_holds() {
  diff <(plasma_images) <(for ((i = 0; i < $2; i++)); do echo "$i $(file_uri "$1-monitor$((i + 1)).png")"; done)
}

case_plasma() {
  # The second screen turned on its side, so the screens differ in size.
  start_plasma 480x300 2 output.Virtual-1.rotation.left || { lt_fail "Plasma did not start"; return; }
  local screens=(480x300+0+0 300x480+480+0)
  local base first

  # Wayland without DISPLAY: the program asks Plasma for its screens.
  unset DISPLAY
  run_skyloom status
  lt_check "status knows Plasma's screens without X ($err)" \
    grep -q "monitor 2: screen 1 300x480 at 480,0" <<<"$out"
  run_skyloom change --seed 81
  lt_check "change without DISPLAY succeeds ($err)" test $rc = 0
  lt_check "one picture of both screens" test "$(field size)" = 780x480
  first=$(field history)
  base=$(dirname "$(field wallpaper)")/$(basename "$first" .png)
  lt_check "each screen's file is a scene at its size" \
    test "$(identify -format '%wx%h ' "$base-monitor1.png" "$base-monitor2.png")" = "480x300 300x480 "
  lt_check "Plasma holds each screen's own file" plasma_holds "$base" 2
  lt_check "the real screens show them (KWin's screenshot)" plasma_shows "$base" "${screens[@]}"
  [ -n "${SKYLOOM_ART_DIR:-}" ] && cp "$LT_DIR/kwin-shot.png" "$SKYLOOM_ART_DIR/plasma-two-screens-no-display.png"
  crop_of "$first" 300x480+480+0 "$LT_DIR/right.png"
  lt_check "the History picture holds screen 1's scene" lt_same_pixels "$base-monitor2.png" "$LT_DIR/right.png"
  crop_of "$base-monitor2.png" 300x300+0+0 "$LT_DIR/right-top.png"
  crop_of "$base-monitor1.png" 300x300+0+0 "$LT_DIR/left-top.png"
  lt_check "two different scenes" bash -c "! compare -metric AE '$LT_DIR/left-top.png' '$LT_DIR/right-top.png' null: 2>/dev/null"

  # The same Plasma with Xwayland's DISPLAY: the screens from RandR.
  DISPLAY=$PLASMA_X_DISPLAY run_skyloom change --seed 82
  lt_check "change with Xwayland succeeds ($err)" test $rc = 0
  lt_check "one picture of both screens" test "$(field size)" = 780x480
  base=$(dirname "$(field wallpaper)")/$(basename "$(field history)" .png)
  lt_check "Plasma holds each screen's new file" plasma_holds "$base" 2
  lt_check "the real screens show them" plasma_shows "$base" "${screens[@]}"

  run_skyloom previous
  lt_check "previous succeeds ($err)" test $rc = 0
  lt_check "previous brings back the first picture" test "$(field history)" = "$first"
  base=$(dirname "$(field wallpaper)")/$(basename "$first" .png)
  lt_check "Plasma holds the first picture's files again" plasma_holds "$base" 2
  lt_check "the real screens show the first picture again" plasma_shows "$base" "${screens[@]}"
}

case_plasma_scaled() {
  # Screen 1 on its side at scale 2, set before the shell starts (a shell
  # started before keeps drawing it at logical pixels): Plasma places it in
  # logical pixels, 150x240, and its scene is drawn at the output's 300x480.
  start_plasma 480x300 2 output.Virtual-1.rotation.left output.Virtual-1.scale.2 ||
    { lt_fail "Plasma did not start"; return; }
  unset DISPLAY
  lt_check "Plasma gives screen 1 in logical pixels" \
    test "$(plasma_script 'var g = screenGeometry(1); print(g.width + "x" + g.height)')" = 150x240
  run_skyloom status
  lt_check "status gives the scaled screen's pixels" grep -q "monitor 2: screen 1 300x480 at 480,0" <<<"$out"
  run_skyloom change --seed 83
  lt_check "change on a scaled screen succeeds ($err)" test $rc = 0
  lt_check "the History picture holds both screens at their pixels" test "$(field size)" = 780x480
  local base
  base=$(dirname "$(field wallpaper)")/$(basename "$(field history)" .png)
  lt_check "each screen's file has its output's pixels" \
    test "$(identify -format '%wx%h ' "$base-monitor1.png" "$base-monitor2.png")" = "480x300 300x480 "
  lt_check "Plasma holds each screen's file" plasma_holds "$base" 2
  lt_check "the scaled screen shows its scene pixel for pixel" plasma_shows_scaled "$base-monitor2.png" 630
  if [ -n "${SKYLOOM_ART_DIR:-}" ]; then
    cp "$LT_DIR/kwin-shot.png" "$SKYLOOM_ART_DIR/plasma-scaled-screen.png"
  fi
}

# plasma_shows_scaled PICTURE LOGICAL_WIDTH: KWin's screenshot of the
# workspace, taken at the largest scale (2 here), shows the picture unscaled
# at screen 1's place (480 logical pixels from the left); tries until the
# picture's fade has ended.
plasma_shows_scaled() {
  local tries=40 width factor
  while [ $tries -gt 0 ]; do
    "$LT_DIR/shellshot" kwin "$LT_DIR/kwin-shot.ppm" 2>"$LT_DIR/shot.err" || { cat "$LT_DIR/shot.err" >&2; return 1; }
    convert "$LT_DIR/kwin-shot.ppm" "PNG24:$LT_DIR/kwin-shot.png"
    width=$(identify -format %w "$LT_DIR/kwin-shot.png")
    factor=$((width / $2))
    convert "$LT_DIR/kwin-shot.png" -crop "300x480+$((480 * factor))+0" +repage "PNG24:$LT_DIR/got.png"
    convert "$1" "PNG24:$LT_DIR/want.png"
    [ "$(compare -metric AE "$LT_DIR/want.png" "$LT_DIR/got.png" null: 2>&1)" = 0 ] && return 0
    tries=$((tries - 1))
    sleep 0.25
  done
  echo "  the screenshot ($LT_DIR/kwin-shot.png, $width wide) does not show $1 at screen 1:" \
    "$(compare -metric AE "$LT_DIR/want.png" "$LT_DIR/got.png" null: 2>&1) pixels differ" >&2
  [ -n "${SKYLOOM_ART_DIR:-}" ] && cp "$LT_DIR/got.png" "$SKYLOOM_ART_DIR/plasma-scaled-failed-got.png" &&
    cp "$LT_DIR/want.png" "$SKYLOOM_ART_DIR/plasma-scaled-failed-wanted.png"
  return 1
}

# start_gnome_shell WxH WxH: real GNOME Shell, headless, with those virtual
# monitors side by side, fractional scaling allowed (the logical layout), on
# a private session bus and an empty private system bus.
start_gnome_shell() {
  export XDG_CURRENT_DESKTOP=GNOME GSETTINGS_BACKEND=dconf
  mkdir -p "$XDG_DATA_HOME/gnome-shell"
  # No "Screen Lock disabled" banner over the primary monitor.
  touch "$XDG_DATA_HOME/gnome-shell/lock-warning-shown"
  lt_bus || return 1
  # It asks logind on the system bus and dies without one: an empty bus will do.
  dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$LT_DIR/system-bus" >/dev/null 2>&1 &
  LT_PIDS+=($!)
  lt_wait_file "$LT_DIR/system-bus" || return 1
  DBUS_SYSTEM_BUS_ADDRESS=$(head -n 1 "$LT_DIR/system-bus")
  export DBUS_SYSTEM_BUS_ADDRESS
  gsettings set org.gnome.desktop.notifications show-banners false
  gsettings set org.gnome.mutter experimental-features "['scale-monitor-framebuffer']"
  local monitors=() size
  for size in "$@"; do monitors+=(--virtual-monitor "$size"); done
  env -u WAYLAND_DISPLAY -u DISPLAY gnome-shell --headless --wayland --no-x11 \
    --wayland-display skyloom-gnome "${monitors[@]}" >"$LT_DIR/gnome-shell.log" 2>&1 &
  LT_PIDS+=($!)
  # Its start takes seconds alone and far longer beside a loaded test run.
  local tries=1200
  until grep -q "GNOME Shell started at" "$LT_DIR/gnome-shell.log"; do
    tries=$((tries - 1))
    [ $tries -gt 0 ] || { tail -5 "$LT_DIR/gnome-shell.log" >&2; return 1; }
    sleep 0.1
  done
  # It opens the overview at start.
  gdbus call --session -d org.gnome.Shell -o /org/gnome/Shell \
    -m org.freedesktop.DBus.Properties.Set org.gnome.Shell OverviewActive '<false>' >/dev/null
  export WAYLAND_DISPLAY=skyloom-gnome
}

# gnome_scale SCALE: the second monitor at SCALE, the first at 1, through
# Mutter's own configuration call.
gnome_scale() {
  local serial
  serial=$(gdbus call --session -d org.gnome.Mutter.DisplayConfig -o /org/gnome/Mutter/DisplayConfig \
    -m org.gnome.Mutter.DisplayConfig.GetCurrentState | sed -n 's/^(uint32 \([0-9]*\),.*/\1/p')
  gdbus call --session -d org.gnome.Mutter.DisplayConfig -o /org/gnome/Mutter/DisplayConfig \
    -m org.gnome.Mutter.DisplayConfig.ApplyMonitorsConfig "$serial" 1 \
    "[(0, 0, 1.0, 0, true, [('Meta-0', '$GNOME_FIRST@60.000', @a{sv} {})]), ($GNOME_SECOND_X, 0, $1, 0, false, [('Meta-1', '$GNOME_SECOND@60.000', @a{sv} {})])]" \
    "@a{sv} {}" >/dev/null
}

# gnome_shows PICTURE FIRST_GEOMETRY SECOND_GEOMETRY: GNOME Shell's own
# screenshot shows the picture: the second monitor (at its own pixels) exactly,
# the first (below the top bar) within a little of it once both are at the
# same scale; tries until the picture has faded in.
gnome_shows() {
  local picture=$1 first=$2 second=$3 tries=20 difference=1 differing=-
  while [ $tries -gt 0 ]; do
    rm -f "$LT_DIR/gnome-shot.png"
    "$SHELLSHOT" gnome "$LT_DIR/gnome-shot.png" 2>"$LT_DIR/shot.err" || { cat "$LT_DIR/shot.err" >&2; return 1; }
    convert "$LT_DIR/gnome-shot.png" -alpha off "PNG24:$LT_DIR/gnome-shot24.png"
    if [ "$(identify -format '%wx%h' "$LT_DIR/gnome-shot24.png")" = "$(identify -format '%wx%h' "$picture")" ]; then
      convert "$LT_DIR/gnome-shot24.png" -crop "$second" +repage "PNG24:$LT_DIR/got.png"
      convert "$picture" -crop "$second" +repage "PNG24:$LT_DIR/want.png"
      differing=$(compare -fuzz 3% -metric AE "$LT_DIR/got.png" "$LT_DIR/want.png" null: 2>&1) || true
      convert "$LT_DIR/gnome-shot24.png" -crop "$first" +repage -resize 400x200\! "PNG24:$LT_DIR/got1.png"
      convert "$picture" -crop "$first" +repage -resize 400x200\! "PNG24:$LT_DIR/want1.png"
      difference=$(compare -metric RMSE "$LT_DIR/got1.png" "$LT_DIR/want1.png" null: 2>&1 | sed 's/.*(\(.*\))/\1/') || true
      if [ "$differing" -lt 100 ] 2>/dev/null && awk "BEGIN { exit !($difference < 0.02) }"; then
        return 0
      fi
    fi
    tries=$((tries - 1))
    sleep 0.25
  done
  echo "  GNOME's screenshot ($LT_DIR/gnome-shot24.png) does not show $picture ($differing pixels, $difference)" >&2
  return 1
}

case_gnome_shell() {
  GNOME_FIRST=800x500 GNOME_SECOND=1440x900 GNOME_SECOND_X=800
  start_gnome_shell $GNOME_FIRST $GNOME_SECOND || { lt_fail "GNOME Shell did not start"; return; }
  # Mutter's first layout is its own choice: the first monitor primary on the left.
  gnome_scale 1.0
  run_skyloom status
  lt_check "status has Mutter's two monitors ($err)" \
    grep -q "monitor 2: Meta-1 1440x900 at 800,0" <<<"$out"
  run_skyloom change --seed 91
  lt_check "change succeeds ($err)" test $rc = 0
  lt_check "one picture of both monitors at their pixels" test "$(field size)" = 2240x900
  local first
  first=$(field history)
  lt_check "GNOME holds the picture, spanned" test \
    "$(gsettings get org.gnome.desktop.background picture-uri) $(gsettings get org.gnome.desktop.background picture-options)" = \
    "'$(file_uri "$(field wallpaper)")' 'spanned'"
  lt_check "the real monitors show it (GNOME's screenshot)" gnome_shows "$first" 800x440+0+60 1440x900+800+0
  lt_check "the two monitors have different scenes" bash -c "! compare -metric AE \
    <(convert '$first' -crop 800x500+0+0 +repage png:-) <(convert '$first' -crop 800x500+800+0 +repage png:-) null: 2>/dev/null"

  # The second monitor at 150 %: places in logical pixels. The picture is laid
  # out at the largest scale, so that monitor gets a scene at its own pixels.
  gnome_scale 1.5
  run_skyloom status
  lt_check "at 150 %: the first monitor at 1.5 times its logical size" \
    grep -q "monitor 1: Meta-0 1200x750 at 0,0" <<<"$out"
  lt_check "at 150 %: the second at its own pixels, beside it" \
    grep -q "monitor 2: Meta-1 1440x900 at 1200,0" <<<"$out"
  run_skyloom change --seed 92
  lt_check "change at 150 % succeeds ($err)" test $rc = 0
  lt_check "one picture of both monitors, not one zoomed scene" test "$(field size)" = 2640x900
  lt_check "GNOME holds the new picture" test \
    "$(gsettings get org.gnome.desktop.background picture-uri)" = "'$(file_uri "$(field wallpaper)")'"
  lt_check "the real monitors show it" gnome_shows "$(field history)" 1200x660+0+90 1440x900+1200+0
  [ -n "${SKYLOOM_ART_DIR:-}" ] && cp "$LT_DIR/gnome-shot24.png" "$SKYLOOM_ART_DIR/gnome-two-monitors-one-at-150.png"

  # Back at 100 %, previous brings back the first picture, made for this layout.
  gnome_scale 1.0
  run_skyloom previous
  lt_check "previous succeeds ($err)" test $rc = 0
  lt_check "previous brings back the first picture" test "$(field history)" = "$first"
  lt_check "GNOME holds the first picture again" test \
    "$(gsettings get org.gnome.desktop.background picture-uri)" = "'$(file_uri "$(field wallpaper)")'"
  lt_check "the real monitors show the first picture again" gnome_shows "$first" 800x440+0+60 1440x900+800+0
}

case_hyprland() {
  export HYPRLAND_INSTANCE_SIGNATURE=test_sig XDG_CURRENT_DESKTOP=Hyprland
  local monitors='[{"id":0,"name":"DP-1","x":0,"y":0,"width":320,"height":240,"focused":true},{"id":1,"name":"HDMI Ä 2","x":320,"y":0,"width":256,"height":200,"focused":false}]'
  python3 "$here/fake_hyprland.py" "$XDG_RUNTIME_DIR/hypr/test_sig" "$LT_DIR/hyprpaper.log" "$monitors" >"$LT_DIR/hypr.ready" &
  LT_PIDS+=($!)
  lt_wait_file "$LT_DIR/hypr.ready" || { lt_fail "the stand-in did not start"; return; }
  run_skyloom change --seed 61
  lt_check "change succeeds ($err)" test $rc = 0
  lt_check "one picture of both monitors" test "$(field size)" = 576x240
  local base
  base=$(dirname "$(field wallpaper)")/$(basename "$(field history)" .png)
  lt_check "hyprpaper gets preload and wallpaper per monitor" diff <(printf '%s\n' \
    "preload $base-monitor1.png" "wallpaper DP-1,$base-monitor1.png" \
    "preload $base-monitor2.png" "wallpaper HDMI Ä 2,$base-monitor2.png" "unload unused") \
    "$LT_DIR/hyprpaper.log"

  # A scaled monitor: Hyprland gives places in logical units and sizes in
  # pixels, so the pixel rectangles overlap; each still gets a scene of its size.
  kill "${LT_PIDS[-1]}"; wait "${LT_PIDS[-1]}" 2>/dev/null || true
  rm -rf "$XDG_RUNTIME_DIR/hypr"
  monitors='[{"name":"DP-1","x":0,"y":0,"width":640,"height":400,"scale":2.0,"focused":true},{"name":"DP-2","x":320,"y":0,"width":320,"height":200,"focused":false}]'
  python3 "$here/fake_hyprland.py" "$XDG_RUNTIME_DIR/hypr/test_sig" "$LT_DIR/hyprpaper2.log" "$monitors" >"$LT_DIR/hypr2.ready" &
  LT_PIDS+=($!)
  lt_wait_file "$LT_DIR/hypr2.ready" || { lt_fail "the stand-in did not start"; return; }
  run_skyloom change --seed 62
  lt_check "overlapping pixel rectangles: a scene for each ($err)" test $rc = 0 -a "$(field size)" = 960x400
  base=$(dirname "$(field wallpaper)")/$(basename "$(field history)" .png)
  lt_check "each monitor's file has its pixel size" \
    test "$(identify -format '%wx%h ' "$base-monitor1.png" "$base-monitor2.png")" = "640x400 320x200 "

  # A monitor unplugged between the query and the set: the others are set,
  # the gone one is named.
  kill "${LT_PIDS[-1]}"; wait "${LT_PIDS[-1]}" 2>/dev/null || true
  rm -rf "$XDG_RUNTIME_DIR/hypr"
  python3 "$here/fake_hyprland.py" "$XDG_RUNTIME_DIR/hypr/test_sig" "$LT_DIR/hyprpaper3.log" "$monitors" DP-2 >"$LT_DIR/hypr3.ready" &
  LT_PIDS+=($!)
  lt_wait_file "$LT_DIR/hypr3.ready" || { lt_fail "the stand-in did not start"; return; }
  run_skyloom change --seed 63
  lt_check "a monitor gone before the set: the change succeeds" test $rc = 0
  lt_check "and names it on standard error" grep -q "did not set monitor DP-2" <<<"$err"
}

case_portal() {
  lt_bus
  # A Wayland desktop the program does not know, where swaybg (if installed)
  # cannot draw: the portal is what is left.
  export WAYLAND_DISPLAY=wayland-elsewhere XDG_CURRENT_DESKTOP=SomeCompositor
  lt_recorder org.freedesktop.portal.Desktop "$LT_DIR/portal.log" --portal-response 0
  run_skyloom change --seed 71 --size 200x100
  lt_check "change through the portal succeeds ($err)" test $rc = 0
  local uri
  uri=$(file_uri "$(field wallpaper)")
  lt_check "SetWallpaperURI names the picture" grep -q "SetWallpaperURI .*'$uri'" "$LT_DIR/portal.log"
  kill "${LT_PIDS[-1]}"; wait "${LT_PIDS[-1]}" 2>/dev/null || true
  lt_recorder org.freedesktop.portal.Desktop "$LT_DIR/portal2.log" --portal-response 2
  run_skyloom change --seed 72 --size 200x100
  lt_check "a refusal at the portal: exit 1 with one line" test $rc = 1 -a "$(wc -l <<<"$err")" = 1
}

# History on the command line: the listing (and its JSON, parsed here), set
# by number and by file with Previous's rules, delete into the freedesktop
# trash, never the picture shown, and a damaged file listed as such.
case_history() {
  lt_xorg "320x240"
  local history_dir=$XDG_DATA_HOME/skyloom/history
  run_skyloom history
  lt_check "an empty History is said ($err)" test $rc = 0 -a -n "$out"
  local seed
  for seed in 31 32 33 34; do
    run_skyloom change --seed $seed
    lt_check "change $seed succeeds ($err)" test $rc = 0
    # Names count seconds: each picture its own second keeps the order plain.
    sleep 1.1
  done
  run_skyloom history
  printf '%s\n' "$out"
  lt_check "history lists four ($err)" test $rc = 0 -a "$(wc -l <<<"$out")" = 4
  lt_check "newest first, numbered, the newest on the desktop" \
    grep -qE '^  1  [0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2} +34  [0-9A-Z-]{35}  .*-34\.png  \(on the desktop\)$' <<<"$out"
  lt_check "the oldest is fourth" grep -qE '^  4  .* +31  .*-31\.png$' <<<"$out"

  run_skyloom history --json
  printf '%s' "$out" >"$LT_DIR/history.json"
  lt_check "the JSON says what the pictures say" python3 - "$LT_DIR/history.json" "$history_dir" <<'PY'
import json, subprocess, sys
entries = json.load(open(sys.argv[1]))
assert [e['number'] for e in entries] == [1, 2, 3, 4], entries
assert [e['seed'] for e in entries] == [34, 33, 32, 31], entries
assert [e['shown'] for e in entries] == [True, False, False, False], entries
for e in entries:
    assert e['readable'] is True and e['file'].startswith(sys.argv[2] + '/'), e
    code = subprocess.run(['identify', '-format', '%[Code]', e['file']], capture_output=True,
                          text=True, check=True).stdout
    assert e['code'] == code, (e, code)
    assert e['file'].split('/')[-1][8:23].replace('-', '') == e['time'].replace('-', '').replace(' ', '').replace(':', ''), e
PY
  local third
  third=$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))[2]["file"])' "$LT_DIR/history.json")

  run_skyloom set 3
  lt_check "set 3 succeeds ($err)" test $rc = 0
  lt_root_png "$LT_DIR/root_set3.png"
  lt_check "the root window shows the third picture" lt_same_pixels "$LT_DIR/root_set3.png" "$third"
  run_skyloom history
  lt_check "the third is now on the desktop" grep -qE '^  3  .*-32\.png  \(on the desktop\)$' <<<"$out"
  run_skyloom previous
  lt_check "previous goes on from the picture set ($err)" test $rc = 0
  lt_root_png "$LT_DIR/root_prev.png"
  lt_check "previous shows the fourth" lt_same_pixels "$LT_DIR/root_prev.png" "$(ls "$history_dir"/*-31.png)"

  run_skyloom delete 4
  lt_check "the picture on the desktop is not deleted: exit 1, one line" \
    test $rc = 1 -a "$(wc -l <<<"$err")" = 1 -a -e "$(ls "$history_dir"/*-31.png)"
  local second
  second=$(ls "$history_dir"/*-33.png)
  run_skyloom delete 2
  lt_check "delete 2 succeeds ($err)" test $rc = 0
  lt_check "the second left History" test ! -e "$second"
  lt_check "it is in the trash" test \
    -s "$XDG_DATA_HOME/Trash/files/$(basename "$second")"
  lt_check "with its trash info" grep -q "^Path=" "$XDG_DATA_HOME/Trash/info/$(basename "$second").trashinfo"
  run_skyloom history
  lt_check "three remain" test "$(wc -l <<<"$out")" = 3

  run_skyloom set "$HOME/Pictures/none/skyloom-20000101-000000-5.png"
  lt_check "a missing file: exit 1 ($err)" test $rc = 1
  run_skyloom set 9
  lt_check "a number beyond History: exit 1" test $rc = 1
  run_skyloom delete 0
  lt_check "picture 0: exit 1" test $rc = 1
  run_skyloom delete two
  lt_check "not a number: wrong use" test $rc = 2
  run_skyloom set
  lt_check "set without a picture: wrong use" test $rc = 2
  run_skyloom history --xml
  lt_check "an unknown option: wrong use" test $rc = 2

  # A file kept elsewhere is set by its path.
  mkdir -p "$LT_DIR/elsewhere"
  cp "$(ls "$history_dir"/*-34.png)" "$LT_DIR/elsewhere/"
  run_skyloom set "$LT_DIR/elsewhere/$(basename "$(ls "$history_dir"/*-34.png)")"
  lt_check "set FILE succeeds ($err)" test $rc = 0
  lt_root_png "$LT_DIR/root_file.png"
  lt_check "the root window shows that file" lt_same_pixels "$LT_DIR/root_file.png" "$LT_DIR/elsewhere/$(ls "$LT_DIR/elsewhere")"

  # Damaged, empty and foreign files under our pattern are listed as such.
  head -c 500 "$(ls "$history_dir"/*-34.png)" >"$history_dir/skyloom-20000101-000001-7.png"
  : >"$history_dir/skyloom-20000101-000002-8.png"
  convert -size 64x64 xc:red "$history_dir/skyloom-20000101-000003-9.png"
  run_skyloom history --json
  printf '%s' "$out" >"$LT_DIR/history2.json"
  lt_check "bad files are unreadable, the rest as before" python3 - "$LT_DIR/history2.json" <<'PY'
import json, sys
entries = json.load(open(sys.argv[1]))
assert len(entries) == 6, entries
assert [e['readable'] for e in entries] == [True, True, True, False, False, False], entries
assert all(e['code'] is None for e in entries[3:]), entries
PY
  run_skyloom set 6
  lt_check "a foreign file is not set: exit 1" test $rc = 1
}

"case_$case_name"
lt_done
