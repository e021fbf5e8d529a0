# Shared by the wine tests: a wine prefix of their own at a given resolution
# (Tahoma installed, no window manager needed), an Xvfb display, and the
# inspector to read the window with. Source it after setting `dpi`.
set -euo pipefail

readonly wine=/usr/lib/wine/wine64
readonly wait_seconds=30
for tool in "$wine" /usr/lib/wine/wineserver Xvfb xdotool xprop; do
  command -v "$tool" >/dev/null || {
    echo "FAIL: $tool is not installed (scripts/install-deps.sh --windows installs it)" >&2
    exit 1
  }
done
[[ -f /usr/share/wine/fonts/tahoma.ttf ]] || {
  echo "FAIL: fonts-wine is not installed (scripts/install-deps.sh --windows installs it)" >&2
  exit 1
}

work=$(mktemp -d)
pids=()
cleanup() {
  WINEPREFIX=$work/prefix /usr/lib/wine/wineserver -k 2>/dev/null || true
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL ($dpi dpi): $*" >&2
  exit 1
}

# wait_until COMMAND...: until COMMAND succeeds, at most wait_seconds.
wait_until() {
  local deadline=$((SECONDS + wait_seconds))
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.2
  done
}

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

# Xvfb picks a free display and writes its number to the descriptor; it must
# not reset when a short-lived client (xdotool) leaves.
start_display() {
  Xvfb -displayfd 9 -noreset -screen 0 1280x1024x24 -nolisten tcp 9>"$work/display" \
    2>"$work/xvfb.log" &
  pids+=($!)
  wait_until test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  export DISPLAY=":$(cat "$work/display")"
}

# One look at the window through the inspector, into $work/look.
look() {
  "$wine" "$inspector" window 2>/dev/null | tr -d '\r' >"$work/look" || return 1
}

# twips TWIPS: pixels at the test's resolution, rounded as MulDiv rounds.
twips() { echo $((($1 * dpi + 720) / 1440)); }

# Decodes the inspector's percent-encoding.
decoded() { printf '%b' "${1//%/\\x}"; }
