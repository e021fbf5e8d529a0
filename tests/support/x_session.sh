# What every test needs that drives a program on an X server of its own (the
# real-X tests and the wine tests): a scratch folder, and the processes to stop
# when it ends; failing with what was seen; waiting for a condition, never for
# a fixed time; an Xvfb display; the tests' own tables; their texts decoded.
# Set before sourcing: wait_seconds, poll_seconds, install_hint, and
# fail_context if failures should name one. A test that must stop more at exit
# defines stop_more.
set -euo pipefail

# require TOOL...: each must be installed; a missing one fails the test.
require() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || {
      echo "FAIL: $tool is not installed ($install_hint)" >&2
      exit 1
    }
  done
}

work=$(mktemp -d)
pids=()
cleanup() {
  if declare -F stop_more >/dev/null; then stop_more || true; fi
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL${fail_context:+ ($fail_context)}: $*" >&2
  exit 1
}

# wait_until COMMAND...: until COMMAND succeeds, at most wait_seconds.
wait_until() { wait_within "$wait_seconds" "$@"; }
# wait_within SECONDS COMMAND...: the same, with a limit of its own.
wait_within() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep "$poll_seconds"
  done
}

# start_xvfb SCREEN: an Xvfb on a free display (it writes the number to the
# descriptor), the test's DISPLAY. It must not reset when its last client
# leaves: short-lived ones (xprop, xdotool, a bus launcher) would leave others
# facing a server that refuses them mid-reset.
start_xvfb() {
  Xvfb -displayfd 9 -noreset -screen 0 "$1" -nolisten tcp 9>"$work/display" \
    2>"$work/xvfb.log" &
  pids+=($!)
  wait_until test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  export DISPLAY=":$(cat "$work/display")"
}

# The tests' own tables of the design and of the boxes' words.
golden_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
readonly golden_dir
# golden_rows TABLE: its rows, tab-separated, without the comments.
golden_rows() { grep -v '^#' "$golden_dir/$1"; }

# A text as the inspectors write it, percent-encoded, decoded.
decoded() { printf '%b' "${1//%/\\x}"; }
