#!/usr/bin/env bash
# The Linux program and the renderer against what a hostile or unlucky user
# leaves in their way: FIFOs, devices, planted links, folders named like our
# files, killed and parallel runs. One case per run:
#   hostile.sh CASE SKYLOOM RENDERER [nobody]
# With "nobody" a run as root runs the case again as an unprivileged user.
if [ "${4:-}" = nobody ] && [ "$(id -u)" = 0 ]; then
  exec setpriv --reuid=65534 --regid=65534 --clear-groups bash "$0" "$1" "$2" "$3" as-nobody
fi
source "$(dirname "$0")/linuxtest.sh"
case_name=$1
RENDER=$3
lt_begin "$2"
HISTORY=$XDG_DATA_HOME/skyloom/history
WALLPAPERS=$XDG_DATA_HOME/skyloom/wallpaper
INI=$XDG_CONFIG_HOME/skyloom/settings.ini
mkdir -p "$HISTORY" "$WALLPAPERS" "$(dirname "$INI")"
echo "running as $(id -un)"

# A display of our own: Xvfb runs for any user, and these cases read no pixels back.
hx_display() {
  local display_file=$LT_DIR/display
  # -noreset: without it the server starts over each time its last client ends,
  # and a change that connects meanwhile can wait for it forever.
  Xvfb -displayfd 3 -screen 0 320x200x24 -nolisten tcp -noreset 3>"$display_file" </dev/null \
    >/dev/null 2>&1 &
  LT_PIDS+=($!)
  lt_wait_file "$display_file" 300 || { echo "Xvfb did not start" >&2; return 1; }
  DISPLAY=":$(head -n 1 "$display_file")"
  export DISPLAY
}

# timed SECONDS COMMAND...: runs it with a deadline; $rc is 124 when it hung,
# $peak_kb its largest resident size.
timed() {
  local seconds=$1; shift
  rc=0
  out=$(/usr/bin/time -f "%M" -o "$LT_DIR/peak" timeout -k 5 "$seconds" "$@" 2>"$LT_DIR/stderr") || rc=$?
  err=$(cat "$LT_DIR/stderr")
  peak_kb=$(tail -n 1 "$LT_DIR/peak" | tr -dc 0-9)
  peak_kb=${peak_kb:-0}
}

# A real History picture made by a change, copied under other History names.
plant_pictures() {  # plant_pictures COUNT FIRST_SECOND
  local source=$1 count=$2 first=$3 i
  for ((i = 0; i < count; i++)); do
    cp "$source" "$HISTORY/$(printf 'skyloom-20250101-00%04d-%d.png' $((first + i)) $((first + i)))"
  done
}

history_pictures() {
  find "$HISTORY" -maxdepth 1 -type f -name 'skyloom-*.png' | wc -l
}

case_out() {
  # A FIFO given as the output: its reader gets one whole BMP, the FIFO stays.
  local fifo=$LT_DIR/fifo expected=$LT_DIR/expected.bmp
  "$RENDER" --quiet --seed 5 --size 64x48 --out "$expected"
  mkfifo "$fifo"
  # The reader ends by itself if the FIFO never gets its writer.
  timeout 20 cat "$fifo" >"$LT_DIR/got.bmp" &
  local reader=$!
  timed 60 "$RENDER" --quiet --seed 5 --size 64x48 --out "$fifo"
  wait $reader || true
  lt_check "--out a FIFO with a reader: exit 0 ($err)" test $rc = 0
  lt_check "the reader got the whole BMP" cmp -s "$expected" "$LT_DIR/got.bmp"
  lt_check "and the FIFO is still a FIFO" test -p "$fifo"
  timed 60 "$RENDER" --quiet --seed 5 --size 64x48 --out "$fifo"
  lt_check "--out a FIFO nothing reads: exit 1 at once, one line ($err)" \
    test $rc = 1 -a "$(wc -l <<<"$err")" = 1
  lt_check "and it stays a FIFO" test -p "$fifo"
  # A device node: written in place, never replaced by a regular file.
  local device=/dev/null
  if [ "$(id -u)" = 0 ]; then
    device=$LT_DIR/null
    mknod -m 666 "$device" c 1 3
  fi
  timed 60 "$RENDER" --quiet --seed 5 --size 64x48 --out "$device"
  lt_check "--out a character device: exit 0 ($err)" test $rc = 0
  lt_check "and $device is still that device" test -c "$device" -a "$(stat -c %t:%T "$device")" = 1:3
  lt_check "no temporary file beside it" test -z "$(find "$LT_DIR" -maxdepth 1 -name '*.tmp')"
  # A folder is refused with the reason and stays a folder.
  mkdir "$LT_DIR/folder.bmp"
  timed 60 "$RENDER" --quiet --seed 5 --size 64x48 --out "$LT_DIR/folder.bmp"
  lt_check "--out a folder: exit 1 ($err)" test $rc = 1 -a -d "$LT_DIR/folder.bmp"
  # A link planted at the old fixed temporary name is not followed.
  echo "victim" >"$LT_DIR/victim"
  ln -s "$LT_DIR/victim" "$LT_DIR/picture.bmp.tmp"
  timed 60 "$RENDER" --quiet --seed 5 --size 64x48 --out "$LT_DIR/picture.bmp"
  lt_check "a planted NAME.tmp link: the picture is written ($err)" \
    cmp -s "$expected" "$LT_DIR/picture.bmp"
  lt_check "and the link's target is untouched" test "$(cat "$LT_DIR/victim")" = victim
}

