#!/usr/bin/env bash
# Runs COMMAND (the Windows tree's tests) in the wine session the wine tests
# share. The tree's one prefix is made and settled first; the core's suites
# run in it as they are. For each resolution the window tests run at, a desk:
# a copy of that prefix set to the resolution, with an X display of its own,
# so that the desks work side by side, each with its own wine server and the
# desktop process that stays on the display it first met.
#   wine_session.sh PREFIX COMMAND...
# The desks are KELMORA_WINE_DESKS/DPI/prefix, and the display number in
# KELMORA_WINE_DESKS/DPI/display.
set -euo pipefail
prefix=$1
shift
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
readonly wine=/usr/lib/wine/wine64 wineserver=/usr/lib/wine/wineserver
desks=$(mktemp -d)
export KELMORA_WINE_DESKS=$desks
cleanup() {
  local desk
  for desk in "$desks"/*/; do
    WINEPREFIX=$desk/prefix "$wineserver" -k 2>/dev/null || true
    [[ -f $desk/xvfb.pid ]] && kill "$(cat "$desk/xvfb.pid")" 2>/dev/null || true
  done
  WINEPREFIX=$prefix "$wineserver" -k 2>/dev/null || true
  rm -rf "$desks"
}
trap cleanup EXIT

"$(dirname "$0")/make_prefix.sh" "$prefix"
for dpi in 96 144; do
  desk=$desks/$dpi
  mkdir -p "$desk"
  # Tall enough for the window at 144 dpi and its messages; it never resets,
  # so a client cannot meet it mid-reset.
  Xvfb -displayfd 9 -noreset -screen 0 1280x1400x24 -nolisten tcp 9>"$desk/display" \
    >"$desk/xvfb.log" 2>&1 </dev/null &
  echo $! >"$desk/xvfb.pid"
  for _ in $(seq 400); do
    [[ -s $desk/display ]] && break
    sleep 0.05
  done
  [[ -s $desk/display ]] || { echo "wine_session: Xvfb did not start: $(cat "$desk/xvfb.log")" >&2; exit 1; }
  cp -a "$prefix" "$desk/prefix"
  WINEPREFIX=$desk/prefix DISPLAY=":$(cat "$desk/display")" "$wine" reg add \
    'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
  WINEPREFIX=$desk/prefix "$wineserver" -w
done
"$@"
