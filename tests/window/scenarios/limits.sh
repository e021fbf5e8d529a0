# Typing limits: a box limited to 3 characters refuses a fourth, the boxes
# without a limit take more, and a result box refuses typing, deleting and
# pasting while it keeps its text.
echo "-- a 3-character box refuses a fourth; the boxes without a limit take more"
for n in "${inputs[@]}"; do
  if ((limit[$n] == 0)); then
    set_box "$n" 12345
    set_box "$n" "${default[$n]}"
  fi
done
for n in "${inputs[0]}" "${inputs[12]}"; do
  set_box "$n" 4871 "$(printf %s 4871 | head -c "${limit[$n]}")"
  set_box "$n" "${default[$n]}"
done

echo "-- a result box refuses typing, deleting and pasting"
key alt+c
expect "the default results" has_results "$default_results"
set_clipboard 999
click_control txt_hplo
expect "focus in txt_hplo" has_focus txt_hplo
key End 9 BackSpace Home Delete ctrl+v
# Keys are handled in order: once the next box has the focus, all of them were.
key Tab
expect "focus past txt_hplo" has_focus "${stops[$((focus[txt_hplo]))]}"
expect_eq "txt_hplo after typing" "$(text_of txt_hplo)" "${default_results%% *}"
