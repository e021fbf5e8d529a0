# What a screen reader hears: every control of the design and of the Levels
# section by its own name (a box by the words messages place it in, the
# button by its caption, a caption by its words), in its role (a group, a
# label, an editable or a read-only text, a button, a table) and its states;
# an add button unavailable once its limit is reached.
echo "-- the design's controls"
expect "a look by ear" look_heard
for n in "${controls[@]}"; do
  case ${kind[$n]} in
    input | result) want=${spoken[$n]} ;;
    *) want=${caption[$n]//&/} ;;
  esac
  [[ $want == '*' ]] && want=$(text_of Label9)
  expect_eq "$n's spoken name" "$(spoken_of "$n")" "$want"
  expect_eq "$n's role" "$(control_field "$n" 3)" "${kind[$n]}"
done

echo "-- the Levels section's controls"
click_control btn_levels
expect "the section open" eval 'look && [[ -n $(control_field btn_addsighting 2) ]]'
tab_to btn_addsighting
key Return
expect "sighting 2's boxes" eval 'look_heard && [[ -n $(control_field "sightings[2]/txt_level" 2) ]]'
check() {  # check NAME KIND SPOKEN [ENABLED]
  expect_eq "$1's role" "$(control_field "$1" 3)" "$2"
  expect_eq "$1's spoken name" "$(spoken_of "$1")" "$3"
  expect_eq "$1 available" "$(enabled_of "$1")" "${4:-1}"
}
check btn_levels button "${levels_words[toggle]}"
check "${levels_words[level to add box]}" input "${levels_words[level to add]}"
check btn_addlevel button "${levels_words[add level]}"
check btn_addsighting button "${levels_words[add sighting]}"
check 'sightings[1]/ranges' result "$(filled "${levels_words[sighting ranges]}" n 1)"
for i in 0 1 2 3 4; do
  check "$(filled "$(item "${levels_words[sighting box names]}" "$i")" n 2)" input \
    "$(filled "$(item "${levels_words[sighting boxes]}" "$i")" n 2)"
done
check 'btn_removesighting[2]' button "$(filled "${levels_words[remove sighting spoken]}" n 2)"
check 'sightings[2]/ranges' result "$(filled "${levels_words[sighting ranges]}" n 2)"
for i in 0 1 2 3; do
  stat=$(item "hp|mp|pa|ma" "$i")
  check "txt_narrowed$stat" result "$(item "${levels_words[narrowed boxes]}" "$i")"
done

echo "-- the add button is unavailable once the section holds the most sightings"
for ((n = 3; n <= ${levels_words[most sightings]} + 1; n++)); do
  # From the new sighting's level box: its other boxes, its remove button, its ranges.
  key Tab Tab Tab Tab Tab Tab Tab
  expect "Tab to the add button" has_focus btn_addsighting
  key Return
  expect "sighting $n's boxes" eval "look && [[ -n \$(control_field 'sightings[$n]/txt_level' 2) ]]"
done
expect "a look by ear" look_heard
expect_eq "the add button available" "$(enabled_of btn_addsighting)" 0
