# Shared by the real-X tests: an Xvfb display of their own, a session bus with
# the accessibility bus on it, the program on that display, and helpers that
# act as a person would (XTEST keys and clicks) and wait until the window shows
# the state they expect, read back through the accessibility bus, never for a
# fixed time.
# Source it with: KELMORA PROBE CLOSE_WINDOW INSPECT [openbox]
kelmora=$1 probe=$2 close_window=$3 inspector=$4 wm=${5:-none}
shift $(($# < 5 ? $# : 5))
readonly caption='^Zelquor Kelmoranth v0\.10$'
# Generous: a loaded CI machine can be slow, and a wait that holds returns at once.
readonly wait_seconds=20 poll_seconds=0.02
readonly install_hint="scripts/install-deps.sh installs it"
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
    wait_until window_manager_runs ||
      fail "openbox did not start: $(cat "$work/openbox.log")"
  fi
}

# The accessible names of the window's boxes and its button, as a screen reader
# says them: a button by its caption without the access key's marker.
declare -A spoken
load_spoken_names() {
  local name label button_caption
  while IFS=$'\t' read -r name _ _ label _; do
    spoken[$name]=${label//%/%25}
  done < <(golden_rows fields.tsv)
  while IFS=$'\t' read -r name kind _ _ _ _ _ _ _ _ button_caption; do
    if [[ $kind == button ]]; then spoken[$name]=${button_caption//&/}; fi
  done < <(golden_rows design.tsv)
}

# Starts the program and finds its window, WIN.
start_kelmora() {
  load_spoken_names
  "$kelmora" 2>"$work/stderr" &
  KELMORA_PID=$!
  pids+=("$KELMORA_PID")
  WIN=$(timeout "$wait_seconds" xdotool search --sync --onlyvisible --pid "$KELMORA_PID" \
    --name "$caption" | head -1) || fail "the window did not appear"
  declare -gA left top width height
  # Twips as designed, at 15 to the pixel.
  while IFS=$'\t' read -r name _ l t w h _; do
    left[$name]=$((l / 15)) top[$name]=$((t / 15)) width[$name]=$((w / 15)) height[$name]=$((h / 15))
  done < <(golden_rows design.tsv)
  # The user's pointer rests on the window; without a window manager nobody
  # hands it the keyboard, so the test does, as a launcher would.
  point_at Label9
  if [[ $wm == none ]]; then xdotool windowfocus "$WIN"; fi
  wait_until snapshot_has_focus || fail "the window never took the keyboard focus"
}

# One look at the window through the accessibility bus, into $work/snapshot.
snapshot() {
  "$inspector" "$KELMORA_PID" >"$work/snapshot" 2>/dev/null || : >"$work/snapshot"
}
snapshot_has_focus() { snapshot && grep -q $'^focus\t.' "$work/snapshot"; }
# Fields of the last snapshot (percent-encoded texts).
box_line() { awk -F'\t' -v n="${spoken[$1]}" '$1 == "box" && $2 == n' "$work/snapshot"; }
box_text() { box_line "$1" | cut -f7; }
box_selection() { box_line "$1" | cut -f4,5 --output-delimiter=' '; }
box_length() { box_line "$1" | cut -f6; }
box_editable() { box_line "$1" | cut -f3; }
# The focused control: the last one named, the message's button while it is open.
focused() { awk -F'\t' '$1 == "focus" && $2 != "" {name = $2} END {print name}' "$work/snapshot"; }
message_text() { awk -F'\t' '$1 == "message" {print $2}' "$work/snapshot"; }
message_is_open() { snapshot && grep -q $'^message\t' "$work/snapshot"; }
message_is_closed() { snapshot && ! grep -q $'^message\t' "$work/snapshot"; }
focus_is() { snapshot && [[ $(focused) == "${spoken[$1]}" ]]; }


# wait_for DESCRIPTION EXPECTED READER ARGS...: until READER (run on a new
# snapshot) prints EXPECTED; fails saying what it printed last.
wait_for() {
  local what=$1 expected=$2 got=""
  shift 2
  local deadline=$((SECONDS + wait_seconds))
  while :; do
    snapshot
    got=$("$@")
    [[ $got == "$expected" ]] && return 0
    ((SECONDS < deadline)) || fail "$what: expected '$expected', got '$got' after ${wait_seconds} s"
    sleep 0.02
  done
}

box_plain_text() { decoded "$(box_text "$1")"; }
expect_text() { wait_for "the text of $1" "$2" box_plain_text "$1"; }
expect_focus() { wait_for "focus (expected $1)" "${spoken[$1]}" focused; }
# The box has the focus and all of its text selected.
expect_focus_with_all_selected() {
  expect_focus "$1"
  local length
  length=$(box_length "$1")
  [[ $(box_selection "$1") == "0 $length" ]] ||
    fail "$1 has the focus but not all of its text selected: $(box_line "$1")"
}
all_results() {
  local name out=()
  for name in "${results[@]}"; do out+=("$(box_text "$name")"); done
  echo "${out[*]}"
}
expect_results() { wait_for "the results" "$1" all_results; }

key() { xdotool key --clearmodifiers --delay 12 "$@"; }
type_text() { xdotool type --delay 12 -- "$1"; }

# A click at a point of the window's client area, wherever a window manager put it.
click_at() { xdotool mousemove --window "$WIN" "$1" "$2" click 1; }

# The middle of a control of the design, in the client area.
control_x() { echo $((left[$1] + width[$1] / 2)); }
control_y() { echo $((top[$1] + height[$1] / 2)); }
point_at() { xdotool mousemove --window "$WIN" "$(control_x "$1")" "$(control_y "$1")"; }
click_control() { click_at "$(control_x "$1")" "$(control_y "$1")"; }

# Replaces a box's text by typing, then selects it all with Shift+Home: that
# selection shows every key before it has been handled. Waits until the box
# holds KEPT (by default TEXT: what its length limit lets through).
set_box() {
  local name=$1 text=$2 kept=${3-$2}
  click_control "$name"
  key ctrl+a BackSpace
  if [[ -n $text ]]; then type_text "$text"; fi
  key shift+Home
  expect_text "$name" "$kept"
  local length
  length=$(box_length "$name")
  wait_for "$name selected after typing" "0 $length" box_selection "$name"
}

set_clipboard() {
  # xclip stays behind to serve the selection: keep it off our output.
  printf '%s' "$1" | xclip -selection clipboard -i >/dev/null 2>&1
}
clipboard() { xclip -selection clipboard -o 2>/dev/null || true; }

expect_eq() {
  [[ $2 == "$3" ]] || fail "$1: expected '$3', got '$2'"
}

expect_no_stderr() {
  if [[ -s $work/stderr ]]; then fail "the program wrote to stderr: $(head -c 2000 "$work/stderr")"; fi
}

# Closes the window as a window manager's close button does; the program
# must end with status 0.
close_as_the_window_manager_does() {
  "$close_window" "$WIN"
  local status=0
  timeout "$wait_seconds" tail --pid="$KELMORA_PID" -f /dev/null ||
    fail "the program did not end on WM_DELETE_WINDOW"
  wait "$KELMORA_PID" || status=$?
  expect_eq "exit status after closing" "$status" 0
}

# The open message has the keyboard: its button the focus, its window X's input focus.
message_has_keyboard() {
  message_is_open && [[ $(focused) == OK && $(xdotool getwindowfocus 2>/dev/null) != "$WIN" ]]
}
expect_focus_on_message() {
  wait_until message_has_keyboard || fail "the message does not have the keyboard: $(cat "$work/snapshot")"
}
