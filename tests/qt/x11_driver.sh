# The X11 driver of the desktop scenarios: the Qt program on an Xvfb display
# of its own, bare or under openbox, with a session bus and the accessibility
# bus on it; real keys and clicks through XTEST (xdotool); each look through
# the AT-SPI inspector. Source it with: KELMORA INSPECT CLOSE_WINDOW [WM].
kelmora=$1 inspector=$2 close_window=$3 wm=${4:-none}
readonly dpi=96
# Generous: a loaded CI machine can be slow, and a wait that holds returns at once.
readonly wait_seconds=20 poll_seconds=0.02
readonly install_hint="scripts/install-deps.sh installs it"
fail_context="Qt, $wm"
source "$(dirname "${BASH_SOURCE[0]}")/../support/x_session.sh"

require Xvfb xdotool xclip dbus-daemon /usr/libexec/at-spi-bus-launcher
if [[ $wm == openbox ]]; then require openbox; fi

window_manager_runs() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

start_display() {
  start_xvfb 1024x768x24
  unset WAYLAND_DISPLAY QT_QPA_PLATFORM
  # As a desktop session has; without it Qt warns on stderr.
  export XDG_RUNTIME_DIR=$work/runtime
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  # Kept characters in a place of the test's own.
  export XDG_DATA_HOME=$work/data
  # A session bus of this test's own, and the accessibility bus on it.
  dbus-daemon --session --fork --nopidfile --address="unix:path=$work/bus" \
    --print-pid=5 5>"$work/bus.pid" 2>/dev/null
  pids+=("$(cat "$work/bus.pid")")
  export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/bus"
  /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
  pids+=($!)
  # Qt answers on the accessibility bus only when told to or when a screen
  # reader runs.
  export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
  if [[ $wm == openbox ]]; then
    openbox >"$work/openbox.log" 2>&1 &
    pids+=($!)
    wait_until window_manager_runs || fail "openbox did not start: $(cat "$work/openbox.log")"
  fi
}

look() { "$inspector" "$KELMORA_PID" >"$work/look" 2>/dev/null || { : >"$work/look"; return 1; }; }
# The accessibility bus is every look's source: a look hears every control.
look_heard() { look; }
looks_focused() { look && [[ $(focused) != none ]]; }

# Starts the program and finds its window, WIN, with the keyboard focus.
start_program() {
  "$kelmora" 2>"$work/stderr" &
  KELMORA_PID=$!
  pids+=("$KELMORA_PID")
  WIN=$(timeout "$wait_seconds" xdotool search --sync --onlyvisible --pid "$KELMORA_PID" \
    --name "^${window_caption//./\\.}\$" | head -1) || fail "the window did not appear"
  # The user's pointer rests on the window; without a window manager nobody
  # hands it the keyboard, so the test does, as a launcher would.
  point_at Label9
  if [[ $wm == none ]]; then xdotool windowfocus "$WIN"; fi
  expect "the window takes the keyboard focus" looks_focused
}

# As a screen reader's user: the keyboard moved to a control, the open
# question answered.
focus_control() { "$inspector" "$KELMORA_PID" focus "$1" >/dev/null 2>&1; }
answer() { "$inspector" "$KELMORA_PID" answer "$1" >/dev/null 2>&1; }
# A new start, with nothing kept.
forget_kept() { rm -rf "$XDG_DATA_HOME"; }

key() { xdotool key --clearmodifiers --delay 12 "$@"; }
type_text() { xdotool type --delay 12 -- "$1"; }

# The middle of a control of the design, in the client area, wherever a
# window manager put the window.
point_at() {
  local x y
  read -r x y < <(control_middle "$1") || fail "no control $1 to point at"
  xdotool mousemove --window "$WIN" "$x" "$y"
}
click_control() { point_at "$1" && xdotool click 1; }

set_clipboard() {
  # xclip stays behind to serve the selection: keep it off our output.
  printf '%s' "$1" | xclip -selection clipboard -i >/dev/null 2>&1
}
clipboard() { xclip -selection clipboard -o 2>/dev/null || true; }

readonly cannot_put_units="XTEST types characters and AT-SPI sets UTF-8 text, neither an unpaired surrogate (the QtTest puts one)"

# Closes the window as a window manager's close button does; the program
# must end with status 0, having written nothing to stderr.
close_program() {
  "$close_window" "$WIN"
  local status=0
  timeout "$wait_seconds" tail --pid="$KELMORA_PID" -f /dev/null ||
    fail "the program did not end on WM_DELETE_WINDOW"
  wait "$KELMORA_PID" || status=$?
  expect_eq "exit status after closing" "$status" 0
  if [[ -s $work/stderr ]]; then fail "the program wrote to stderr: $(head -c 2000 "$work/stderr")"; fi
  KELMORA_PID=
}
program_runs() { [[ -n ${KELMORA_PID:-} ]] && kill -0 "$KELMORA_PID" 2>/dev/null; }
