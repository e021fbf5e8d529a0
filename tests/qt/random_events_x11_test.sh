#!/usr/bin/env bash
# A seeded run of random keys, pastes of hostile texts and clicks on the
# window under a real X server. The program must never die nor write to
# stderr, and afterwards one Calculate must give what the command gives for
# the texts then in the boxes.
#   random_events_x11_test.sh KELMORA INSPECT CLOSE_WINDOW PROBE SEED EVENTS
probe=$4 seed=${5:-1} events=${6:-2000}
source "$(dirname "$0")/x11_driver.sh" "$1" "$2" "$3" none
source "$(dirname "$0")/../support/scenario.sh"
RANDOM=$seed

start_display
start_program

keys=(0 1 2 3 4 5 6 7 8 9 minus period e E plus a x space Tab shift+Tab BackSpace Delete
      Left Right Home End Return KP_Enter Escape alt+c ctrl+a ctrl+x ctrl+v ctrl+z ctrl+c)
hostile=(
  ""
  "$(printf '%0100000d' 7)"
  "1e999999999"
  $'\u0661\u0662\u0663'      # Arabic-Indic digits
  $'\uff11\uff10\uff18'      # fullwidth digits
  $'\x01\x02\x1b\x7f'
  $'12\t'
  "-0"
  "  99  "
  "32767"
  "0"
)
client_width=$(twips "$window_width") client_height=$(twips "$window_height")

# Events go out in batches through one xdotool each; a paste ends a batch,
# since the clipboard must be set in between. The keys keep xdotool's own
# pace, a person's fast typing.
batch=()
flush() {
  if ((${#batch[@]})); then
    xdotool "${batch[@]}"
    batch=()
  fi
  kill -0 "$KELMORA_PID" 2>/dev/null || fail "the program died (seed $seed)"
}
for ((n = 0; n < events; n++)); do
  roll=$((RANDOM % 100))
  if ((roll < 55)); then
    batch+=(key --clearmodifiers "${keys[RANDOM % ${#keys[@]}]}")
  elif ((roll < 65)); then
    flush
    set_clipboard "${hostile[RANDOM % ${#hostile[@]}]}"
    batch+=(key --clearmodifiers ctrl+v)
  else
    batch+=(mousemove --window "$WIN" $((RANDOM % client_width)) $((RANDOM % client_height))
            click 1)
  fi
  if ((${#batch[@]} > 60)); then flush; fi
done
flush

echo "-- $events events (seed $seed) done; closing any message"
# Every event has been handled once a click gives txt_level the focus: a
# message still open (or opening) would keep it, and is closed first.
settled=false
level_focused_or_message() { look && [[ $(focused) == txt_level ]] || grep -q '^message' "$work/look"; }
for _ in $(seq 10); do
  point_at Label9
  if message_open; then
    key Escape
    expect "Escape closes a message" message_closed
  fi
  click_control txt_level
  wait_until level_focused_or_message || true
  if has_focus txt_level; then settled=true; break; fi
done
$settled || fail "the window never settled: $(seen)"

echo "-- one Calculate against the command"
look
for i in "${!inputs[@]}"; do text_of "${inputs[$i]}" >"$work/in$i"; done
before=$(results_now)
mapfile -t oracle < <("$probe" calculate "$work"/in{0..12})

point_at Label9
key alt+c
if [[ ${oracle[0]} == error ]]; then
  echo "   the command says: $(decoded "${oracle[1]}")"
  expect "a message, as the command fails" message_open
  expect_eq "the message" "$(message_now)" "$(decoded "${oracle[1]}")"
  key Return
  expect "Return closes the message" message_closed
  expect "${oracle[2]} has the focus, its text selected" has_focus_all_selected "${oracle[2]}"
  expect_eq "the results after a failed Calculate" "$(results_now)" "$before"
else
  expect "the command's results" has_results "${oracle[*]:1}"
  # No message came with them: a click still moves the focus.
  click_control txt_level
  expect "no message, as the command succeeds" has_focus txt_level
  echo "   results: ${oracle[*]:1}"
fi

close_program
echo "PASS (seed $seed, $events events)"
