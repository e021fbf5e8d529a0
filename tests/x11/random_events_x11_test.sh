#!/usr/bin/env bash
# A seeded run of random keys, pastes of hostile texts and clicks on the
# window under a real X server. The program must never die nor write to
# stderr, and afterwards one Calculate must give what the command gives for
# the texts then in the boxes.
#   random_events_x11_test.sh KELMORA PROBE CLOSE_WINDOW INSPECT WM SEED EVENTS
source "$(dirname "$0")/session.sh"
seed=${1:-1} events=${2:-2000}
RANDOM=$seed

start_display
start_kelmora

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
client_width=$((6060 / 15)) client_height=$((4860 / 15))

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
inputs=(txt_hpval txt_hpc txt_hpm txt_mpval txt_mpc txt_mpm txt_paval txt_pac txt_pam
        txt_maval txt_mac txt_mam txt_level)
results=(txt_hplo txt_hphi txt_mplo txt_mphi txt_palo txt_pahi txt_malo txt_mahi)
# Every event has been handled once a click gives txt_level the focus: a
# message still open (or opening) would keep it, and is closed first.
settled=false
level_focused_or_message() { focus_is txt_level || grep -q $'^message\t' "$work/snapshot"; }
for _ in $(seq 10); do
  point_at Label9
  if message_is_open; then
    key Escape
    wait_until message_is_closed || fail "Escape did not close a message"
  fi
  click_control txt_level
  wait_until level_focused_or_message || true
  if focus_is txt_level; then settled=true; break; fi
done
$settled || fail "the window never settled: $(cat "$work/snapshot")"

echo "-- one Calculate against the command"
snapshot
for i in "${!inputs[@]}"; do decoded "$(box_text "${inputs[$i]}")" >"$work/in$i"; done
before=$(all_results)
mapfile -t oracle < <("$probe" calculate "$work"/in{0..12})

point_at Label9
key alt+c
if [[ ${oracle[0]} == error ]]; then
  echo "   the command says: $(decoded "${oracle[1]}")"
  wait_until message_is_open || fail "no message, though the command fails"
  expect_eq "the message" "$(message_text)" "${oracle[1]}"
  key Return
  wait_until message_is_closed || fail "Return did not close the message"
  expect_focus_with_all_selected "${oracle[2]}"
  expect_eq "the results after a failed Calculate" "$(all_results)" "$before"
else
  expect_results "${oracle[*]:1}"
  # No message came with them: a click still moves the focus.
  click_control txt_level
  wait_until focus_is txt_level || fail "a message opened, though the command succeeds"
  echo "   results: ${oracle[*]:1}"
fi

close_as_the_window_manager_does
expect_no_stderr
echo "PASS (seed $seed, $events events, $wm)"
