#!/usr/bin/env bash
# Renders the program's icon (packaging/icons/org.kestrelradio.Kestrel.svg) to the PNG sizes of
# the hicolor theme, packaging/icons/<size>/org.kestrelradio.Kestrel.png, with rsvg-convert
# (Debian librsvg2-bin). Run from the repository's top folder after changing the SVG.
set -euo pipefail
id=org.kestrelradio.Kestrel
for px in 16 22 24 32 48 64 128 256; do
  mkdir -p "packaging/icons/$px"
  rsvg-convert -w "$px" -h "$px" "packaging/icons/$id.svg" -o "packaging/icons/$px/$id.png"
done
