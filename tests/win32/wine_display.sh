#!/usr/bin/env bash
# The wine tests' one X display, kept for the whole run: wine's desktop
# process stays on the display it first met (the clipboard goes through it),
# so every window test uses this one, one test at a time.
#   wine_display.sh start STATE_DIR    starts it, and writes its number to STATE_DIR/display
#   wine_display.sh stop STATE_DIR     stops it, and wine's server in the prefix
set -euo pipefail
state=$2
case $1 in
  start)
    mkdir -p "$state"
    rm -f "$state/display"
    # Tall enough for the window at 144 dpi and its messages.
    setsid Xvfb -displayfd 9 -noreset -screen 0 1280x1400x24 -nolisten tcp 9>"$state/display" \
      >"$state/xvfb.log" 2>&1 </dev/null &
    echo $! >"$state/xvfb.pid"
    for _ in $(seq 200); do
      [[ -s $state/display ]] && break
      sleep 0.05
    done
    [[ -s $state/display ]] || { echo "wine_display: Xvfb did not start: $(cat "$state/xvfb.log")" >&2; exit 1; }
    echo "wine_display: :$(cat "$state/display")"
    ;;
  stop)
    [[ -n ${WINEPREFIX:-} ]] && /usr/lib/wine/wineserver -k 2>/dev/null || true
    [[ -f $state/xvfb.pid ]] && kill "$(cat "$state/xvfb.pid")" 2>/dev/null || true
    rm -f "$state/display" "$state/xvfb.pid"
    ;;
esac
