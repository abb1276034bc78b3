#!/usr/bin/env bash
# Throughput of `kestrel-calc call --batch` on one million calls drawn from the country file's
# prefixes with random suffixes (fixed seed), in calls a second. The resolver itself against a
# straightforward map-based longest-prefix lookup is compared in-process by kestrel_bench
# (BM_CallResolver against BM_MapPeer, bench/dxcc/bench_dxcc.cpp).
#
#   bash bench/calc/bench_call.sh [path/to/kestrel-calc] [calls]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/bench_lib.bash"
KC=${1:-$here/../../build/kestrel-calc}
COUNT=${2:-1000000}
CTY=$here/../../data/cty.dat
[ -x "$KC" ] || { echo "no kestrel-calc at $KC" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The prefixes of the file (not the exact calls), then calls made of them.
cty_prefixes "$CTY" >"$work/prefixes"
awk -v n="$COUNT" 'BEGIN { srand(20260530) }
  { p[NR] = $0 }
  END { for (i = 0; i < n; i++) {
          s = p[int(rand() * NR) + 1]
          if (substr(s, 2) !~ /[0-9]/) s = s int(rand() * 10)
          for (k = 0; k < 1 + int(rand() * 3); k++) s = s sprintf("%c", 65 + int(rand() * 26))
          print s } }' "$work/prefixes" >"$work/calls"
echo "calls: $COUNT from $(wc -l <"$work/prefixes") prefixes"
"$KC" call --batch <"$work/calls" >"$work/out" 2>"$work/err" || true
echo "answered: $(grep -vc '^error:' "$work/out") of $(wc -l <"$work/out") ($(tail -1 "$work/err"))"
if command -v hyperfine >/dev/null; then
  hyperfine --warmup 1 --runs "${RUNS:-5}" --export-json "$work/times.json" -i \
    -n "kestrel-calc call --batch" "'$KC' call --batch < '$work/calls' > /dev/null 2>&1"
  t=$(grep -o '"mean": *[0-9.eE+-]*' "$work/times.json" | head -1 | sed 's/.*: *//')
else
  t0=$(date +%s.%N); "$KC" call --batch <"$work/calls" >/dev/null 2>&1 || true; t1=$(date +%s.%N)
  t=$(awk -v a="$t0" -v b="$t1" 'BEGIN { print b - a }')
fi
awk -v n="$COUNT" -v t="$t" 'BEGIN { printf "kestrel-calc call --batch: %.3f s, %.0f calls/s\n", t, n / t }'
