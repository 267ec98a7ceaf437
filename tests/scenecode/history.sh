# Sourced by the scene-code cases after case_start: the wallpaper file, the
# History folder and what its newest picture says.
shots=$(artifact_dir)
bmp=$APP/skyloom.bmp
png_texts=$winetest_root/tests/render/cli/png_texts.py
history=$WINEPREFIX/drive_c/users/$(whoami)/AppData/Local/Skyloom/History

newest() { ls -t "$history" 2>/dev/null | grep -E '^skyloom-.*\.png$' | head -n 1 || true; }
text_of() { "$png_texts" "$1" | awk -v k="$2" 'index($0, k "=") == 1 { print substr($0, length(k) + 2) }'; }
# The finished pictures only: a save in progress shows first as a temporary
# file beside them.
history_pictures() { ls "$history" 2>/dev/null | grep -E '^skyloom-.*\.png$' || true; }
# Read at each try of wait_until.
has_history() { [ -n "$(history_pictures)" ]; }
history_grew() { [ "$(history_pictures | wc -l)" -gt "$1" ]; }
newest_code_is() { [ "$(text_of "$history/$(newest)" Code)" = "$1" ]; }
need_native_renderer() {
  [ -x "${NATIVE_RENDER:-}" ] || fail "no native command-line renderer at '${NATIVE_RENDER:-}' (build the native tree)"
}
