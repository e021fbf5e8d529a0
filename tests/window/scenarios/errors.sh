# Every kind of error: its message, in the words of the tests' own table;
# Return or Escape closes it, also after a click on the blocked window; the
# results keep their text, and the box to fix has the focus, its text
# selected.
key alt+c
expect "the default results" has_results "$default_results"
# BOXES|TEXT|BOX TO FIX|MESSAGE|HOW IT IS CLOSED
errors=(
  "txt_hpc|x|txt_hpc|Type mismatch $dash ${spoken[txt_hpc]}: \"x\" is not a number|Return"
  "txt_maval|40000|txt_maval|Overflow $dash ${spoken[txt_maval]}: \"40000\" is outside -32768${ellipsis}32767|Escape"
  "txt_mpm|0|txt_mpm|Division by zero $dash ${spoken[txt_mplo]}: the multiplier is 0 %|click Return"
  "txt_pam txt_paval|0|txt_pam|Invalid operation $dash ${spoken[txt_palo]}: stat value 0 over a multiplier of 0 % has no defined result|click Escape"
  "txt_level|0x|txt_level|Type mismatch $dash ${spoken[txt_level]}: \"0x\" is not a number|Return"
)
for row in "${errors[@]}"; do
  IFS='|' read -r boxes text fix message how <<<"$row"
  echo "-- $boxes '$text': the message, closed by $how"
  for box in $boxes; do set_box "$box" "$text"; done
  key alt+c
  expect "a message for $boxes" message_open
  expect_eq "the message" "$(message_now)" "$message"
  if [[ $how == click* ]]; then
    click_control Label9
    # The message keeps the keyboard: the key below must reach it.
    expect "the message has the keyboard after a click behind it" message_has_keyboard
  fi
  key "${how##* }"
  expect "${how##* } closes the message" message_closed
  expect "$fix has the focus, its text selected" has_focus_all_selected "$fix"
  expect_eq "the results after the error" "$(results_now)" "$default_results"
  for box in $boxes; do set_box "$box" "${default[$box]}"; done
done
