#!/usr/bin/env bash
# Following other programs with kestrel-calc follow, with the real programs: WSJT-X 2.6.1 and
# JTDX 2.2.159 (Debian's wsjtx and jtdx, run offscreen, each with a home of its own) and Hamlib's
# rotctld (the dummy rotator, 6 degrees a second), each on 127.0.0.1 and free ports and stopped
# by its process id. WSJT-X is told its DX call and grid by a Configure message, as a server may
# (AcceptUDPRequests); what the programs cannot be made to say (transmitting, a logger's call,
# broken datagrams) the test's own peer sends in their layout (tests/support/udp_peer.cpp).
set -u
. "$(dirname "$0")/lib.bash"
BUILD=$(dirname "$1")
CALC=$BUILD/kestrel-calc
PEER=$BUILD/tests/udp_peer
[ -x "$CALC" ] || fail "no kestrel-calc beside the program"
[ -x "$PEER" ] || fail "no udp_peer beside the program's tests (build its target)"
command -v rotctld >/dev/null || fail "rotctld is not installed (Debian's libhamlib-utils)"
command -v wsjtx >/dev/null || fail "wsjtx is not installed (Debian's wsjtx, scripts/setup)"
command -v jtdx >/dev/null || fail "jtdx is not installed (Debian's jtdx, scripts/setup)"

