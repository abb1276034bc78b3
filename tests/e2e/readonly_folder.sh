#!/usr/bin/env bash
# A program folder that cannot be written (a read-only bind mount, which stops root too).
# First: the program reads its data and the copy's settings in place without a box and keeps
# the user's files in $XDG_CONFIG_HOME/kestrel instead: Reset in the Clocks window and Close
# write there, with no box; the settings carried over are the copy's, and the copy's files stay
# whole. Then with a user's folder that cannot be made either: the start says so once, Reset
# fails with one clear box and the window can still be left with OK; "Close" reports the files
# it cannot write (at most one box for each of the two files) and the program still ends; the
# old files stay whole, byte for byte, and no temporary file is left.
# Without the rights to mount, the journey is skipped with a message (status 77: skipped).
set -u
E2E_WANT_NS=1
. "$(dirname "$0")/journey_lib.bash"
journey_begin readonly_folder "$0" "$@"
trap 'e2e_cleanup_mounts' EXIT

printf '0100000000000000000\r\nW\xb094.47\r\nN\xb029.18\r\n-6\r\n1\r\n' >"$E2E_DIR/prefs.kestrel"
{
  printf '%s\r\n' "00000111111111111111110000C000000000000000001000000000000" "India   [5.5]" "Bayside   [-6]"
  for _ in $(seq 3 24); do printf '\r\n'; done
} >"$E2E_DIR/tms.kestrel"
cp "$E2E_DIR/prefs.kestrel" "$SHOT_DIR/prefs.before"
cp "$E2E_DIR/tms.kestrel" "$SHOT_DIR/tms.before"

# The folder made read-only by a bind mount of itself, remounted read-only.
if ! mount --bind "$E2E_DIR" "$E2E_DIR" 2>"$SHOT_DIR/mount.err"; then
  skip_journey "cannot bind-mount the program folder ($(cat "$SHOT_DIR/mount.err")); the read-only journey needs root and mount rights"
fi
E2E_MOUNTED=$E2E_DIR
if ! mount -o remount,ro,bind "$E2E_DIR" 2>"$SHOT_DIR/mount.err"; then
  skip_journey "cannot remount the program folder read-only ($(cat "$SHOT_DIR/mount.err"))"
fi
if touch "$E2E_DIR/write-probe" 2>/dev/null; then
  fail "the folder is still writable after the read-only remount"
fi

# Clocks: a third name typed, then Reset, which writes the clocks file. $1 = boxes expected.
clocks_reset() {
  click_at "$MAIN" 360 302
  clocks=$(wait_window "Clocks") || fail "the Clocks button did not open the Clocks window"
  expect_size "$clocks" "the Clocks window" 414x348
  click_at "$clocks" 259 74
  xdotool type --delay 30 "Paris   [1]"
  click_at "$clocks" 247 335
  dismiss_boxes 30 "reset"
  [ "$BOXES" = "$1" ] || fault "Reset in a read-only folder gave $BOXES message boxes, not $1"
  [ "$(count_windows "Clocks")" = 1 ] || fault "the Clocks window is gone after Reset"
  shot "after-reset"
  click_at "$clocks" 166 335
  window_gone "Clocks" 30 || fault "the Clocks window could not be left with OK after Reset"
}

# 1. The user's files go to the user's folder.
export XDG_CONFIG_HOME="$SHOT_DIR/config"
USER_DIR="$XDG_CONFIG_HOME/kestrel"
start_main "start in a read-only folder"
expect_no_box 10 "at the start in a read-only folder (reading needs no writing)"
[ -d "$USER_DIR" ] || fault "the user's folder $USER_DIR was not made at the start"
shot "started"
clocks_reset 0
grep -q "Paris   \[1\]" "$USER_DIR/tms.kestrel" 2>/dev/null ||
  fault "Reset did not write the clocks into $USER_DIR/tms.kestrel"
close_cleanly "with a user's folder to write in" ""
# The copy's settings were carried over: the home written is the one the copy had.
expect_same_bytes "$SHOT_DIR/prefs.before" "$USER_DIR/prefs.kestrel" "prefs.kestrel in the user's folder"
expect_same_bytes "$SHOT_DIR/prefs.before" "$E2E_DIR/prefs.kestrel" "the read-only copy's prefs.kestrel"
expect_same_bytes "$SHOT_DIR/tms.before" "$E2E_DIR/tms.kestrel" "the read-only copy's tms.kestrel"

# 2. No user's folder can be made (it would lie inside the read-only folder): said once at the
# start; the saves fail as clearly as before and the old files stay whole.
export XDG_CONFIG_HOME="$E2E_DIR/config"
start_main "start with no folder for the user's files"
dismiss_boxes 20 "start-no-folder"
[ "$BOXES" = 1 ] || fault "the start without a user's folder gave $BOXES message boxes, not 1"
clocks_reset 1
cmp -s "$SHOT_DIR/tms.before" "$E2E_DIR/tms.kestrel" || fault "tms.kestrel changed after the failed Reset"
close_keeps_old_files "a read-only folder" "$SHOT_DIR/prefs.before" "$SHOT_DIR/tms.before" "no-folder-"
end_journey readonly_folder
