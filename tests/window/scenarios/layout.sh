# The window as designed, at the window's resolution: its caption and client
# area's width, and every control with its kind, place, size, focus stop and
# length limit; the inputs hold their defaults, the results nothing; below
# the design, the Levels section's toggle.
echo "-- the caption, the client area and every control as designed ($dpi dpi)"
expect "the window" has_window
IFS=$'\t' read -r _ title _ _ client_width client_height window_dpi < <(grep '^window' "$work/look")
expect_eq "the caption" "$(decoded "$title")" "$window_caption"
expect_eq "the resolution" "$window_dpi" "$dpi"
expect_eq "the client area's width" "$client_width" "$(twips "$window_width")"
# Below the design's client area, the Levels section's strip with its toggle.
((client_height > $(twips "$window_height"))) || fail "no room below the design: $client_height"
toggle_top=$(control_field btn_levels 5)
((toggle_top >= $(twips "$window_height"))) || fail "the section's toggle at $toggle_top, inside the design"
for n in "${controls[@]}"; do
  line=$(grep -P "^control\t$n\t" "$work/look") || fail "$n is missing (seen: $(seen))"
  IFS=$'\t' read -r _ _ k l t w h lim editable focusable enabled _ text <<<"$line"
  expect_eq "$n kind" "$k" "${kind[$n]}"
  expect_eq "$n place and size" "$l $t $w $h" \
    "$(twips "${left[$n]}") $(twips "${top[$n]}") $(twips "${width[$n]}") $(twips "${height[$n]}")"
  expect_eq "$n focus stop" "$focusable" "$((focus[$n] > 0 ? 1 : 0))"
  expect_eq "$n enabled" "$enabled" 1
  text=$(decoded "${text:-}")
  case ${kind[$n]} in
    input)
      expect_eq "$n text" "$text" "${default[$n]}"
      expect_eq "$n editable" "$editable" 1
      if [[ $lim != - ]]; then
        if ((limit[$n] > 0)); then expect_eq "$n limit" "$lim" "${limit[$n]}"; else
          ((lim > 3)) || fail "$n takes only $lim characters"
        fi
      fi
      ;;
    result)
      expect_eq "$n text" "$text" ""
      expect_eq "$n editable" "$editable" 0
      ;;
    *)
      # A screen reader leaves out the access key's marker; the window's own text keeps it.
      if [[ ${caption[$n]} == '*' ]]; then
        [[ $text == "Kelmora 1.00 "* ]] || fail "$n shows '$text', not the credits"
      else
        expect_eq "$n caption" "${text//&/}" "${caption[$n]//&/}"
      fi
      ;;
  esac
done
