#!/usr/bin/env bash
# How well Kestrel and two resolvers hams already trust read call signs with a "/", measured on
# the country file's own answers: every exact call of the file that holds a "/" is taken out of
# it, then each resolver is asked for those calls with the file that no longer lists them, and
# finds the file's DXCC entity or not. The peers are fed the same data, each in its own layout:
#   ham2k       @ham2k/lib-callsigns with @ham2k/lib-country-files (npm, this folder's
#               package.json: npm ci --prefix bench/dxcc/peers)
#   pyhamtools  Debian's python3-pyhamtools (apt-get install python3-pyhamtools)
# A peer that is not installed is left out of the table.
#
#   bash bench/dxcc/peers/compare.sh [path/to/kestrel-calc] [cty.dat]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$here/../../..
KC=${1:-$root/build/kestrel-calc}
CTY=${2:-$root/data/cty.dat}
[ -x "$KC" ] || { echo "no kestrel-calc at $KC" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 "$here/holdout.py" "$CTY" "$root/src/dxcc/dxcc_numbers.inc" "$work"
cut -f1 "$work/calls.tsv" >"$work/calls"
"$KC" call --batch --json --cty "$work/cty.dat" <"$work/calls" 2>/dev/null |
  sed -E 's/.*"dxcc":(null|[0-9]+).*/\1/; t; s/.*/0/' >"$work/kestrel" || true
answers=("Kestrel=$work/kestrel")
if [ -d "$here/node_modules/@ham2k/lib-callsigns" ] && command -v node >/dev/null; then
  node "$here/ham2k.mjs" "$work/cty.csv" <"$work/calls" >"$work/ham2k"
  answers+=("ham2k=$work/ham2k")
else
  echo "ham2k left out: run npm ci --prefix bench/dxcc/peers" >&2
fi
if /usr/bin/python3 -c 'import pyhamtools' 2>/dev/null; then
  (cd "$work" && /usr/bin/python3 "$here/pyhamtools_peer.py" cty.plist <calls >pyhamtools)
  answers+=("pyhamtools=$work/pyhamtools")
else
  echo "pyhamtools left out: apt-get install python3-pyhamtools" >&2
fi
echo "calls with \"/\" taken out of $CTY: the file's own DXCC entity found"
python3 "$here/score.py" "$work/calls.tsv" "${answers[@]}"
