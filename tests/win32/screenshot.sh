#!/usr/bin/env bash
# The README's pictures of the Windows program: its window under wine at 100 %
# and 150 % scaling (96 and 144 dpi), as PNG files in OUT_DIR. Needs xwd
# (x11-apps) and ImageMagick besides what the wine tests need.
#   screenshot.sh KELMORA.EXE INSPECT.EXE OUT_DIR
kelmora=$1 inspector=$2 out=$3
shot() {  # shot FILE: the window as it is now
  eval "$(xdotool getwindowgeometry --shell "$WIN")"
  sleep 1  # the last paint
  xwd -root -silent | convert xwd:- -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$1"
  echo "screenshot: $1 (${WIDTH} x ${HEIGHT})"
}
for dpi in ${DPIS:-96 144}; do
  (
    source "$(dirname "$0")/wine_driver.sh" "$kelmora" "$inspector" "$dpi"
    source "$(dirname "$0")/../support/scenario.sh"
    own_display_and_prefix
    expect_resolution
    start_program
    key alt+c
    expect "the results" has_results "$default_results"
    shot "$out/kelmora-windows-$((dpi * 100 / 96)).png"
    if ((dpi == 96)); then
      # The worked example, HP 41 at level 1, seen again at level 99.
      set_box txt_hpval 41
      set_box txt_level 1
      click_control btn_levels
      tab_to txt_newlevel
      type_text 45
      key Return
      tab_to btn_addsighting
      key Return
      expect "sighting 2's level" has_focus 'sightings[2]/txt_level'
      for text in 99 487 37 22 74; do type_text "$text"; key Tab; done
      key alt+c
      expect "the narrowing" eval '[[ $(look; text_of txt_narrowedhp) == 621990* ]]'
      tab_to txt_narrowedma  # the pane shows the narrowed ranges
      shot "$out/kelmora-levels-windows.png"
    fi
    close_program
  )
done