case_parallel() {
  hx_display
  printf '[Skyloom]\nHistorySize=100\nFactorNumSuns=0.5\nCustomSunColor=1193046\n# mine\n' >"$INI"
  run_skyloom change --seed 7 --size 64x48
  lt_check "a first change ($err)" test $rc = 0
  local first
  first=$(field history)
  plant_pictures "$first" 40 0
  local before
  before=$(history_pictures)
  # Six loops of schedule and a run of changes, all at once.
  local words=(15min 30min hourly daily continuous hourly) i pids=()
  for i in 0 1 2 3 4 5; do
    (
      fails=0
      for ((n = 0; n < 20; n++)); do
        # A run that hangs fails the case with its name instead of the whole time.
        timeout -k 5 60 "$SKYLOOM" schedule "${words[i]}" >/dev/null 2>>"$LT_DIR/schedule-errors" ||
          { echo "schedule ${words[i]} failed with $?" >>"$LT_DIR/schedule-errors"; fails=$((fails + 1)); }
      done
      echo $fails >"$LT_DIR/fails$i"
    ) &
    pids+=($!)
  done
  local change_fails=0
  for ((n = 0; n < 8; n++)); do
    timeout -k 5 120 "$SKYLOOM" change --size 64x48 --seed $((100 + n)) >/dev/null 2>>"$LT_DIR/change-errors" ||
      { echo "change failed with $?" >>"$LT_DIR/change-errors"; change_fails=$((change_fails + 1)); }
  done
  for pid in "${pids[@]}"; do wait "$pid"; done
  lt_check "120 parallel schedules all succeed ($(cat "$LT_DIR/schedule-errors" 2>/dev/null | sort | uniq -c | head -3))" \
    test "$(cat "$LT_DIR"/fails? | tr -d '\n')" = 000000
  lt_check "8 changes beside them all succeed ($(cat "$LT_DIR/change-errors" 2>/dev/null | head -3))" \
    test $change_fails = 0
  lt_check "settings.ini keeps its section and every key" \
    test "$(grep -c -e '^\[Skyloom\]$' -e '^HistorySize=100$' -e '^FactorNumSuns=0.5$' \
      -e '^CustomSunColor=1193046$' -e '^# mine$' -e '^LastChangeTime=' -e '^TextureTimerEnum=' \
      -e '^LowSpecPc=' "$INI")" = 8
  lt_check "no History picture is lost ($before before, 8 changes)" \
    test "$(history_pictures)" = $((before + 8))
  # The timer says what the settings say.
  local timer=$XDG_CONFIG_HOME/systemd/user/skyloom.timer enum low calendar
  enum=$(sed -n 's/^TextureTimerEnum=//p' "$INI")
  low=$(sed -n 's/^LowSpecPc=//p' "$INI")
  calendar=$(sed -n 's/^OnCalendar=//p' "$timer")
  local expected
  if [ "$low" = 1 ]; then
    expected=""
  else
    expected=$(case $enum in 0) echo '*:0/15' ;; 1) echo '*:0/30' ;; 2) echo hourly ;; 3) echo daily ;; esac)
  fi
  lt_check "settings ($enum, continuous $low) and timer ($calendar) agree" test "$calendar" = "$expected"
  lt_check "no temporary file is left" test -z "$(find "$HOME" -name '*.tmp')"
}

