# What a screen reader hears: every control of the design and of the
# sections by its own name (a box by the words messages place it in, the
# button by its caption, a caption by its words), in its role (a group, a
# label, an editable or a read-only text, a button, a table) and its states.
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

echo "-- the sections' controls"
click_control btn_levels
expect "the Levels section open" eval 'look && [[ -n $(control_field btn_addsighting 2) ]]'
click_control btn_character
expect "the character's section open" eval 'look && [[ -n $(control_field btn_copylink 2) ]]'
tab_to btn_addsighting
key Return
expect "sighting 2's boxes" eval 'look_heard && [[ -n $(control_field "sightings[2]/txt_level" 2) ]]'
check() {  # check NAME KIND SPOKEN [ENABLED]
  expect_eq "$1's role" "$(control_field "$1" 3)" "$2"
  expect_eq "$1's spoken name" "$(spoken_of "$1")" "$3"
  expect_eq "$1 available" "$(enabled_of "$1")" "${4:-1}"
}
check btn_levels button "${levels_words[toggle]}"
check btn_character button "${character_words[heading]}"
check "${levels_words[level to add box]}" input "${levels_words[level to add]}"
check btn_addlevel button "${levels_words[add level]}"
check btn_addsighting button "${levels_words[add sighting]}"
for n in 1 2; do
  for i in 0 1 2 3; do
    check "$(filled "$(item "${levels_words[sighting range names]}" "$i")" n "$n")" result \
      "$(filled "${levels_words[sighting range]}" n "$n" stat "$(item "HP|MP|PA|MA" "$i")")"
  done
done
for i in 0 1 2 3 4; do
  check "$(filled "$(item "${levels_words[sighting box names]}" "$i")" n 2)" input \
    "$(filled "$(item "${levels_words[sighting boxes]}" "$i")" n 2)"
done
check 'btn_removesighting[2]' button "$(filled "${levels_words[remove sighting spoken]}" n 2)"
for i in 0 1 2 3; do
  check "$(item "${levels_words[narrowed box names]}" "$i")" result "$(item "${levels_words[narrowed boxes]}" "$i")"
done
check btn_copylink button "${character_words[copy link]}"
check txt_link input "${character_words[link box]}"
check btn_openlink button "${character_words[open link]}"
check txt_charname input "${character_words[character name]}"
check btn_keep button "${character_words[keep]}"
