# The wine driver of the desktop scenarios: the Windows program under wine in
# the wine session of the Windows tree's tests (wine_session.sh: WINEPREFIX
# and DISPLAY), at a resolution of the test's choosing; real keys and clicks
# through XTEST (xdotool); each look through the Win32 inspector, in the same
# prefix. A script run by hand (a screenshot, a benchmark) calls
# own_display_and_prefix instead. Source it with: KELMORA.EXE INSPECT.EXE DPI.
kelmora=$1 inspector=$2 dpi=$3
readonly wine=/usr/lib/wine/wine64
# Each look is a wine process of its own, so no quicker than that.
readonly wait_seconds=30 poll_seconds=0.2
readonly install_hint="scripts/install-deps.sh --windows installs it"
fail_context="Win32, $dpi dpi"
source "$(dirname "${BASH_SOURCE[0]}")/../support/x_session.sh"

require "$wine" /usr/lib/wine/wineserver xdotool xclip
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# The desk for this resolution in the wine session of the Windows tree's tests.
in_wine_session() {
  local desk=${KELMORA_WINE_DESKS:-}/$dpi
  [[ -n ${KELMORA_WINE_DESKS:-} && -f $desk/prefix/system.reg && -s $desk/display ]] ||
    fail "no wine session at $dpi dpi: run it through tests/win32/wine_session.sh, as make windows-test does"
  export WINEPREFIX=$desk/prefix DISPLAY=":$(cat "$desk/display")"
}

# A display and a prefix of the script's own at this resolution, for what
# runs outside the tests.
own_display_and_prefix() {
  start_xvfb 1280x1400x24
  export WINEPREFIX=$work/prefix
  "$(dirname "${BASH_SOURCE[0]}")/make_prefix.sh" "$WINEPREFIX" >/dev/null
  "$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f \
    >/dev/null 2>&1
  stop_more() { /usr/lib/wine/wineserver -k 2>/dev/null; }
}

# One question to the inspector. Wine's COM can hang a cross-process release
# for good, the program's thread waiting on a call that never ends; a question
# not answered in time is ended, which frees the program, and counts as not
# answered, so the waits around it ask again.
readonly inspect_seconds=20
inspect() { timeout -k 5 "$inspect_seconds" "$wine" "$inspector" "$@"; }

look() { inspect look 2>/dev/null | tr -d '\r' >"$work/look" && [[ -s $work/look ]]; }
# A look at every control by what a screen reader hears of it.
look_heard() { inspect heard 2>/dev/null | tr -d '\r' >"$work/look" && [[ -s $work/look ]]; }
# No window: the inspector found none, rather than took too long to say.
no_window() {
  local code=0
  inspect look >/dev/null 2>&1 || code=$?
  ((code != 0 && code != 124 && code != 137))
}
new_process_sees_dpi() { [[ $(inspect dpi 2>/dev/null | tr -d '\r') == "$dpi" ]]; }
looks_focused() { look && [[ $(focused) != none ]]; }

# The next program starts at the desk's resolution, with no window of an
# earlier test left.
expect_resolution() {
  wait_until no_window || fail "a window of an earlier test is still open"
  wait_until new_process_sees_dpi || fail "a new process does not see $dpi dpi"
}

# Starts the program and gives its window the keyboard, as a launcher would.
start_program() {
  forget_kept
  "$wine" "$kelmora" >/dev/null 2>&1 &
  KELMORA_PID=$!
  pids+=("$KELMORA_PID")
  expect "the window appears" has_window
  WIN=$(xdotool search --sync --name "^${window_caption//./\\.}\$" | head -1)
  xdotool windowfocus --sync "$WIN"
  expect "the window has the keyboard" looks_focused
}

# As a screen reader's user: the keyboard moved to a control, the open
# question answered.
focus_control() { inspect focus "$1" >/dev/null 2>&1; }
answer() { inspect answer "$1" >/dev/null 2>&1; }
# A new start, with nothing kept: the program's folder in the prefix's roaming data.
forget_kept() { rm -rf "$WINEPREFIX"/drive_c/users/*/AppData/Roaming/Kelmora; }

key() { xdotool key --delay 80 "$@"; }
type_text() { xdotool type --delay 60 -- "$1"; }

# The middle of a control of the design, on the screen.
point_at() {
  local ox oy x y
  read -r x y < <(control_middle "$1") || fail "no control $1 to point at"
  read -r ox oy < <(awk -F '\t' '$1 == "window" {print $3, $4}' "$work/look")
  xdotool mousemove $((ox + x)) $((oy + y))
}
click_control() { look && point_at "$1" && xdotool click 1; }

# wine hands the Windows clipboard to the X server's and back.
set_clipboard() { printf '%s' "$1" | xclip -selection clipboard -i >/dev/null 2>&1; }
clipboard() { xclip -selection clipboard -o 2>/dev/null || true; }

set_units() { inspect settext "$1" "$2" >/dev/null 2>&1; }
put_units() { wait_until set_units "$1" "$2" || fail "settext $1 failed"; }

close_program() {
  inspect close >/dev/null 2>&1 || fail "no window to close"
  local status=0
  wait "$KELMORA_PID" || status=$?
  expect_eq "exit status after closing" "$status" 0
  KELMORA_PID=
}
program_runs() { [[ -n ${KELMORA_PID:-} ]] && kill -0 "$KELMORA_PID" 2>/dev/null; }
