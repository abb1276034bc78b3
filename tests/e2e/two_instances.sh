#!/usr/bin/env bash
# A second start in the folder of a running program brings that program's minimised window
# back. Two programs started at the same moment in the same folder, 20 times: one opens its window,
# the other says that Kestrel is already running there, brings that window forward and ends;
# the one closes and writes both files whole, never a mix and never a lost save.
set -u
. "$(dirname "$0")/journey_lib.bash"
journey_begin two_instances "$0" "$@"
printf '0110000001000000001\r\nW\xb094.47\r\nN\xb029.18\r\n-6\r\n1\r\n' >"$E2E_DIR/prefs.kestrel"
cp "$E2E_DIR/prefs.kestrel" "$SHOT_DIR/prefs.expected"
rm -f "$E2E_DIR/tms.kestrel"

# The running program's window comes back when a second start asks for it (minimised under
# a window manager first).
start_window_manager
start_main "the first start"
click_at "$MAIN" 449 10  # hide: minimised, as there is no tray here
main_gone() { [ -z "$(shown_window "$MAIN_TITLE")" ]; }
poll 30 main_gone || fail "the hide button did not hide the main window"
FIRST=$E2E_PID
(cd "$E2E_DIR" && exec ./kestrel 2>"$SHOT_DIR/b.err") &
SECOND=$!
box=$(wait_window "$BOX_TITLE") || fail "the second start said nothing"
[ -n "$(window_within "$MAIN_TITLE" 30)" ] || fault "the running program's window did not come back"
shot "brought-forward"
dismiss_box "$box" "brought-forward-box"
wait "$SECOND"
kill -0 "$FIRST" 2>/dev/null || fail "the running program ended when a second start asked for its window"
click_at "$MAIN" 113 302
wait_exit_within 50 || fail "the program did not exit after Close"
kill "$E2E_WM_PID"
wait "$E2E_WM_PID" 2>/dev/null

for round in $(seq 1 20); do
  (cd "$E2E_DIR" && exec ./kestrel 2>"$SHOT_DIR/a.err") &
  A=$!
  (cd "$E2E_DIR" && exec ./kestrel 2>"$SHOT_DIR/b.err") &
  B=$!
  box=$(wait_window "$BOX_TITLE") || fail "round $round: no program said that another one is running"
  MAIN=$(wait_window "$MAIN_TITLE") || fail "round $round: no main window opened"
  [ "$(count_windows "$MAIN_TITLE")" = 1 ] || fault "round $round: $(count_windows "$MAIN_TITLE") main windows are open"
  [ "$round" = 1 ] && shot "second-start"
  grep -h "already running" "$SHOT_DIR/a.err" "$SHOT_DIR/b.err" >/dev/null ||
    fault "round $round: the second start did not say why it ended"
  dismiss_box "$box" "round-$round-box"
  # The second start ends by itself; the first goes on and closes with its Close button.
  second_ended() { ! kill -0 "$A" 2>/dev/null || ! kill -0 "$B" 2>/dev/null; }
  poll 50 second_ended || fail "round $round: the second start did not end"
  if kill -0 "$A" 2>/dev/null; then E2E_PID=$A; wait "$B"; else E2E_PID=$B; wait "$A"; fi
  second_status=$?
  [ "$second_status" = 0 ] || fault "round $round: the second start ended with status $second_status"
  click_at "$MAIN" 113 302
  wait_exit_within 50 || fail "round $round: the program did not exit after Close"
  [ "$EXIT_STATUS" = 0 ] || fault "round $round: the program exited with status $EXIT_STATUS"
  expect_same_bytes "$SHOT_DIR/prefs.expected" "$E2E_DIR/prefs.kestrel" "round $round: prefs.kestrel"
  expect_crlf_lines "$E2E_DIR/tms.kestrel" 25
  [ -z "$(temp_files)" ] || fault "round $round: a temporary file was left: $(temp_files)"
done
end_journey two_instances
