#!/usr/bin/env bash
# Runs a Windows test program under wine on the wine tests' display.
#   wine_run_on_display.sh PROGRAM [ARGS...]   (WINEPREFIX, KELMORA_WINE_DISPLAY_FILE from CTest)
set -euo pipefail
[[ -s ${KELMORA_WINE_DISPLAY_FILE:-} ]] || { echo "the wine tests' display is not running" >&2; exit 1; }
export DISPLAY=":$(cat "$KELMORA_WINE_DISPLAY_FILE")" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
exec /usr/lib/wine/wine64 "$@"
