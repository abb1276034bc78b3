#!/usr/bin/env bash
# The hide button under a window manager (openbox): with a system tray (trayer) the window
# goes to the tray and a click on the tray icon brings it back, active; with no tray it is
# minimised, and the window manager's window list (here: activating it) brings it back.
set -u
. "$(dirname "$0")/journey_lib.bash"
journey_begin tray "$0" "$@"
for tool in openbox trayer; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 0; }
done
printf '0110000001000000001\r\nW\xb094.47\r\nN\xb029.18\r\n-6\r\n1\r\n' >"$E2E_DIR/prefs.kestrel"
start_window_manager
trayer --edge bottom --align right --widthtype pixel --width 100 --height 24 >/dev/null 2>&1 &
TRAY_PID=$!
trap 'kill "$TRAY_PID" 2>/dev/null; e2e_cleanup' EXIT

start_main "start with a system tray"
expect_no_box 10 "at the start"

# The program's icon: a window the tray has taken in (embedded in trayer's panel).
tray_icon() {
  local panel child
  panel=$(xdotool search --classname '^panel$' 2>/dev/null | head -1) || return 1
  [ -n "$panel" ] || return 1
  child=$(xwininfo -children -id "$panel" 2>/dev/null | awk '/^ +0x/ {print $1; exit}')
  [ -n "$child" ] && xwininfo -id "$child" | grep -q 'Map State: IsViewable' && echo "$child"
}
icon=$(poll 50 tray_icon) || fail "the program's icon did not appear in the system tray"
shot "icon-in-tray"

main_shown() { [ -n "$(shown_window "$MAIN_TITLE")" ]; }
main_hidden() { ! main_shown; }

click_at "$MAIN" 449 10  # the hide button
poll 30 main_hidden || fail "the hide button did not hide the main window while a tray is there"
shot "hidden-to-tray"
read -r ix iy < <(xwininfo -id "$icon" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} END {print x + 8, y + 8}')
xdotool mousemove "$ix" "$iy" click 1
poll 30 main_shown || fail "a click on the tray icon did not bring the main window back"
main_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$MAIN" ]; }
poll 30 main_active || fault "the main window came back from the tray but is not the active window"
expect_no_box 5 "on coming back from the tray"
shot "back-from-tray"

# No tray any more: the hide button minimises.
kill "$TRAY_PID" 2>/dev/null
wait "$TRAY_PID" 2>/dev/null
click_at "$MAIN" 449 10
iconic() { xprop -id "$MAIN" WM_STATE 2>/dev/null | grep -q 'Iconic'; }
poll 30 iconic || fail "without a tray the hide button did not minimise the main window"
shot "minimised"
xdotool windowactivate --sync "$MAIN" 2>/dev/null
poll 30 main_shown || fail "the minimised main window could not be brought back"
expect_no_box 5 "on coming back from the minimised state"

kill_program
end_journey tray
