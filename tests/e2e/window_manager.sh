#!/usr/bin/env bash
# Under a real window manager (openbox), as on a desktop: every window opens once, after a city
# was chosen, with no message box; each asks for the frame it is meant to have (the close box
# only, or no title-bar button at all for the Home and Clocks windows; never minimise or
# maximise), and closes by its own way.
set -u
. "$(dirname "$0")/journey_lib.bash"
journey_begin window_manager "$0" "$@"
command -v openbox >/dev/null || skip_journey "openbox is not installed"
printf '0110000001000000001\r\nW\xb094.47\r\nN\xb029.18\r\n-6\r\n1\r\n' >"$E2E_DIR/prefs.kestrel"
rm -f "$E2E_DIR/tms.kestrel"
start_window_manager

start_main "start under openbox"
expect_no_box 10 "at a start with a good preferences file"

# The functions a window asks of the window manager (_MOTIF_WM_HINTS: move 4, minimise 8,
# maximise 16, close 32).
motif_functions() { xprop -id "$1" _MOTIF_WM_HINTS 2>/dev/null | awk -F'[=,]' '{print $3 + 0}'; }
expect_frame() {  # $1 = window id, $2 = title, $3 = close or none
  local f
  f=$(motif_functions "$1")
  [ -n "$f" ] || { fault "$2 asks nothing of the window manager's frame"; return; }
  if [ "$3" = close ]; then
    [ $((f & 32)) -ne 0 ] || fault "$2 has no close box (functions $f)"
  else
    [ "$f" = 4 ] || fault "$2 asks for title-bar functions $f, not move only"
  fi
  [ $((f & 24)) -eq 0 ] || fault "$2 asks for a minimise or maximise box (functions $f)"
  if xprop -id "$1" _NET_WM_ALLOWED_ACTIONS 2>/dev/null | grep -q MAXIMIZE; then
    fault "$2 can be maximised"
  fi
}
expect_frame "$MAIN" "the main window" close

# Texas and a city: the place box holds the choice when the windows open.
click_at "$MAIN" 291 193
expect_list 50 "on the Texas button"
click_at "$MAIN" 330 61
expect_list_closed 50 "choosing a city"
expect_no_box 5 "on choosing a city"
shot "city"

# Each window: the button that opens it, its title, its frame, how it closes (a point of the
# window to click, or "wm" for the window manager's close command).
while IFS='|' read -r x y title frame close; do
  click_at "$MAIN" "$x" "$y"
  win=$(wait_window "$title") || { fault "no $title window opened"; continue; }
  expect_no_box 10 "on opening the $title window"
  expect_frame "$win" "the $title window" "$frame"
  shot "$title"
  if [ "$close" = wm ]; then
    xdotool windowactivate --sync "$win" 2>/dev/null  # the window manager's active window
    xdotool key alt+F4
  else
    click_at "$win" ${close% *} ${close#* }
  fi
  window_gone "$title" 30 || { fault "the $title window did not close"; xdotool key --window "$win" Escape; }
  expect_no_box 5 "on closing the $title window"
done <<'WINDOWS'
43|302|Home Parameters|none|93 170
360|302|Clocks|none|166 335
236|302|World Map|close|wm
170|302|US Call Map|close|wm
295|302|US Amateur Bands|close|wm
430|10| Amateur Radio Kestrel About...|close|wm
316|214|Grid / Coordinate Calc|close|wm
WINDOWS

end_program
end_journey window_manager
