# What the cases of span pictures in History share, sourced after case_start
# and set_app_dir: the wallpaper file, the History folder and its pictures in
# the order they were made, their texts, the desktop's wallpaper style, and a
# change, Previous and a redraw by the native renderer, each waited for.
DESKTOP_KEY='HKCU\Control Panel\Desktop'
wine_reg add "$DESKTOP_KEY" /v WallpaperStyle /d 2 /f
bmp=$APP/skyloom.bmp
shots=$(artifact_dir)
png_texts=$winetest_root/tests/render/cli/png_texts.py
history=$WINEPREFIX/drive_c/users/$(whoami)/AppData/Local/Skyloom/History
PATTERN='^skyloom-[0-9]{8}-[0-9]{6}-[0-9]+(-[0-9]+)?\.png$'

pictures() {
  ls "$history" 2>/dev/null | grep -E "$PATTERN" |
    awk -F'[-.]' '{ print $2 $3, (NF == 6 ? $5 : 1), $0 }' | sort -k1,1 -k2,2n | cut -d' ' -f3 || true
}
newest() { pictures | tail -n 1; }
newest_changed() { [ "$(newest)" != "$NEWEST_BEFORE" ]; }
text_of() { "$png_texts" "$1" | awk -v k="$2" 'index($0, k "=") == 1 { print substr($0, length(k) + 2) }'; }
style() { reg_value "$DESKTOP_KEY" WallpaperStyle; }
style_is() { [ "$(style)" = "$1" ]; }
hwnd_now() { ctl find SkyloomWindowClass Skyloom; }
send_command() { ctl post "$(hwnd_now)" "$WM_COMMAND" "$1" 0; }

change() {
  local before
  before=$(file_id "$bmp")
  NEWEST_BEFORE=$(newest)
  send_command "$ID_CHANGEWALLPAPER"
  wait_file_change "$bmp" "$before" 120
  wait_until 30 newest_changed || fail "the change left no history picture"
}

# previous: the menu's Previous, and the new wallpaper file.
previous() {
  local before
  before=$(file_id "$bmp")
  send_command "$ID_PREVIOUSWALLPAPER"
  wait_file_change "$bmp" "$before" 30
}

# redraw NAME: the native renderer draws the History picture again from its
# "Render" text; it must be alike.
redraw() {
  local path=$history/$1 options
  options=$(text_of "$path" Render)
  echo "Render: $options"
  # shellcheck disable=SC2086
  "$NATIVE_RENDER" $options --quiet --out "$CASE_DIR/redrawn.png" || fail "$1: the renderer refused '$options'"
  alike "$path" "$CASE_DIR/redrawn.png" "$(text_of "$path" Width)" || fail "$1: the redrawn picture differs"
}
