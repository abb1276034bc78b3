#!/usr/bin/env bash
# The Great Circle Map with the real program: the tool bar's map button opens it centred on home
# with the place shown and the night; the pointer's heading shows below the map; a click on the
# map aims the main window there; the window resizes and the map scales with it.
set -u
. "$(dirname "$0")/journey_lib.bash"
journey_begin great_circle_map "$0" "$@"
start_window_manager

printf '0110000001000000001\r\nW\xb094.47\r\nN\xb029.18\r\n-6\r\n1\r\n' >"$E2E_DIR/prefs.kestrel"
start_main "with a home in Texas"
expect_no_box 10 "at a start with a good preferences file"
settle "$MAIN"

# Texas (state button 43): Central Texas, 296.0; the place list it opens is closed.
click_at "$MAIN" 291 193
expect_list 30 "on the Texas button"
xdotool key Escape
expect_list_closed 30 "Escape in the place list"

click_at "$MAIN" 409 10
MAP=$(window_within "Great Circle Map" 100) || fail "the map button opened no Great Circle Map window"
settle "$MAP"
expect_no_box 5 "on opening the Great Circle Map"
shot "map-texas"
expect_size "$MAP" "the Great Circle Map" "620x650"

# The map's colours: sea, land and the night are all there.
crop "$MAP" 0 0 620 620 "$SHOT_DIR/map.png"
[ "$(colours "$SHOT_DIR/map.png")" -gt 50 ] || fault "the map shows hardly any colours: $(colours "$SHOT_DIR/map.png")"

# The pointer over the map: its heading and distance below it.
crop "$MAP" 0 620 460 30 "$SHOT_DIR/readout-before.png"
xdotool mousemove --window "$MAP" 450 200
crop_changed "$MAP" 0 620 460 30 "$SHOT_DIR/readout.png" "$SHOT_DIR/readout-before.png" ||
  fault "moving the pointer over the map shows no heading"
shot "pointer"

# A click on the map aims the main window there: the status bar changes.
crop "$MAIN" 0 318 462 18 "$SHOT_DIR/status-before.png"
click_at "$MAP" 450 200
crop_changed "$MAIN" 0 318 462 18 "$SHOT_DIR/status-after.png" "$SHOT_DIR/status-before.png" ||
  fault "a click on the map did not change the main window's heading"
expect_no_box 5 "on a click on the map"
shot "clicked"

# A log of 100,000 QSOs: Show log..., its name typed in the file dialog; the dots come, the
# button says Hide log, and the window answers at once while they are put on the map.
awk -v n=100000 -f "$(dirname "$0")/make_log.awk" >"$E2E_DIR/log100k.adi"
crop "$MAP" 0 0 620 620 "$SHOT_DIR/map-before-log.png"
click_at "$MAP" 424 635
DIALOG=$(window_within "Show a log on the Great Circle Map" 100) || fail "Show log... opened no file dialog"
settle "$DIALOG"
xdotool type --delay 20 "$E2E_DIR/log100k.adi"
xdotool key Return
window_gone "Show a log on the Great Circle Map" 100 || fault "the file dialog stayed open"
crop_changed "$MAP" 0 0 620 620 "$SHOT_DIR/map-log.png" "$SHOT_DIR/map-before-log.png" ||
  fault "the log's QSOs did not come on the map"
expect_no_box 10 "on showing a good log"
settle "$MAP"
shot "log-100k"
# The pointer over the dots around home: the words below the map change (the window test
# checks that they name the QSO under the pointer).
crop "$MAP" 0 620 300 30 "$SHOT_DIR/readout-before-dot.png"
xdotool mousemove --window "$MAP" 312 312
crop_changed "$MAP" 0 620 300 30 "$SHOT_DIR/readout-dot.png" "$SHOT_DIR/readout-before-dot.png" ||
  fault "hovering the log's dots shows nothing"
shot "log-hover"
# Hide log takes the dots away.
click_at "$MAP" 424 635
crop_changed "$MAP" 0 0 620 620 "$SHOT_DIR/map-hidden.png" "$SHOT_DIR/map-log.png" || fault "Hide log left the dots"
expect_no_box 5 "on hiding the log"

# Larger: the map scales with the window.
xdotool windowsize "$MAP" 900 930
size_is() { [ "$(win_size "$1")" = "$2" ]; }  # $1 = window id, $2 = WIDTHxHEIGHT
poll 50 size_is "$MAP" 900x930
settle "$MAP"
expect_size "$MAP" "the Great Circle Map after resizing" "900x930"
shot "resized"

end_program
end_journey great_circle_map
