# A box holding what no keyboard types, an unpaired surrogate (pasted from a
# broken text): it reads as U+FFFD on every front end, so the message is the
# same everywhere.
echo "-- an unpaired surrogate in a box reads as U+FFFD"
for units in "D800" "0034 DC00 0038"; do
  put_units txt_hpval "$units"
  key alt+c
  expect "a message" message_open
  shown=$replacement
  [[ $units == "0034 DC00 0038" ]] && shown="4${replacement}8"
  expect_eq "the message" "$(message_now)" \
    "Type mismatch $dash ${spoken[txt_hpval]}: \"$shown\" is not a number"
  key Return
  expect "Return closes the message" message_closed
  expect "txt_hpval has the focus" has_focus txt_hpval
done
set_box txt_hpval "${default[txt_hpval]}"
