#!/usr/bin/env bash
# Regenerates the PNG and ICO icons from the SVG source (run after editing it).
# Needs rsvg-convert (librsvg2-bin), icotool (icoutils) and ImageMagick's convert.
set -euo pipefail
cd "$(dirname "$0")/../packaging/icons"
rsvg-convert -w 48 -h 48 org.kelmora.Kelmora.svg -o org.kelmora.Kelmora.png
# The Windows icon group: 16, 32 and 256 px rendered from the SVG beside the
# design's own 48 x 48, each 24-bit colour with an alpha channel (the 256 px
# one stored as PNG, as Windows expects).
sizes=$(mktemp -d)
trap 'rm -rf "$sizes"' EXIT
for side in 16 32 256; do
  rsvg-convert -w "$side" -h "$side" org.kelmora.Kelmora.svg -o "$sizes/$side.png"
done
icotool -c -o kelmora.ico "$sizes/16.png" "$sizes/32.png" org.kelmora.Kelmora.png -r "$sizes/256.png"
# The window's copy: raw 8-bit RGBA, so showing it needs no image decoder.
convert org.kelmora.Kelmora.png -depth 8 rgba:org.kelmora.Kelmora.rgba