case_folders() {
  hx_display
  printf 'HistorySize=2\n' >"$INI"
  # The user's things in the wallpaper folder, and names like ours that are no files of ours.
  echo "precious" >"$HOME/precious.png"
  echo "photo" >"$WALLPAPERS/photo.jpg"
  echo "note" >"$WALLPAPERS/note.txt"
  mkdir "$WALLPAPERS/album" "$WALLPAPERS/skyloom-20250101-000000-1.png"
  ln -s "$HOME/precious.png" "$WALLPAPERS/skyloom-20250101-000000-2.png"
  ln -s "$HOME/precious.png" "$WALLPAPERS/skyloom-20250101-000000-3-monitor1.png"
  # In History: folders and a link named like pictures, a user's file, and
  # temporary files of a killed run (its process is gone) and of a live one.
  local i
  for i in 1 2 3 4 5; do mkdir "$HISTORY/skyloom-20240101-00000$i-$i.png"; done
  ln -s "$HOME/precious.png" "$HISTORY/skyloom-20240101-000009-9.png"
  echo "mine" >"$HISTORY/notes.tmp"
  true &
  local dead=$!
  wait $dead
  head -c 1000 /dev/zero >"$HISTORY/skyloom-20240101-000010-10.png.$dead-1.tmp"
  head -c 1000 /dev/zero >"$HISTORY/skyloom-20240101-000011-11.png.tmp"
  head -c 1000 /dev/zero >"$HISTORY/skyloom-20240101-000012-12.png.$$-1.tmp"
  head -c 1000 /dev/zero >"$WALLPAPERS/skyloom-20240101-000013-13.png.$dead-7.tmp"
  # Links planted at the old fixed temporary names.
  echo "victim" >"$HOME/victim"
  ln -s "$HOME/victim" "$INI.tmp"
  ln -s "$HOME/victim" "$XDG_DATA_HOME/skyloom/shown.tmp"
  local n
  for n in 1 2 3; do
    run_skyloom change --size 64x48 --seed $((20 + n))
    lt_check "change $n ($err)" test $rc = 0
  done
  lt_check "the user's photo, note and folder are still there" \
    test -f "$WALLPAPERS/photo.jpg" -a -f "$WALLPAPERS/note.txt" -a -d "$WALLPAPERS/album"
  lt_check "a folder and links named like wallpapers stay" \
    test -d "$WALLPAPERS/skyloom-20250101-000000-1.png" -a -L "$WALLPAPERS/skyloom-20250101-000000-2.png" \
    -a -L "$WALLPAPERS/skyloom-20250101-000000-3-monitor1.png"
  # The one shown before the last change goes at the next one.
  lt_check "our older wallpaper files are gone, the last two stay" \
    test "$(find "$WALLPAPERS" -maxdepth 1 -type f -name 'skyloom-*.png' | wc -l)" = 2
  lt_check "History keeps 2 pictures; folders named like pictures do not count" \
    test "$(history_pictures)" = 2
  lt_check "the folders and the link in History stay" \
    test "$(find "$HISTORY" -maxdepth 1 -type d -name 'skyloom-*' | wc -l)" = 5 -a -L "$HISTORY/skyloom-20240101-000009-9.png"
  lt_check "no link target was touched" test "$(cat "$HOME/precious.png")" = precious -a "$(cat "$HOME/victim")" = victim
  lt_check "the killed runs' temporary files are gone" \
    test ! -e "$HISTORY/skyloom-20240101-000010-10.png.$dead-1.tmp" -a ! -e "$HISTORY/skyloom-20240101-000011-11.png.tmp" \
    -a ! -e "$WALLPAPERS/skyloom-20240101-000013-13.png.$dead-7.tmp"
  lt_check "a live run's temporary file and the user's .tmp stay" \
    test -e "$HISTORY/skyloom-20240101-000012-12.png.$$-1.tmp" -a -f "$HISTORY/notes.tmp"
  rm "$HISTORY/skyloom-20240101-000012-12.png.$$-1.tmp"
  # Changes killed at any moment leave nothing the next change does not remove.
  printf 'HistorySize=30\n' >"$INI"
  local pid delay
  for delay in 0.05 0.2 0.4 0.6 0.8 1.0 1.3; do
    "$SKYLOOM" change --size 640x480 --seed 40 >/dev/null 2>&1 &
    pid=$!
    sleep $delay
    kill -9 $pid 2>/dev/null || true
    wait $pid 2>/dev/null || true
  done
  run_skyloom change --size 64x48 --seed 41
  lt_check "a change after seven killed ones ($err)" test $rc = 0
  lt_check "and no temporary file of ours is left" \
    test -z "$(find "$HOME" -name '*.tmp' ! -name notes.tmp ! -name settings.ini.tmp ! -name shown.tmp)"
}

