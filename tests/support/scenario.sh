# What every desktop scenario script (tests/window/scenarios) reads and does,
# whichever program and driver runs it: the tests' own tables, the last look
# at the window in the shared record format (inspection.h), waiting until the
# window shows a state, and typing into a box as a person does.
#
# A driver (tests/qt/x11_driver.sh, tests/win32/wine_driver.sh) brings:
#   dpi                     the window's resolution
#   look                    one look into $work/look; fails while there is no window
#   look_heard              the same, every control's name, kind and states as a screen reader hears them
#   key KEY...              real key presses (xdotool names)
#   type_text TEXT          real typing
#   click_control NAME      a real click in the middle of a control
#   set_clipboard TEXT, clipboard
#   close_program           as a window manager's close button; fails unless status 0
#   put_units NAME HEX...   a box's text as UTF-16 code units (what no keyboard types);
#                           a driver that cannot says why in `cannot_put_units`
# and sources x_session.sh first (fail, wait_until, golden_rows, decoded).

# --- The tests' own tables ---------------------------------------------------
declare -A kind left top width height focus limit caption default spoken
controls=() inputs=() results=() stops=()
while IFS=$'\t' read -r n k l t w h f lim _ _ c; do
  if [[ $k == window ]]; then
    window_caption=$c window_width=$w window_height=$h
    continue
  fi
  controls+=("$n")
  kind[$n]=$k left[$n]=$l top[$n]=$t width[$n]=$w height[$n]=$h focus[$n]=$f limit[$n]=$lim
  caption[$n]=$c
done < <(golden_rows design.tsv)
while IFS=$'\t' read -r n _ role words text _; do
  spoken[$n]=$words
  if [[ $role == minimum || $role == maximum ]]; then results+=("$n"); else
    inputs+=("$n") default[$n]=$text
  fi
done < <(golden_rows fields.tsv)
mapfile -t stops < <(for n in "${controls[@]}"; do
  ((focus[$n] > 0)) && echo "${focus[$n]} $n"
done | sort -n | awk '{print $2}')
default_results=$(golden_rows results.tsv | cut -f2 | tr '\n' ' ')
readonly default_results=${default_results% }
# The Levels section's words and names; what the defaults show at other levels.
declare -A levels_words example
while IFS=$'\t' read -r k v; do levels_words[$k]=$v; done < <(golden_rows levels.tsv)
while IFS=$'\t' read -r l hp mp pa ma; do example[$l]="$hp|$mp|$pa|$ma"; done \
  < <(golden_rows levels_examples.tsv)
# The character's section's words.
declare -A character_words
while IFS=$'\t' read -r k v; do character_words[$k]=$v; done < <(golden_rows character.tsv)
# filled PATTERN KEY VALUE...: a pattern of levels.tsv filled in.
filled() {
  local text=$1
  shift
  while (($#)); do text=${text//\{$1\}/$2}; shift 2; done
  printf '%s' "$text"
}
# item LIST N: the Nth item (from 0) of a "|" list.
item() { local -a items; IFS='|' read -r -a items <<<"$1"; printf '%s' "${items[$2]}"; }
readonly dash=$'\xe2\x80\x94' ellipsis=$'\xe2\x80\xa6' replacement=$'\xef\xbf\xbd'

# twips TWIPS: pixels at the window's resolution, rounded as MulDiv rounds.
twips() { echo $((($1 * dpi + 720) / 1440)); }

# --- Reading the last look ---------------------------------------------------
# control_field NAME N: the Nth field of the control's line (1 = "control").
control_field() { awk -F '\t' -v n="$1" -v f="$2" '$1 == "control" && $2 == n {print $f}' "$work/look"; }
text_of() { decoded "$(control_field "$1" 13)"; }
enabled_of() { control_field "$1" 11; }
spoken_of() { decoded "$(control_field "$1" 12)"; }
# cell NAME ROW COLUMN: a table's cell, row 0 its headers.
cell() { decoded "$(awk -F '\t' -v n="$1" -v r="$2" -v c="$3" '$1 == "cell" && $2 == n && $3 == r && $4 == c {print $5}' "$work/look")"; }
rows_of() { awk -F '\t' -v n="$1" '$1 == "cell" && $2 == n && $3 > 0 {print $3}' "$work/look" | sort -un | wc -l; }
focused() { awk -F '\t' '$1 == "focus" {print $2}' "$work/look"; }
selection() { awk -F '\t' '$1 == "focus" {print $3 " " $4}' "$work/look"; }
message_now() { decoded "$(awk -F '\t' '$1 == "message" {print $2}' "$work/look")"; }
results_now() {
  local r out=()
  for r in "${results[@]}"; do out+=("$(text_of "$r")"); done
  echo "${out[*]}"
}
seen() { tr '\t' ' ' <"$work/look" | tr '\n' '|'; }

# --- Predicates on a new look -------------------------------------------------
has_window() { look; }
has_text() { look && [[ $(text_of "$1") == "$2" ]]; }
has_focus() { look && [[ $(focused) == "$1" ]]; }
# The box has the focus and all of its text selected.
has_focus_all_selected() {
  look && [[ $(focused) == "$1" && $(selection) == "0 $(text_of "$1" | wc -m | awk '{print $1}')" ]]
}
has_results() { look && [[ $(results_now) == "$1" ]]; }
message_open() { look && grep -q '^message' "$work/look"; }
message_closed() { look && ! grep -q '^message' "$work/look"; }
message_has_keyboard() { look && grep -q '^message' "$work/look" && [[ $(focused) == message ]]; }

# expect WHAT PREDICATE ARGS...: until the predicate holds, or fail saying what was seen.
expect() {
  local what=$1
  shift
  wait_until "$@" || fail "$what (last seen: $(seen))"
}
expect_eq() { [[ $2 == "$3" ]] || fail "$1: expected '$3', got '$2'"; }

# The middle of a control in the client area, "X Y": a control of the design
# where the design put it, any other where a new look finds it.
control_middle() {
  if [[ -n ${left[$1]:-} ]]; then
    echo "$(($(twips "${left[$1]}") + $(twips "${width[$1]}") / 2)) $(($(twips "${top[$1]}") + $(twips "${height[$1]}") / 2))"
  else
    look || return 1
    awk -F '\t' -v n="$1" '$1 == "control" && $2 == n {print $4 + int($6 / 2), $5 + int($7 / 2)}' "$work/look"
  fi
}

# --- Acting as a person --------------------------------------------------------
# Replaces a box's text by typing; the box then holds KEPT (by default TEXT:
# what its length limit lets through).
set_box() {
  local box=$1 text=$2 kept=${3-$2}
  click_control "$box"
  expect "focus in $box after a click" has_focus "$box"
  key End shift+Home BackSpace
  expect "$box emptied" has_text "$box" ""
  [[ -z $text ]] || type_text "$text"
  expect "$box holds '$kept'" has_text "$box" "$kept"
}

# Tabs until NAME has the focus (at most once round the window).
tab_to() {
  local i
  for ((i = 0; i < 80; i++)); do
    has_focus "$1" && return 0
    key Tab
  done
  fail "Tab never reached $1 (last seen: $(seen))"
}
