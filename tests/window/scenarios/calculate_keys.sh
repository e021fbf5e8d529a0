# Every way to press Calculate, and what never does: Alt+C from anywhere,
# leaving the focus where it was; a click, Space and Enter on the button;
# not Enter in a box, not typing, and not Alt with a letter of another script.
echo "-- Alt+C calculates from anywhere and leaves the focus where it was"
click_control txt_level
expect "focus in txt_level" has_focus txt_level
key alt+c
expect "the default results" has_results "$default_results"
expect "the focus stays in txt_level" has_focus txt_level

echo "-- a click, Space, Return and Enter on the button each calculate"
value=487
for activation in click space Return KP_Enter; do
  [[ $value == 487 ]] && value=488 expected=622701 || value=487 expected=621423
  set_box txt_hpval "$value"
  if [[ $activation == click ]]; then
    click_control btn_calc
  else
    click_control txt_level
    expect "focus in txt_level" has_focus txt_level
    key Tab
    expect "focus on the button" has_focus btn_calc
    key "$activation"
  fi
  expect "$activation calculates" has_text txt_hplo "$expected"
done
set_box txt_hpval 487
key alt+c
expect "the default results" has_results "$default_results"

# Keys are handled in order: a digit typed after them shows they all were.
echo "-- Enter in a box, typing and Alt with a letter of another script never calculate"
set_box txt_maval 75
key Return
type_text 0
expect "txt_maval holds 750" has_text txt_maval 750
for letter in Cyrillic_es Cyrillic_ES tcedilla; do
  key "alt+$letter"
  type_text 1
  expect "the digit after Alt+$letter" eval '[[ $(look; text_of txt_maval) == *1 ]]'
  key BackSpace
done
expect_eq "the results" "$(results_now)" "$default_results"
message_closed || fail "a message opened: $(message_now)"
set_box txt_maval 74
