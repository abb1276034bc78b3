#!/usr/bin/env bash
# The rotator with the real program and Hamlib's real rotctld (the dummy rotator, 6 degrees a
# second): a state button shows a heading, Turn sends the antenna there and its needle on the
# compass follows until the daemon reports the heading; Shift+Turn starts the long path and a
# second click stops it short. kestrel-calc, beside the program, asks the daemon where it is.
set -u
. "$(dirname "$0")/journey_lib.bash"
journey_begin rotator "$0" "$@"
CALC="$(dirname "$1")/kestrel-calc"
[ -x "$CALC" ] || fail "no kestrel-calc beside the program"
command -v rotctld >/dev/null || fail "rotctld is not installed (Debian's libhamlib-utils)"

# The daemon on 127.0.0.1 and a free port: a port taken meanwhile ends it at once, then
# another is tried. It is stopped by its process id at the end.
ROTCTLD_PID=
trap '[ -n "$ROTCTLD_PID" ] && kill "$ROTCTLD_PID" 2>/dev/null; e2e_cleanup' EXIT
for _ in 1 2 3 4 5; do
  PORT=$((20000 + RANDOM % 40000))
  rotctld -m 1 -T 127.0.0.1 -t "$PORT" &
  ROTCTLD_PID=$!
  poll 20 "$CALC" rotator --rotator "127.0.0.1:$PORT" >/dev/null 2>&1 && break
  kill "$ROTCTLD_PID" 2>/dev/null
  ROTCTLD_PID=
done
[ -n "$ROTCTLD_PID" ] || fail "rotctld did not start"

printf '0110000001000000001\r\nW\xb094.47\r\nN\xb029.18\r\n-6\r\n1\r\n' >"$E2E_DIR/prefs.kestrel"
printf '[Rotator]\nenabled=true\nhost=127.0.0.1\nport=%s\noffset=0\n' "$PORT" >"$E2E_DIR/kestrel.ini"

# The antenna's direction as the daemon reports it, one decimal.
antenna() { "$CALC" rotator --rotator "127.0.0.1:$PORT" | awk '{print $2}'; }
compass() { crop "$MAIN" 6 30 255 255 "$SHOT_DIR/$1.png"; }
# Waits until the compass holds still for a second (at most $1 seconds).
compass_still() {
  local before now
  compass still-a
  for _ in $(seq 1 "$1"); do
    sleep 1
    compass still-b
    now=$(pixels "$SHOT_DIR/still-b.png")
    before=$(pixels "$SHOT_DIR/still-a.png")
    [ "$now" = "$before" ] && return 0
    cp "$SHOT_DIR/still-b.png" "$SHOT_DIR/still-a.png"
  done
  return 1
}

start_main "with the rotator on"
expect_no_box 10 "at a start with the rotator on"
settle "$MAIN"
shot "needle-north"

# Texas (state button 43) shows Central Texas, 296.0; the place list it opens is closed.
click_at "$MAIN" 291 193
expect_list 30 "on the Texas button"
xdotool key Escape
expect_list_closed 30 "Escape in the place list"
settle "$MAIN"
compass before-turn
shot "texas"

# Turn: the needle moves while the daemon turns.
click_at "$MAIN" 365 10
crop_changed "$MAIN" 6 30 255 255 "$SHOT_DIR/turning.png" "$SHOT_DIR/before-turn.png" ||
  fail "the needle did not move after Turn"
shot "turning"
compass_still 20 || fail "the needle did not come to rest"
shot "arrived"
at=$(antenna)
awk -v a="$at" 'BEGIN { d = a - 296.0; exit !(d > -1 && d < 1) }' ||
  fault "the rotator reports $at after Turn, not 296.0 within a degree"
compass arrived

# Shift+Turn: the long path, 116.0; a second click stops it short.
xdotool keydown shift
click_at "$MAIN" 365 10
xdotool keyup shift
# Stop once the daemon reports the antenna on its way (a few degrees past 296.0).
moved_on() { awk -v a="$(antenna)" 'BEGIN { d = (a - 296.0 + 360) % 360; exit !(d > 3 && d < 170) }'; }
poll 50 moved_on || fault "the antenna did not start on the long path"
click_at "$MAIN" 365 10
compass_still 5 || fail "the needle did not stop after Stop"
shot "stopped"
stopped=$(antenna)
sleep 1
[ "$(antenna)" = "$stopped" ] || fault "the rotator still moves after Stop"
# Clockwise from 296.0 towards 116.0: moved on, and stopped well short.
awk -v a="$stopped" 'BEGIN { d = (a - 296.0 + 360) % 360; exit !(d > 3 && d < 170) }' ||
  fault "Stop did not stop the long-path turn short: the rotator is at $stopped"
expect_no_box 5 "while turning"

end_program
end_journey rotator
