# The keyboard's way through the window: the focus starts in the first stop,
# Tab walks the 22 stops in the design's order, then the sections' toggles
# (their pane closed, nothing of it in the way), and wraps; Shift+Tab goes back.
echo "-- the first focus, the 22 stops in order, the sections' toggles, round again, Shift+Tab back"
expect_eq "number of focus stops" "${#stops[@]}" 22
expect "the first focus in ${stops[0]}" has_focus "${stops[0]}"
for n in "${stops[@]:1}" btn_levels btn_character "${stops[0]}"; do
  key Tab
  expect "Tab to $n" has_focus "$n"
done
key shift+Tab
expect "Shift+Tab back to the character's toggle" has_focus btn_character
key shift+Tab
expect "Shift+Tab back to the Levels toggle" has_focus btn_levels
key shift+Tab
expect "Shift+Tab back to ${stops[21]}" has_focus "${stops[21]}"
