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

  # GNOME on Wayland: the layout from Mutter's DisplayConfig (a recorder here,
  # with two monitors), then one spanned picture.
  local state="(uint32 1, [(('DP-1', 'Maker', 'Model', 'S1'), [('m1', 320, 240, 60.0, 1.0, [1.0], {'is-current': <true>})], @a{sv} {}), (('HDMI 2', 'Maker', 'Model', 'S2'), [('m2', 256, 200, 60.0, 1.0, [1.0], {'is-current': <true>})], @a{sv} {})], [(0, 0, 1.0, uint32 0, true, [('DP-1', 'Maker', 'Model', 'S1')], @a{sv} {}), (320, 0, 1.0, uint32 0, false, [('HDMI 2', 'Maker', 'Model', 'S2')], @a{sv} {})], @a{sv} {})"
  lt_recorder org.gnome.Mutter.DisplayConfig "$LT_DIR/mutter.log" "GetCurrentState=$state"
  WAYLAND_DISPLAY=wayland-test run_skyloom change --seed 22
  lt_check "Wayland GNOME change succeeds ($err)" test $rc = 0
  lt_check "the picture spans Mutter's monitors" test "$(field size)" = 576x240
  lt_check "a spanned picture is set spanned" \
    test "$(gsettings get org.gnome.desktop.background picture-options)" = "'spanned'"
  expected=$(file_uri "$(field wallpaper)")
  lt_check "picture-uri names the spanned picture" \
    test "$(gsettings get org.gnome.desktop.background picture-uri)" = "'$expected'"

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
  local first_pid
  first_pid=$(cat "$XDG_RUNTIME_DIR/skyloom-swaybg.pid")
  LT_PIDS+=("$first_pid")
  lt_check "the output shows the picture (grim)" shows_within HEADLESS-1 "$(field history)"
  run_skyloom change --seed 46 --size 320x240
  local second_pid
  second_pid=$(cat "$XDG_RUNTIME_DIR/skyloom-swaybg.pid")
  LT_PIDS+=("$second_pid")
  lt_check "the next picture shows" shows_within HEADLESS-1 "$(field history)"
  sleep 0.3
  lt_check "the first swaybg has ended" test ! -e "/proc/$first_pid/cmdline" -o "$(tr -d '\0' </proc/$first_pid/cmdline 2>/dev/null | head -c 6)" != swaybg
}

case_kde() {
  lt_xorg "320x240 256x200"
  lt_bus
  export XDG_CURRENT_DESKTOP=KDE
  lt_recorder org.kde.plasmashell "$LT_DIR/plasma.log"
  run_skyloom change --seed 51
  lt_check "change succeeds ($err)" test $rc = 0
  lt_check "one evaluateScript call per monitor" \
    test "$(grep -c '^org.kde.PlasmaShell.evaluateScript /PlasmaShell' "$LT_DIR/plasma.log")" = 2
  local history i file
  history=$(field history)
  for i in 1 2; do
    file=$(dirname "$(field wallpaper)")/$(basename "$history" .png)-monitor$i.png
    lt_check "screen $((i - 1)) gets monitor $i's file" \
      bash -c "grep -F 'file://$file' '$LT_DIR/plasma.log' | grep -qF 'd.screen != $((i - 1)))'" 
  done
  crop_of "$history" 256x200+320+0 "$LT_DIR/right.png"
  lt_check "monitor 2's file is its scene" lt_same_pixels "$(dirname "$(field wallpaper)")/$(basename "$history" .png)-monitor2.png" "$LT_DIR/right.png"

  # No Plasma shell on the bus: Plasma's own tool (a stand-in recording its
  # arguments) gets the whole picture.
  kill "${LT_PIDS[-1]}"; wait "${LT_PIDS[-1]}" 2>/dev/null || true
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
