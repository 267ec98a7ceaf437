#!/usr/bin/env bash
# The tray icon: a button press opens the menu, nothing else does; Exit asks,
# No keeps running, Yes removes the icon and ends with 0.
source "$(dirname "$0")/case.sh"
case_start tray
set_app_dir

tray_visible() {
  [ "$(ctl list | awk -F'\t' '$4 == "__winex11_standalone_tray" { print $3 }' | head -n1)" = 1 ]
}

tray_hidden() {
  ! tray_visible
}

start_app
hwnd=$(main_window)
# The notification area shows the icon on its own time, later on a busy machine.
wait_until 30 tray_visible || fail "no icon in the notification area"

note "button presses open the menu"
for button in "$WM_LBUTTONDOWN" "$WM_RBUTTONDOWN"; do
  ctl post "$hwnd" "$WM_TRAYICON" "$TRAY_ICON_ID" "$button"
  menu=$(ctl waitmenu 5000) || fail "no menu for message $button"
  close_menu "$menu" || fail "menu did not close"
done

note "other mouse events and other icons do nothing"
other_icon=$((TRAY_ICON_ID + 1))
for event in "$TRAY_ICON_ID $WM_LBUTTONUP" "$TRAY_ICON_ID $WM_RBUTTONUP" "$TRAY_ICON_ID $WM_MOUSEMOVE" \
             "$TRAY_ICON_ID $WM_LBUTTONDBLCLK" "$other_icon $WM_LBUTTONDOWN" "0 $WM_RBUTTONDOWN"; do
  # shellcheck disable=SC2086
  ctl post "$hwnd" "$WM_TRAYICON" $event || fail "posting $event failed"
done
sleep 1
[ -z "$(ctl menu)" ] || fail "a menu opened: $(ctl menu)"

note "help opens help.htm of the installation folder"
echo '<html><body>help</body></html>' >"$APP/help.htm"
ctl post "$hwnd" "$WM_COMMAND" "$ID_HELP" 0
wait_until 30 test -s "$URL_LOG" || fail "help not opened"
grep -q "app/help.htm" "$URL_LOG" 2>/dev/null || fail "help not opened: $(cat "$URL_LOG" 2>/dev/null)"
[ "$(wc -l <"$URL_LOG")" = 1 ] || fail "opened more than once: $(cat "$URL_LOG")"

note "exit: No keeps running, Yes ends with 0 and removes the icon"
ctl post "$hwnd" "$WM_COMMAND" "$ID_EXIT" 0
question=$(ctl dismiss Skyloom "$IDNO" 10000) || fail "no exit question"
# The language files end their lines with CR LF.
[ "$question" = "Skyloom	$(awk -F= '$1 == "T_CONFIRMEXIT" { sub(/\r$/, "", $2); print $2 }' "$APP/text_english.ini")" ] ||
  fail "exit question reads: $question"
sleep 1
ctl find SkyloomWindowClass Skyloom >/dev/null || fail "ended after No"
[ ! -s "$LAST_RC_FILE" ] || fail "process ended after No"
exit_app
wait_until 30 tray_hidden || fail "the icon is still shown"
