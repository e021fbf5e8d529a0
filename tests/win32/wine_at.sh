#!/usr/bin/env bash
# Runs a Windows test program under wine at the desk of one resolution in the
# wine session (wine_session.sh).
#   wine_at.sh DPI PROGRAM [ARGS...]
set -euo pipefail
desk=${KELMORA_WINE_DESKS:?run it through tests/win32/wine_session.sh, as make windows-test does}/$1
shift
export WINEPREFIX=$desk/prefix DISPLAY=":$(cat "$desk/display")" WINEDEBUG=-all \
  WINEDLLOVERRIDES="mscoree,mshtml="
exec /usr/lib/wine/wine64 "$@"
