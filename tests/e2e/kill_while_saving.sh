#!/usr/bin/env bash
# Saving that fails or is cut short must never leave half a file.  The old files are written
# with LF line ends, so that any byte the program writes (always CR LF) shows.
#  1. The program folder on a small tmpfs that is full: "Close" cannot write either file; it
#     says so (at most one box for each file), still ends, the old files are whole byte for
#     byte, and no temporary file is left behind.
#  2. The program held inside the save of the preferences (gdb stops it at the flush of its
#     temporary file, after the clocks file was saved) and killed there with SIGKILL: the old
#     preferences file is whole, the clocks file is the new one, whole; the next start removes
#     the temporary file left behind.
#  3. The program killed with SIGKILL the moment the first temporary file (the clocks file's)
#     has been created: both old files are whole.  A start after that crash shows no box,
#     removes what the killed saves left, and "Close" then writes both files anew, leaving no
#     temporary file.
# Without the rights to mount, case 1 is skipped with a message; cases 2 and 3 still run, and the
# journey then ends as skipped (status 77), not as passed.
set -u
E2E_WANT_NS=1
. "$(dirname "$0")/journey_lib.bash"
journey_begin kill_while_saving "$0" "$@"
trap 'rm -rf "${stage:-}"; e2e_cleanup_mounts' EXIT

# The old files (LF) and the new ones the program writes from them (CR LF).
prefs_lines=("0000000000000000000" $'W\xb094.47' $'N\xb029.18' "-6" "1")
tms_lines=("00000111111111111111110000C000000000000000001000000000000" "India   [5.5]" "Bayside   [-6]")
for _ in $(seq 3 24); do tms_lines+=(""); done
printf '%s\n' "${prefs_lines[@]}" >"$SHOT_DIR/prefs.old"
printf '%s\r\n' "${prefs_lines[@]}" >"$SHOT_DIR/prefs.new"
printf '%s\n' "${tms_lines[@]}" >"$SHOT_DIR/tms.old"
printf '%s\r\n' "${tms_lines[@]}" >"$SHOT_DIR/tms.new"
put_old_files() {
  rm -f "$E2E_DIR"/.*.kestrel.*
  cp "$SHOT_DIR/prefs.old" "$E2E_DIR/prefs.kestrel"
  cp "$SHOT_DIR/tms.old" "$E2E_DIR/tms.kestrel"
}

# ---- 1. A full tmpfs ----
stage=$(mktemp -d /tmp/kestrel-e2e-stage.XXXXXX)
cp -a "$E2E_DIR"/. "$stage"/
put_old_files
cp "$E2E_DIR/prefs.kestrel" "$E2E_DIR/tms.kestrel" "$stage"/
size_kb=$(( $(du -sk "$stage" | cut -f1) + 1024 ))
if mount -t tmpfs -o "size=${size_kb}k,mode=755" kestrel-e2e-full "$E2E_DIR" 2>"$SHOT_DIR/mount.err"; then
  E2E_MOUNTED=$E2E_DIR
  cp -a "$stage"/. "$E2E_DIR"/
  rm -rf "$stage"
  dd if=/dev/zero of="$E2E_DIR/filler" bs=4k 2>/dev/null
  if printf 'x' >"$E2E_DIR/probe" 2>/dev/null; then fail "the tmpfs is not full: a byte could still be written"; fi
  rm -f "$E2E_DIR/probe"
  shot "1-full"
  start_main "1: start in a full folder"
  expect_no_box 10 "at the start in a full folder (reading needs no room)"
  shot "1-started"
  close_keeps_old_files "1: a full folder" "$SHOT_DIR/prefs.old" "$SHOT_DIR/tms.old" "1-"
  umount "$E2E_DIR" || fail "could not unmount the full tmpfs"
  E2E_MOUNTED=
else
  rm -rf "$stage"
  skip_part "case 1: cannot mount a tmpfs on the program folder ($(cat "$SHOT_DIR/mount.err"))"
fi