WORK=$(mktemp -d /tmp/kestrel-follow.XXXXXX)
PIDS=()
cleanup() {
  for pid in "${PIDS[@]}"; do
    kill -9 "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  done
  # The decoders WSJT-X and JTDX start are theirs to stop; ours are known by their folders.
  pkill -9 -f "$WORK" 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT
checks=0
bad() { echo "FAIL: $*" >&2; for f in "$WORK"/*.err; do echo "--- $f" >&2; cat "$f" >&2; done; exit 1; }
ok() { checks=$((checks + 1)); }

# A UDP port nothing listens on.
free_port() {
  local p
  for _ in $(seq 1 50); do
    p=$((20000 + RANDOM % 40000))
    ss -Hlun "sport = :$p" | grep -q . || { echo "$p"; return; }
  done
  bad "no free port"
}
# Runs kestrel-calc follow in the background: $1 names its out and err files, the rest are its
# options.
follow() {
  local name=$1; shift
  "$CALC" follow "$@" >"$WORK/$name.out" 2>"$WORK/$name.err" &
  PIDS+=($!)
  eval "PID_$name=$!"
}
has() { grep -q -- "$2" "$WORK/$1" 2>/dev/null; }  # $1 = file in WORK, $2 = text
count() { grep -c -- "$2" "$WORK/$1" 2>/dev/null; }
# Starts a digital-mode program offscreen with a home of its own: $1 wsjtx or jtdx, $2 its rig
# name (the instance's Id), $3 the UDP server address, $4 its port.
start_program() {
  local program=$1 rig=$2 server=$3 port=$4 ini name
  name=$([ "$program" = wsjtx ] && echo WSJT-X || echo JTDX)
  mkdir -p "$WORK/$rig/.config" "$WORK/$rig/tmp"
  ini="$WORK/$rig/.config/$name - $rig.ini"
  printf '[Configuration]\nMyCall=W1AW\nMyGrid=FN31\nUDPServer=%s\nUDPServerPort=%s\nUDPInterface=lo\nUDPTTL=1\nAcceptUDPRequests=true\n' \
    "$server" "$port" >"$ini"
  HOME="$WORK/$rig" TMPDIR="$WORK/$rig/tmp" XDG_RUNTIME_DIR="$WORK/$rig/tmp" QT_QPA_PLATFORM=offscreen \
    "$program" -r "$rig" >"$WORK/$rig.log" 2>&1 &
  PIDS+=($!)
  eval "PID_$rig=$!"
}
# The UDP port a process sends from (WSJT-X answers Configure only on the address it sends from).
sending_port() { ss -Huanp | grep "pid=$1," | awk '{print $4}' | sed 's/.*://' | grep . | head -1; }
pid_of() { eval "echo \$PID_$1"; }
antenna() { "$CALC" rotator --rotator "127.0.0.1:$ROT" 2>/dev/null | awk '{print $2}'; }
# Whether heading $1 lies within $3 degrees of $2.
near() { awk -v a="$1" -v b="$2" -v d="$3" 'BEGIN { x = a - b; if (x < 0) x = -x; if (x > 180) x = 360 - x; exit !(x <= d) }'; }
antenna_near() { local at; at=$(antenna); [ -n "$at" ] && near "$at" "$1" "$2"; }
more_than() { [ "$(count "$1" "$2")" -gt "$3" ]; }  # $1 file, $2 text, $3 count
json_field() { sed -n "s/.*\"$2\":\\([^,}]*\\).*/\\1/p" <<<"$1" | tr -d '"'; }

# ---- The rotator ----
ROT=$(free_port)
rotctld -m 1 -T 127.0.0.1 -t "$ROT" &
PIDS+=($!)
poll 50 "$CALC" rotator --rotator "127.0.0.1:$ROT" >/dev/null 2>&1 || bad "rotctld did not start"

# ---- WSJT-X: its DX call and grid aim at the grid's centre, and the antenna turns there ----
P1=$(free_port)
follow one --from FN31 --wsjtx "127.0.0.1:$P1" --json --turn --rotator "127.0.0.1:$ROT"
RIG1=kestrel$$
start_program wsjtx "$RIG1" 127.0.0.1 "$P1"
poll 300 has one.err "WSJT-X - $RIG1 is heard (WSJT-X 2.6.1)" || bad "WSJT-X was not heard"
ok
W1=$(poll 50 sending_port "$(pid_of "$RIG1")") || bad "WSJT-X's port not found"
start=$(date +%s%N)
"$PEER" configure 127.0.0.1 "$W1" "WSJT-X - $RIG1" DL1ABC JO62
poll 100 has one.out '"call":"DL1ABC"' || bad "no line for the DX call WSJT-X was told"
took=$(( ($(date +%s%N) - start) / 1000000 ))
echo "WSJT-X's DX call and grid to kestrel-calc's line: $took ms"
[ "$took" -lt 3000 ] || bad "the line came after $took ms"
line=$(grep '"call":"DL1ABC"' "$WORK/one.out")
[ "$(json_field "$line" grid)" = JO62 ] || bad "the grid: $line"
[ "$(json_field "$line" by)" = locator ] || bad "not aimed by the locator: $line"
# JO62's centre: 52.5 N, 13 E; the heading as bearing computes it from the same home.
[ "$(json_field "$line" lat)" = 52.500000 ] && [ "$(json_field "$line" lon)" = 13.000000 ] || bad "not JO62's centre: $line"
expected=$("$CALC" bearing FN31 52.5,13 --json)
[ "$(json_field "$line" azimuth)" = "$(json_field "$expected" azimuth)" ] || bad "heading $line, bearing says $expected"
heading=$(json_field "$line" azimuth)
[ "$(count one.out '"call":"DL1ABC"')" = 1 ] || bad "WSJT-X said the call and the grid apart: two lines"
ok
poll 20 has one.err "turning to" || bad "no turn for the new station"
poll 300 antenna_near "$heading" 1 || bad "the antenna is at $(antenna), not at $heading"
ok

# ---- The rules with fixtures, in WSJT-X's layout from a second instance "FIXTURE" ----
# The dead band: a station 1 degree away from where the antenna points turns nothing.
"$PEER" status 127.0.0.1 "$P1" FIXTURE DL2XYZ JO63 0
poll 30 has one.out '"call":"DL2XYZ"' || bad "no line for DL2XYZ"
poll 30 has one.err "no turn: the antenna points within the dead band" || bad "the dead band did not hold"
ok
# Settling and transmitting: the call, then the grid 50 ms later, while transmitting: one line,
# and the turn waits until the transmission ends.
turns=$(count one.err "turning to")
"$PEER" status 127.0.0.1 "$P1" FIXTURE G4ABC "" 1
sleep 0.05
"$PEER" status 127.0.0.1 "$P1" FIXTURE G4ABC IO91 1
poll 30 has one.out '"call":"G4ABC"' || bad "no line for G4ABC"
sleep 1.5
[ "$(count one.out '"call":"G4ABC"')" = 1 ] || bad "G4ABC's call and grid gave two lines"
grep '"call":"G4ABC"' "$WORK/one.out" | grep -q '"grid":"IO91"' || bad "G4ABC's line lacks the grid that came 50 ms later"
[ "$(count one.err "turning to")" = "$turns" ] || bad "it turned while the program transmits"
"$PEER" status 127.0.0.1 "$P1" FIXTURE G4ABC IO91 0
poll 100 more_than one.err "turning to" "$turns" || bad "no turn after the transmission ended"
ok
# Datagrams that are no message: ignored and said once each, and the follower goes on.
"$PEER" text 127.0.0.1 "$P1" "GET / HTTP/1.0"
"$PEER" text 127.0.0.1 "$P1" "GET / HTTP/1.0"
"$PEER" hex 127.0.0.1 "$P1" adbccbda00000002000000010000
"$PEER" hex 127.0.0.1 "$P1" adbccbda0000000200000001fffffffe41
"$PEER" hex 127.0.0.1 "$P1" ""
poll 30 has one.err "ends inside its Id" || bad "a cut datagram was not said"
has one.err "claims 4294967294 bytes" || bad "a hostile length was not said"
[ "$(count one.err "does not begin with WSJT-X's magic number")" = 1 ] || bad "the same fault said twice"
"$PEER" status 127.0.0.1 "$P1" FIXTURE K1ABC FN42 0
poll 30 has one.out '"call":"K1ABC"' || bad "no line after the broken datagrams"
ok
# A call that resolves to nothing and a grid that is no grid: said, no line, no turn.
turns=$(count one.err "turning to")
"$PEER" status 127.0.0.1 "$P1" FIXTURE QQ9XX ZZ99 0
poll 30 has one.err 'cannot aim at QQ9XX: "ZZ99" is no locator, and the call tells no entity' || bad "a station without a place was not said"
[ "$(count one.err "turning to")" = "$turns" ] || bad "it turned for a station without a place"
ok

# ---- Two listeners side by side on a multicast group both get WSJT-X's messages ----
P2=$(free_port)
follow left --from FN31 --wsjtx "239.255.0.1:$P2"
follow right --from FN31 --wsjtx "239.255.0.1:$P2" --json
RIG2=kestrelmc$$
start_program wsjtx "$RIG2" 239.255.0.1 "$P2"
poll 300 has left.err "WSJT-X - $RIG2 is heard" || bad "the first listener did not hear WSJT-X on the group"
poll 50 has right.err "WSJT-X - $RIG2 is heard" || bad "the second listener did not hear WSJT-X on the group"
W2=$(poll 50 sending_port "$(pid_of "$RIG2")") || bad "the second WSJT-X's port not found"
"$PEER" configure 127.0.0.1 "$W2" "WSJT-X - $RIG2" JA1XYZ PM95
poll 100 has left.out "WSJT-X - $RIG2: JA1XYZ PM95 (Japan) heading " || bad "the first listener has no line"
poll 50 has right.out '"call":"JA1XYZ","grid":"PM95"' || bad "the second listener has no line"
ok

# ---- JTDX: heard in its own layout ----
P3=$(free_port)
follow jtdx --from FN31 --wsjtx "127.0.0.1:$P3"
RIG3=kestreljt$$
start_program jtdx "$RIG3" 127.0.0.1 "$P3"
poll 300 has jtdx.err "JTDX - $RIG3 is heard (JTDX 2.2.159)" || bad "JTDX was not heard"
# JTDX cannot be told a DX call; its layout's Status with one, from the peer, aims.
"$PEER" status 127.0.0.1 "$P3" "JTDX - peer" VK9XX OH29 0
poll 30 has jtdx.out "JTDX - peer: VK9XX OH29 (Christmas Island) heading" || bad "JTDX's layout gave no line"
ok

# ---- A logger: its lookup aims, its rotator command turns the real rotctld, the heading goes back ----
P4=$(free_port); P5=$(free_port); P6=$(free_port)
"$PEER" listen 127.0.0.1 "$P6" 60 >"$WORK/replies.out" &
PIDS+=($!)
poll 30 has replies.out listening || bad "the reply listener did not start"
follow logger --from FN31 --logger "$P4" --rotor-port "$P5" --rotor-reply "$P6" --rotator "127.0.0.1:$ROT"
poll 30 has logger.err "listening for rotator commands" || bad "the logger's listeners did not start"
"$PEER" text 127.0.0.1 "$P4" '<?xml version="1.0" encoding="utf-8"?><lookupinfo><app>N1MM</app><call>vk2abc</call><gridsquare>QF56</gridsquare></lookupinfo>'
poll 30 has logger.out "N1MM: VK2ABC QF56 (Australia) heading" || bad "the logger's lookup gave no line"
"$PEER" text 127.0.0.1 "$P4" "<contactinfo><call>W1AW</call></contactinfo"
poll 30 has logger.err "ignored a datagram" || bad "broken XML was not said"
"$PEER" text 127.0.0.1 "$P5" "<N1MMRotor><rotor>Tower 1</rotor><goazi>25.0</goazi><offset>0.0</offset><bidirectional>0</bidirectional><freqband>14</freqband></N1MMRotor>"
poll 300 antenna_near 25 1 || bad "goazi did not turn the antenna to 25: $(antenna)"
poll 60 has replies.out "Tower 1 @ 250" || bad "the heading did not come back: $(tr '\n' '|' <"$WORK/replies.out")"
ok
# Stop: a turn far away is stopped short.
"$PEER" text 127.0.0.1 "$P5" "<N1MMRotor><rotor>Tower 1</rotor><goazi>200</goazi></N1MMRotor>"
sleep 1
"$PEER" text 127.0.0.1 "$P5" "<N1MMRotor><stop><rotor>Tower 1</rotor><freqband>14</freqband></stop></N1MMRotor>"
poll 30 has logger.err "stopped for" || bad "the stop command was not taken"
sleep 2
at=$(antenna)
near "$at" 200 20 && bad "the antenna went on to $at after stop"
ok

# ---- SIGINT and SIGTERM end each run cleanly ----
for name in one left right jtdx logger; do
  eval "pid=\$PID_$name"
  [ "$name" = right ] && sig=INT || sig=TERM
  kill -s "$sig" "$pid"
  wait "$pid"
  status=$?
  [ "$status" = 0 ] || bad "follow $name ended with status $status on SIG$sig"
done
ok
echo "kestrel-calc follow end to end: $checks checks passed"
