#!/usr/bin/env bash
# A rotator's host whose name server never answers, in a private network namespace with a name
# server on 127.0.0.1 that reads every question and answers none: kestrel-calc gives up within
# its 3 s with words that say why, and the window never waits on the lookup (it answers a
# click at once, and its rotator panel gives up in time).
# Without the rights to make the namespace, the journey is skipped (status 77).
set -u
. "$(dirname "$0")/journey_lib.bash"
SERVER="$(dirname "$1")/tests/silent_name_server"
CALC="$(dirname "$1")/kestrel-calc"
if [ -z "${E2E_NETNS:-}" ]; then
  [ -x "$SERVER" ] || fail "no silent_name_server beside the program's tests (build its target)"
  unshare -m -n --propagation private true 2>/dev/null ||
    skip_journey "cannot make a private network namespace (needs root)"
  exec env E2E_NETNS=1 unshare -m -n --propagation private bash "$0" "$@"
fi
if [ -z "${E2E_INNER:-}" ]; then
  # Inside the namespace: loopback up, the system's resolver pointed at 127.0.0.1, where the
  # silent server listens. Both end with the namespace.
  ip link set lo up || fail "cannot bring loopback up in the namespace"
  resolv=$(mktemp)
  printf 'nameserver 127.0.0.1\noptions timeout:5 attempts:2\n' >"$resolv"
  mount --bind "$resolv" /etc/resolv.conf || skip_journey "cannot put a resolv.conf of its own in place"
  "$SERVER" >"$resolv.log" 2>&1 &
  export SILENT_PID=$!
  poll 30 grep -q listening "$resolv.log" || fail "the silent name server did not start: $(cat "$resolv.log")"
fi
journey_begin rotator_lookup "$0" "$@"
trap 'kill "$SILENT_PID" 2>/dev/null; e2e_cleanup' EXIT
HOST=shack.example.org

# kestrel-calc: within 3 s and a little, with the words.
start=$(date +%s%N)
"$CALC" rotator --rotator "$HOST:4533" >"$SHOT_DIR/calc.out" 2>"$SHOT_DIR/calc.err"; status=$?
ms=$(( ($(date +%s%N) - start) / 1000000 ))
echo "kestrel-calc rotator gave up after $ms ms: $(cat "$SHOT_DIR/calc.err")"
[ "$ms" -lt 4000 ] || fault "kestrel-calc waited $ms ms on the name server (at most 3 s is promised)"
[ "$status" != 0 ] || fault "kestrel-calc rotator reported success for a host that cannot be looked up"
grep -q "could not be looked up within 3 s (no answer from the name server)" "$SHOT_DIR/calc.err" ||
  fault "kestrel-calc did not say why: $(cat "$SHOT_DIR/calc.err")"

# The window: the rotator on, its host that name.
printf '0110000001000000001\r\nW\xb094.47\r\nN\xb029.18\r\n-6\r\n1\r\n' >"$E2E_DIR/prefs.kestrel"
printf '[Rotator]\nenabled=true\nhost=%s\nport=4533\noffset=0\n' "$HOST" >"$E2E_DIR/kestrel.ini"
start=$(date +%s%N)
start_main "with the rotator's host behind a silent name server"
crop "$MAIN" 290 318 172 18 "$SHOT_DIR/rotator-panel-start.png"
crop "$MAIN" 0 318 240 18 "$SHOT_DIR/degrees-before.png"
# Texas (state button 43): the heading shows at once, while the lookup hangs.
click_at "$MAIN" 291 193
crop_changed "$MAIN" 0 318 240 18 "$SHOT_DIR/degrees-after.png" "$SHOT_DIR/degrees-before.png" ||
  fault "the main window did not answer a click while the rotator's host was being looked up"
answered=$(( ($(date +%s%N) - start) / 1000000 ))
echo "the main window answered a click $answered ms after the start"
xdotool key Escape
# The rotator's panel gives up, in time.
changed() { crop "$MAIN" 290 318 172 18 "$SHOT_DIR/rotator-panel.png"
            [ "$(pixels "$SHOT_DIR/rotator-panel.png")" != "$(pixels "$SHOT_DIR/rotator-panel-start.png")" ]; }
poll 60 changed || fault "the rotator panel still says it connects 6 s after the start"
gave_up=$(( ($(date +%s%N) - start) / 1000000 ))
echo "the rotator panel gave up $gave_up ms after the start"
[ "$gave_up" -lt 5000 ] || fault "the window gave up on the lookup after $gave_up ms, not within 3 s and a little"
shot "gave-up"
end_program
end_journey rotator_lookup
