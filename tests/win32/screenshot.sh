#!/usr/bin/env bash
# The README's pictures of the Windows program: its window under wine at 100 %
# and 150 % scaling (96 and 144 dpi), as PNG files in OUT_DIR. Needs xwd
# (x11-apps) and ImageMagick besides what the wine tests need.
#   screenshot.sh KELMORA.EXE INSPECT.EXE OUT_DIR
kelmora=$1 inspector=$2 out=$3
for dpi in ${DPIS:-96 144}; do
  (
    source "$(dirname "$0")/wine_session.sh"
    start_display
    make_prefix
    "$wine" "$kelmora" &
    pids+=($!)
    wait_until "$wine" "$inspector" window >/dev/null 2>&1 || fail "no window"
    window=$(xdotool search --sync --name '^Zelquor Kelmoranth' | head -1)
    eval "$(xdotool getwindowgeometry --shell "$window")"
    sleep 1  # the last paint
    xwd -root -silent | convert xwd:- -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage \
      "$out/kelmora-windows-$((dpi * 100 / 96)).png"
    echo "screenshot: $out/kelmora-windows-$((dpi * 100 / 96)).png (${WIDTH} x ${HEIGHT})"
  )
done