# A PNG of a few hundred bytes whose header claims SIDE x SIDE, with the texts given.
giant_png() {  # giant_png FILE SIDE KEY=VALUE...
  python3 - "$@" <<'EOF'
import struct, sys, zlib
path, side = sys.argv[1], int(sys.argv[2])
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
body = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", side, side, 8, 2, 0, 0, 0))
for pair in sys.argv[3:]:
    key, value = pair.split("=", 1)
    body += chunk(b"tEXt", key.encode() + b"\0" + value.encode("latin-1", "surrogateescape"))
body += chunk(b"IDAT", zlib.compress(b"\0" * 64)) + chunk(b"IEND", b"")
open(path, "wb").write(body)
EOF
}

case_fifos() {
  hx_display
  local shown=$XDG_DATA_HOME/skyloom/shown
  # settings.ini a FIFO: nothing waits for it.
  mkfifo "$INI"
  timed 30 "$SKYLOOM" change --help
  lt_check "settings.ini a FIFO: change --help ends, exit 0" test $rc = 0
  timed 30 "$SKYLOOM" status
  lt_check "status ends, exit 0, and says why the settings are not read ($err)" \
    test $rc = 0 -a -n "$(grep 'not a regular file' <<<"$err")"
  timed 30 "$SKYLOOM" schedule hourly
  lt_check "schedule ends with exit 1 and the reason ($err)" test $rc = 1
  timed 60 "$SKYLOOM" change --size 64x48 --seed 3
  lt_check "a change ends and succeeds ($err)" test $rc = 0
  lt_check "settings.ini is still the FIFO" test -p "$INI"
  rm "$INI"
  # shown a FIFO, then a link to an endless device.
  rm -f "$shown"
  mkfifo "$shown"
  timed 30 "$SKYLOOM" status
  lt_check "shown a FIFO: status ends, exit 0" test $rc = 0
  timed 60 "$SKYLOOM" change --size 64x48 --seed 4
  lt_check "a change ends ($rc: $err)" test $rc != 124
  rm -f "$shown"
  ln -s /dev/zero "$shown"
  timed 30 "$SKYLOOM" status
  lt_check "shown a link to /dev/zero: status ends within bounds (${peak_kb} kB)" \
    test $rc = 0 -a "$peak_kb" -lt 400000
  rm -f "$shown"
  # keep of a History name that leads to /dev/zero.
  local zero=skyloom-20250102-000000-77.png
  ln -s /dev/zero "$HISTORY/$zero"
  echo "$zero" >"$shown"
  # What a killed keep left is removed by the next one.
  true &
  local dead=$!
  wait $dead
  mkdir -p "$HOME/Pictures/Skyloom"
  local killed_keep=$HOME/Pictures/Skyloom/skyloom-20250102-000000-78.png.$dead-3.tmp
  head -c 1000 /dev/zero >"$killed_keep"
  timed 30 "$SKYLOOM" keep
  lt_check "keep of a link to /dev/zero: exit 1 at once, one line (${peak_kb} kB: $err)" \
    test $rc = 1 -a "$(wc -l <<<"$err")" = 1 -a "$peak_kb" -lt 400000
  lt_check "and nothing is kept; a killed keep's temporary file is gone" \
    test -z "$(find "$HOME/Pictures" -type f 2>/dev/null)"
  echo "skyloom-21000101-000000-67.png" >"$shown"
  timed 30 "$SKYLOOM" previous
  lt_check "previous passes the link to /dev/zero by (${peak_kb} kB: $err)" \
    test $rc = 0 -a "$(field history)" != "$HISTORY/$zero" -a "$peak_kb" -lt 400000
  rm "$HISTORY/$zero"
  # A small PNG that claims 16384x16384, with terminal escapes in its code.
  run_skyloom change --size 64x48 --seed 5
  local older
  older=$(basename "$(field history)")
  local giant=skyloom-20991231-000000-66.png
  giant_png "$HISTORY/$giant" 16384 Seed=66 $'Code=\e]0;owned\a\e[2J10000'
  echo "$giant" >"$shown"
  timed 30 "$SKYLOOM" code
  lt_check "code of a giant header ends within bounds (${peak_kb} kB: $err)" \
    test $rc = 0 -a "$peak_kb" -lt 400000
  lt_check "and prints its text with the controls escaped ($out)" \
    test "$out" = '\x1B]0;owned\x07\x1B[2J10000'
  # Shown: a name after both, so previous meets the giant first.
  echo "skyloom-21000101-000000-67.png" >"$shown"
  timed 60 "$SKYLOOM" previous
  lt_check "previous skips the giant header (${peak_kb} kB: $err)" \
    test $rc = 0 -a "$(field history)" = "$HISTORY/$older" -a "$peak_kb" -lt 400000
}

