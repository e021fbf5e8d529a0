#!/usr/bin/env bash
# The README's pictures of the Windows program: its window under wine at 100 %
# and 150 % scaling (96 and 144 dpi), as PNG files in OUT_DIR. Needs xwd
# (x11-apps) and ImageMagick besides what the wine tests need.
#   screenshot.sh KELMORA.EXE INSPECT.EXE OUT_DIR
kelmora=$1 inspector=$2 out=$3
for dpi in ${DPIS:-96 144}; do
  (
    source "$(dirname "$0")/wine_driver.sh" "$kelmora" "$inspector" "$dpi"
    source "$(dirname "$0")/../support/scenario.sh"
    own_display_and_prefix
    expect_resolution
    start_program
    eval "$(xdotool getwindowgeometry --shell "$WIN")"
    sleep 1  # the last paint
    xwd -root -silent | convert xwd:- -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage \
      "$out/kelmora-windows-$((dpi * 100 / 96)).png"
    echo "screenshot: $out/kelmora-windows-$((dpi * 100 / 96)).png (${WIDTH} x ${HEIGHT})"
    close_program
  )
done
