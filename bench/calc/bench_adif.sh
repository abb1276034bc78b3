#!/usr/bin/env bash
# kestrel-calc adif on a log of a million QSOs (fixed seed) that lack every field Kestrel fills,
# against passing the same log, filled, through unchanged (the reading and writing alone), in
# one run; QSOs a minute; and the largest resident memory at a tenth of the log and at the whole,
# which must be the same (the log is streamed record by record).
#
#   bash bench/calc/bench_adif.sh [path/to/kestrel-calc] [qsos]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/bench_lib.bash"
KC=${1:-$here/../../build/kestrel-calc}
COUNT=${2:-1000000}
CTY=$here/../../data/cty.dat
[ -x "$KC" ] || { echo "no kestrel-calc at $KC" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# QSOs with calls made of the country file's prefixes; half with a 6-character locator.
cty_prefixes "$CTY" | grep -v / >"$work/prefixes"
make_log() {
  awk -v n="$1" 'BEGIN { srand(20261213); split("160m 80m 40m 30m 20m 17m 15m 12m 10m 6m", band, " ")
                         print "Benchmark log\n<ADIF_VER:5>3.1.6 <PROGRAMID:6>Logger <EOH>" }
    { p[NR] = $0 }
    END { for (i = 0; i < n; i++) {
            s = p[int(rand() * NR) + 1]
            if (substr(s, 2) !~ /[0-9]/) s = s int(rand() * 10)
            for (k = 0; k < 1 + int(rand() * 3); k++) s = s sprintf("%c", 65 + int(rand() * 26))
            b = band[int(rand() * 10) + 1]
            r = sprintf("<CALL:%d>%s <QSO_DATE:8>2026%02d%02d <TIME_ON:4>%02d%02d <BAND:%d>%s <MODE:3>FT8 ",
                        length(s), s, 1 + int(rand() * 12), 1 + int(rand() * 28), int(rand() * 24), int(rand() * 60),
                        length(b), b)
            if (rand() < 0.5)
              r = r sprintf("<GRIDSQUARE:6>%c%c%d%d%c%c ", 65 + int(rand() * 18), 65 + int(rand() * 18),
                            int(rand() * 10), int(rand() * 10), 97 + int(rand() * 24), 97 + int(rand() * 24))
            print r "<EOR>" } }' "$work/prefixes"
}
make_log "$COUNT" >"$work/bare.adi"
"$KC" adif "$work/bare.adi" --from FN42 --fill ALL --out "$work/filled.adi" 2>"$work/err" || true
echo "log: $COUNT QSOs, $(du -m "$work/bare.adi" | cut -f1) MB bare, $(du -m "$work/filled.adi" | cut -f1) MB filled"
tail -1 "$work/err"

fill="'$KC' adif '$work/bare.adi' --from FN42 --fill ALL --out /dev/null"
pass="'$KC' adif '$work/filled.adi' --from FN42 --fill ALL --out /dev/null"
if command -v hyperfine >/dev/null; then
  hyperfine --warmup 1 --runs "${RUNS:-3}" --export-json "$work/times.json" -i -n fill "$fill" -n unchanged "$pass"
  times=$(grep -o '"mean": *[0-9.eE+-]*' "$work/times.json" | sed 's/.*: *//')
  tf=$(echo "$times" | sed -n 1p)
  tp=$(echo "$times" | sed -n 2p)
else
  best() {
    local b=""
    for _ in 1 2 3; do
      t0=$(date +%s.%N); eval "$1" >/dev/null 2>&1 || true; t1=$(date +%s.%N)
      b=$(awk -v a="$t0" -v c="$t1" -v b="$b" 'BEGIN { t = c - a; print (b == "" || t < b) ? t : b }')
    done
    echo "$b"
  }
  tf=$(best "$fill")
  tp=$(best "$pass")
fi
awk -v n="$COUNT" -v f="$tf" -v p="$tp" 'BEGIN {
  printf "filling: %.2f s (%.1f M QSOs a minute); unchanged: %.2f s; filling takes %.2f times as long\n",
         f, n / f * 60 / 1e6, p, f / p }'

# Memory: the same at a tenth of the log as at the whole.
make_log $((COUNT / 10)) >"$work/tenth.adi"
rss() { /usr/bin/time -f %M "$KC" adif "$1" --from FN42 --fill ALL --out /dev/null 2>&1 >/dev/null | tail -1; }
echo "largest resident memory: $(rss "$work/tenth.adi") KB at $((COUNT / 10)) QSOs, $(rss "$work/bare.adi") KB at $COUNT"