case_settings() {
  hx_display
  run_skyloom change --size 64x48 --seed 8
  plant_pictures "$(field history)" 34 0
  printf 'HistorySize=3\nFactorNumSuns=0.9\n' >"$INI"
  cp "$INI" "$LT_DIR/old"
  if [ "$(id -u)" = 0 ]; then
    # root reads every file: an unreadable one is a folder of the name.
    rm "$INI"
    mkdir "$INI"
    run_skyloom schedule hourly
    lt_check "settings.ini a folder: schedule exit 1 with the reason ($err)" test $rc = 1 -a -n "$err"
    lt_check "and the folder stays" test -d "$INI"
    rmdir "$INI"
    return
  fi
  chmod 000 "$INI"
  local before
  before=$(history_pictures)
  run_skyloom change --size 64x48 --seed 9
  lt_check "an unreadable settings.ini: the change succeeds and says so ($err)" \
    test $rc = 0 -a -n "$(grep settings.ini <<<"$err")"
  lt_check "and trims no History picture while HistorySize is unknown" \
    test "$(history_pictures)" = $((before + 1))
  lt_check "the unreadable file is set aside, not replaced" test -e "$INI.bad"
  chmod 600 "$INI.bad"
  lt_check "holding its values" cmp -s "$LT_DIR/old" "$INI.bad"
  grep -q "set aside" <<<"$err" || lt_fail "setting aside is said: $err"
  # A second bad file does not replace the first one set aside.
  printf '\0binary' >"$INI"
  run_skyloom schedule daily
  lt_check "a second bad file goes beside the first ($err)" test -e "$INI.bad-2" -a "$(cat "$INI.bad")" = "$(cat "$LT_DIR/old")"
}

case_paths() {
  # Program paths a unit or crontab line must quote or refuse.
  local dir
  for dir in 'sky $HOME %h' $'new\nExecStartPre=/bin/false'; do
    mkdir -p "$LT_DIR/$dir"
    cp "$SKYLOOM" "$LT_DIR/$dir/skyloom"
  done
  local units=$XDG_CONFIG_HOME/systemd/user
  local dollar="$LT_DIR/sky \$HOME %h/skyloom"
  rc=0
  out=$("$dollar" schedule hourly 2>"$LT_DIR/stderr") || rc=$?
  err=$(cat "$LT_DIR/stderr")
  lt_check "a path with \$ and %: schedule exit 0 ($err)" test $rc = 0
  lt_check "the unit holds \$ as it is and % as %%" \
    grep -qxF "ExecStart=\"$LT_DIR/sky \$HOME %%h/skyloom\" change --scheduled" "$units/skyloom.service"
  lt_check "systemd-analyze verify finds that program" \
    bash -c "systemd-analyze verify '$units/skyloom.timer' '$units/skyloom.service' >'$LT_DIR/verify' 2>&1 && ! grep -i skyloom '$LT_DIR/verify'"
  grep -q "'$LT_DIR/sky \$HOME \\\\%h/skyloom' change --scheduled" <<<"$out" ||
    lt_fail "the crontab line quotes it: $out"
  cp "$units/skyloom.service" "$LT_DIR/service-before"
  cp "$INI" "$LT_DIR/ini-before"
  rc=0
  out=$("$LT_DIR/"$'new\nExecStartPre=/bin/false/skyloom' schedule daily 2>"$LT_DIR/stderr") || rc=$?
  err=$(cat "$LT_DIR/stderr")
  lt_check "a path with a line break: exit 1, one line with the reason ($err)" \
    test $rc = 1 -a "$(wc -l <<<"$err")" = 1
  lt_check "and the unit is as it was" cmp -s "$LT_DIR/service-before" "$units/skyloom.service"
  lt_check "and so are the settings" cmp -s "$LT_DIR/ini-before" "$INI"
  lt_check "the settings still say hourly" grep -qx "TextureTimerEnum=2" "$INI"
  # Without a user bus: one line of ours, no complaint of systemctl's.
  run_skyloom schedule hourly
  lt_check "no user bus: nothing but our lines ($err)" test -z "$err"
  # status right after install: nothing is scheduled.
  rm -rf "$XDG_CONFIG_HOME"
  run_skyloom status
  lt_check "a first status says no schedule runs" grep -q "^schedule: none " <<<"$out"
}

"case_$case_name"
lt_done
