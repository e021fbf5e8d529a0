# Shared by the wine tests: a wine prefix of their own at a given resolution
# (Tahoma installed, no window manager needed), an Xvfb display, and the
# inspector to read the window with. Source it after setting `dpi`.
readonly wine=/usr/lib/wine/wine64
# Each look is a wine process of its own, so no quicker than that.
readonly wait_seconds=30 poll_seconds=0.2
readonly install_hint="scripts/install-deps.sh --windows installs it"
fail_context="$dpi dpi"
source "$(dirname "${BASH_SOURCE[0]}")/../support/x_session.sh"

require "$wine" /usr/lib/wine/wineserver Xvfb xdotool xprop
[[ -f /usr/share/wine/fonts/tahoma.ttf ]] || {
  echo "FAIL: fonts-wine is not installed ($install_hint)" >&2
  exit 1
}
stop_more() { /usr/lib/wine/wineserver -k 2>/dev/null; }

export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# The prefix, on the test's display: the design's face in its fonts, every
# window its own (no window manager to wait for), and the resolution to test at.
make_prefix() {
  "$wine" wineboot -i >/dev/null 2>&1
  cp /usr/share/wine/fonts/tahoma*.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
  "$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
  "$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f \
    >/dev/null 2>&1
  /usr/lib/wine/wineserver -w
  local seen
  seen=$("$wine" "$inspector" dpi | tr -d '\r')
  [[ $seen == "$dpi" ]] || fail "a new process sees $seen dpi, not $dpi"
  /usr/lib/wine/wineserver -w
}

start_display() { start_xvfb 1280x1024x24; }

# One look at the window through the inspector, into $work/look.
look() {
  "$wine" "$inspector" window 2>/dev/null | tr -d '\r' >"$work/look" || return 1
}

# twips TWIPS: pixels at the test's resolution, rounded as MulDiv rounds.
twips() { echo $((($1 * dpi + 720) / 1440)); }
