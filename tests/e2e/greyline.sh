#!/usr/bin/env bash
# The Grey Line window with the real program: home in Boston, Alaska aimed at by its state
# button; the map's "Grey line..." opens the list of windows; a row chosen and "Show on map"
# hold the map's night at that window, "Now" gives it back the present.
set -u
. "$(dirname "$0")/journey_lib.bash"
journey_begin greyline "$0" "$@"
start_window_manager

printf '0110000001000000001\r\nW\xb071.04\r\nN\xb042.22\r\n-5\r\n1\r\n' >"$E2E_DIR/prefs.kestrel"
start_main "with a home in Boston"
expect_no_box 10 "at a start with a good preferences file"
settle "$MAIN"

# Alaska (its state button); the place list it opens is closed.
click_at "$MAIN" 316 66
expect_list 30 "on the Alaska button"
xdotool key Escape
expect_list_closed 30 "Escape in the place list"

click_at "$MAIN" 409 10
MAP=$(window_within "Great Circle Map" 100) || fail "the map button opened no Great Circle Map window"
settle "$MAP"
click_at "$MAP" 357 635
GREY=$(window_within "Grey Line" 100) || fail "Grey line... opened no Grey Line window"
settle "$GREY"
expect_no_box 5 "on opening the Grey Line window"
shot "grey-line"
crop "$GREY" 8 42 404 180 "$SHOT_DIR/list.png"
[ "$(colours "$SHOT_DIR/list.png")" -gt 4 ] || fault "the list of windows looks empty"

# The first window on the map: its night changes; Now brings the present back.
crop "$MAP" 0 0 620 620 "$SHOT_DIR/map-now.png"
click_at "$GREY" 100 52
click_at "$GREY" 50 244
crop_changed "$MAP" 0 0 620 620 "$SHOT_DIR/map-window.png" "$SHOT_DIR/map-now.png" ||
  fault "Show on map did not change the map's night"
settle "$MAP"
shot "map-at-window"
click_at "$GREY" 134 244
crop_changed "$MAP" 0 0 620 620 "$SHOT_DIR/map-now-again.png" "$SHOT_DIR/map-window.png" ||
  fault "Now did not bring the map back to the present"
expect_no_box 5 "after Show on map and Now"

end_program
end_journey greyline
