#!/usr/bin/env bash
# The window on a real X server, driven with real key and mouse events:
# the first focus, the tab order, length limits, read-only results, copying,
# every way to calculate, an error's message and where the keyboard goes
# after it, and closing.
#   window_x11_test.sh KELMORA PROBE CLOSE_WINDOW INSPECT [openbox]
source "$(dirname "$0")/session.sh"

start_display
start_kelmora

declare -A default
inputs=() results=()
while IFS=$'\t' read -r name _ role _ text _; do
  if [[ $role == minimum || $role == maximum ]]; then
    results+=("$name")
  else
    inputs+=("$name")
    default[$name]=$text
  fi
done < <(golden_rows fields.tsv)
for i in "${!inputs[@]}"; do printf '%s' "${default[${inputs[$i]}]}" >"$work/in$i"; done
mapfile -t default_results < <("$probe" calculate "$work"/in{0..12})

echo "-- focus starts in txt_hpval; the inputs hold their defaults, the results nothing"
expect_focus txt_hpval
for name in "${inputs[@]}"; do expect_text "$name" "${default[$name]}"; done
expect_results "       "

echo "-- a 3-character box refuses a fourth; txt_maval and txt_mac take more"
set_box txt_hpval 4871 487
for name in txt_maval txt_mac; do
  set_box "$name" 12345
  set_box "$name" "${default[$name]}"
done

echo "-- Alt+C, a click, Space and Enter on the button each calculate"
set_box txt_hpval 488
key alt+c
expect_text txt_hplo 622701
set_box txt_hpval 487
click_control btn_calc
expect_text txt_hplo 621423
for activation in space Return KP_Enter; do
  [[ $(box_text txt_hplo) == 621423 ]] && value=488 expected=622701 || value=487 expected=621423
  set_box txt_hpval "$value"
  click_control txt_level
  key Tab
  expect_focus btn_calc
  key "$activation"
  expect_text txt_hplo "$expected"
done
set_box txt_hpval 487
key alt+c
expect_results "${default_results[*]}"

echo "-- result boxes are read-only, and copy what they show"
for name in "${inputs[@]}"; do expect_eq "$name editable" "$(box_editable "$name")" 1; done
for name in "${results[@]}"; do expect_eq "$name editable" "$(box_editable "$name")" 0; done
click_control txt_mplo
expect_focus txt_mplo
set_clipboard 999
key End BackSpace 1 ctrl+v ctrl+a ctrl+c
wait_for "the clipboard after copying txt_mplo" "${default_results[2]}" clipboard
expect_text txt_mplo "${default_results[2]}"

echo "-- Tab visits the 22 stops in the design's order, then wraps"
mapfile -t stops < <(golden_rows design.tsv | awk -F '\t' '$7 > 0 {print $7, $1}' | sort -n |
  awk '{print $2}')
expect_eq "number of focus stops" "${#stops[@]}" 22
click_control txt_hpval
for name in "${stops[@]}" txt_hpval; do
  expect_focus "$name"
  key Tab
done
expect_focus txt_hpc
key shift+Tab shift+Tab
expect_focus btn_calc

echo "-- an error: its message, Return/Escape, focus and selection on the box to fix"
printf 0 >"$work/in5"
mapfile -t oracle < <("$probe" calculate "$work"/in{0..12})
expect_eq "the command's verdict on a zero MP multiplier" "${oracle[0]} ${oracle[2]}" "error txt_mpm"
# The key that dismisses the message, after a click on the main window or not.
for how in "Return" "click Return" "Escape" "click Escape"; do
  set_box txt_mpm 0
  before=$(all_results)
  click_control btn_calc
  wait_until message_is_open || fail "no message for a zero multiplier"
  expect_eq "the message" "$(message_text)" "${oracle[1]}"
  if [[ $how == click* ]]; then
    click_control Label9
    # The message takes the keyboard back; Return must reach it.
    expect_focus_on_message
  fi
  key "${how##* }"
  wait_until message_is_closed || fail "$how did not close the message"
  expect_focus_with_all_selected txt_mpm
  expect_eq "results after the error" "$(all_results)" "$before"
done
set_box txt_mpm 108

echo "-- closing the window ends the program with status 0"
close_as_the_window_manager_does
expect_no_stderr
echo "PASS ($wm)"