# Holds the program at a C library call it makes while saving (gdb stops it there, after
# `skip` earlier calls, and runs `after` first, e.g. "finish"), clicks Close, waits until it is
# held, notes what the folder holds then, and has gdb end it with SIGKILL where it stands.
hold_at_and_kill() {  # $1 = function, $2 = calls to let pass, $3 = gdb command after the stop, $4 = case
  rm -f "$SHOT_DIR/held" "$SHOT_DIR/go"
  gdb -p "$E2E_PID" -batch -ex "break $1" -ex "ignore 1 $2" -ex 'continue' -ex "$3" \
    -ex "shell touch '$SHOT_DIR/held'" \
    -ex "shell for i in \$(seq 600); do [ -e '$SHOT_DIR/go' ] && break; sleep 0.1; done" \
    -ex 'kill' >"$SHOT_DIR/gdb.$4.log" 2>&1 &
  GDB_PID=$!
  poll 300 grep -q 'Breakpoint 1 at' "$SHOT_DIR/gdb.$4.log" ||
    fail "$4: gdb could not hold the program ($(tail -3 "$SHOT_DIR/gdb.$4.log"))"
  # The click waits in the display's queue until gdb lets the program go on.
  click_at "$MAIN" 113 302
  poll 300 test -e "$SHOT_DIR/held" || fail "$4: the program never reached $1 on Close"
  HELD_WITH=$(temp_files)
  HELD_PREFS=$(cat "$E2E_DIR/prefs.kestrel")
  touch "$SHOT_DIR/go"
  wait "$GDB_PID" 2>/dev/null
  wait_exit_within 100 || fail "$4: the program did not end when gdb killed it"
}

# ---- 2. Held inside the save of the preferences, then killed ----
put_old_files
start_main "2: start"
expect_no_box 10 "at the start with valid files"
# The flushes of a Close: the clocks file's temporary file, its folder, then the preferences'
# temporary file, where the program is held: written whole, not yet in place.
hold_at_and_kill fsync 2 'echo' 2
[ -n "$HELD_WITH" ] || fault "2: no temporary file while held inside the save"
[ "$HELD_PREFS" = "$(cat "$SHOT_DIR/prefs.old")" ] || fault "2: prefs.kestrel was not the old file while held inside its save"
shot "2-killed"
expect_same_bytes "$SHOT_DIR/prefs.old" "$E2E_DIR/prefs.kestrel" "2: prefs.kestrel after a kill inside its save"
expect_same_bytes "$SHOT_DIR/tms.new" "$E2E_DIR/tms.kestrel" "2: tms.kestrel, saved before the kill"
[ -n "$(temp_files)" ] || fault "2: the temporary file of the killed save is gone before the next start"

# ---- 3. Killed the moment the first temporary file has been created ----
put_old_files
start_main "3: start"
expect_no_box 10 "at the start with valid files"
hold_at_and_kill mkstemp 0 finish 3
shot "3-killed"
echo "3: left after the kill: $(cd "$E2E_DIR" && ls -A | tr '\n' ' ')"
[ -n "$HELD_WITH" ] || fault "3: no temporary file when the program was killed"
expect_same_bytes "$SHOT_DIR/prefs.old" "$E2E_DIR/prefs.kestrel" "3: prefs.kestrel after a kill at the start of the saves"
expect_same_bytes "$SHOT_DIR/tms.old" "$E2E_DIR/tms.kestrel" "3: tms.kestrel after a kill as its temporary file appeared"

# The next start after the crash, with whatever temporary file it left.
start_main "3: start after the crash"
expect_no_box 10 "at the start after a crash while saving"
shot "3-restarted"
close_cleanly "3: after a crash" "3-"
expect_same_bytes "$SHOT_DIR/prefs.new" "$E2E_DIR/prefs.kestrel" "3: prefs.kestrel saved after the crash"
expect_same_bytes "$SHOT_DIR/tms.new" "$E2E_DIR/tms.kestrel" "3: tms.kestrel saved after the crash"
left=$(temp_files)
[ -z "$left" ] || fault "3: a temporary file is left after a good save: $left"
end_journey kill_while_saving
