# The Levels section as a person uses it from the keyboard: the toggle is the
# stop after the design's last, and Space opens the section; Alt+C fills the
# table with what the inputs show at other levels (the tests' own examples);
# a level of one's own joins it; a sighting typed in narrows the ranges; a bad
# text in a sighting's box is named in the message, and the box gets the
# focus with its text selected.
echo "-- the toggle follows the design's last stop; Space opens the section"
click_control txt_level
expect "focus in txt_level" has_focus txt_level
key Tab
expect "focus on the button" has_focus btn_calc
key Tab
expect "focus on the toggle" has_focus btn_levels
expect_eq "the toggle's spoken name" "$(spoken_of btn_levels)" "${levels_words[toggle]}"
key space
shows() { look && grep -qP "^control\t${1//[/\\[}\t" "$work/look"; }
expect "the section open" shows "${levels_words[level to add box]}"
# Its table shows once there is something in it.
shows tbl_levels && fail "an empty table shows"

echo "-- Alt+C fills the table: its headers, and a row per level, the window's own marked"
key alt+c
table_levels=${levels_words[table levels]//|/ }
table_rows_are() {
  look || return 1
  local i=1 l column expected
  for l in $table_levels; do
    [[ $(cell tbl_levels "$i" 0) == "$([[ $l == 99 ]] && filled "${levels_words[own level]}" level "$l" || echo "$l")" ]] || return 1
    for column in 1 2 3 4; do
      expected=$(item "${example[$l]}" $((column - 1)))
      [[ $(cell tbl_levels "$i" "$column") == "$expected" ]] || return 1
    done
    i=$((i + 1))
  done
}
expect "the table's rows" table_rows_are
for column in 0 1 2 3 4; do
  expect_eq "column $column's header" "$(cell tbl_levels 0 "$column")" "$(item "${levels_words[columns]}" "$column")"
done
expect_eq "the table's spoken name" "$(spoken_of tbl_levels)" "${levels_words[table]}"

echo "-- a level of one's own joins the table, with its remove button"
key Tab
expect "focus on the character's toggle" has_focus btn_character
key Tab
expect "focus in the table" has_focus tbl_levels
key Tab
expect "focus in the box for a level" has_focus "${levels_words[level to add box]}"
type_text 45
key Return
row_45_shown() { look && [[ $(cell tbl_levels 6 0) == 45 && $(cell tbl_levels 6 1) == "$(item "${example[45]}" 0)" ]]; }
expect "the row for level 45" row_45_shown
expect_eq "the remove button's name" "$(spoken_of 'btn_removelevel[1]')" \
  "$(filled "${levels_words[remove level]}" level 45)"

echo "-- a sighting, typed in, narrows the ranges"
for stop in btn_addlevel 'btn_removelevel[1]' 'sightings[1]/txt_hprange' 'sightings[1]/txt_mprange' \
  'sightings[1]/txt_parange' 'sightings[1]/txt_marange' btn_addsighting; do
  key Tab
  expect "Tab to $stop" has_focus "$stop"
done
key Return
expect "focus in the new sighting's level" has_focus 'sightings[2]/txt_level'
type_text 99
for i in 0 1 2 3; do
  key Tab
  type_text "$(item "${example[99]}" "$i")"
done
key alt+c
narrowed_are_the_windows() {
  look || return 1
  local stat i=0
  for stat in hp mp pa ma; do
    read -r low high < <(cut -d ' ' -f $((2 * i + 1))-$((2 * i + 2)) <<<"$default_results")
    [[ $(text_of "txt_narrowed$stat") == "$low $ellipsis $high" ]] || return 1
    i=$((i + 1))
  done
}
expect "the narrowed ranges: the window's own, seen twice" narrowed_are_the_windows
ranges_alike() {
  look || return 1
  local stat
  for stat in hp mp pa ma; do
    [[ -n $(text_of "sightings[2]/txt_${stat}range") &&
      $(text_of "sightings[2]/txt_${stat}range") == "$(text_of "sightings[1]/txt_${stat}range")" ]] || return 1
  done
}
expect "sighting 2's ranges, the window's" ranges_alike

echo "-- a bad text in a sighting's box: its message, and the box to fix selected"
box_spoken=$(filled "$(item "${levels_words[sighting boxes]}" 1)" n 2)
key shift+Tab shift+Tab shift+Tab
expect "focus in sighting 2's HP" has_focus 'sightings[2]/txt_hpval'
key End shift+Home
type_text abc
key alt+c
expect "a message" message_open
expect_eq "the message" "$(message_now)" "Type mismatch $dash $box_spoken: \"abc\" is not a number"
key Return
expect "Return closes the message" message_closed
expect "sighting 2's HP has the focus, its text selected" has_focus_all_selected 'sightings[2]/txt_hpval'
