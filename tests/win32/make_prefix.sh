#!/usr/bin/env bash
# The Windows tree's one wine prefix, for every test run under wine (the
# core's suites, the window, the installer): made once, settled before the
# first test, with the design's face in its fonts and every window its own
# (no window manager to wait for). Running it again on a made prefix only
# checks it.
#   make_prefix.sh PREFIX
set -euo pipefail
export WINEPREFIX=$1 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
readonly wine=/usr/lib/wine/wine64
[[ -f /usr/share/wine/fonts/tahoma.ttf ]] || {
  echo "make_prefix: fonts-wine is not installed (scripts/install-deps.sh --windows installs it)" >&2
  exit 1
}
if [[ ! -f $WINEPREFIX/system.reg ]]; then
  start=$SECONDS
  # Wine sets up a new prefix on first use, with helper processes that outlive
  # the first program; tests started meanwhile could fail before they run.
  "$wine" wineboot --init >/dev/null 2>&1
  /usr/lib/wine/wineserver -w
  echo "make_prefix: $WINEPREFIX made in $((SECONDS - start)) s"
fi
cp /usr/share/wine/fonts/tahoma*.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
"$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
/usr/lib/wine/wineserver -w
