#!/usr/bin/env bash
# The Windows program under wine on an X server of its own, at one
# resolution, driven with real keys and clicks and read back as a person sees
# it: the client size and every control's class, rectangle, text, limit and
# read-only state against the tests' own design table; the first focus, the
# Tab walk, a fourth character refused, typing refused in a result, Alt+C,
# Enter in a box; every kind of error with its message and where the keyboard
# goes; the window's big and small icons; closing with status 0.
#   window_wine_test.sh KELMORA.EXE INSPECT.EXE DPI
kelmora=$1 inspector=$2 dpi=$3
source "$(dirname "$0")/wine_session.sh"

# The design, by control index (its row among the controls).
declare -a name kind left top width height focus limit caption
declare -A index default spoken
i=0
while IFS=$'\t' read -r n k l t w h f lim _ _ c; do
  [[ $k == window ]] && { window_width=$w window_height=$h window_caption=$c; continue; }
  name[i]=$n kind[i]=$k left[i]=$l top[i]=$t width[i]=$w height[i]=$h focus[i]=$f
  limit[i]=$lim caption[i]=$c index[$n]=$i
  i=$((i + 1))
done < <(golden_rows design.tsv)
inputs=() results=()
while IFS=$'\t' read -r n _ role words text _; do
  spoken[$n]=$words
  if [[ $role == minimum || $role == maximum ]]; then results+=("$n"); else
    inputs+=("$n") default[$n]=$text
  fi
done < <(golden_rows fields.tsv)
readonly default_results="621423 622700 134912 138538 97790 102234 97344 98663"

# Reading the last look.
field() { awk -F '\t' -v i="$1" -v f="$2" '$1 == "control" && $2 == i {print $f}' "$work/look"; }
text_of() { decoded "$(field "${index[$1]}" 11)"; }
results_now() {
  local r out=()
  for r in "${results[@]}"; do out+=("$(text_of "$r")"); done
  echo "${out[*]}"
}
focused() { awk -F '\t' '$1 == "focus" {print $2}' "$work/look"; }
message_now() { decoded "$(awk -F '\t' '$1 == "message" {print $2}' "$work/look")"; }

has_text() { look && [[ $(text_of "$1") == "$2" ]]; }
has_focus() { look && [[ $(focused) == "${index[$1]}" ]]; }
has_focus_all_selected() {
  look && [[ $(focused) == "${index[$1]}" ]] &&
    [[ $(awk -F '\t' '$1 == "focus" {print $3 " " $4}' "$work/look") == "0 $(text_of "$1" | wc -m | awk '{print $1}')" ]]
}
has_results() { look && [[ $(results_now) == "$1" ]]; }
message_open() { look && grep -q '^message' "$work/look"; }
message_closed() { look && ! grep -q '^message' "$work/look"; }

expect() {  # expect WHAT PREDICATE ARGS...
  local what=$1
  shift
  wait_until "$@" || fail "$what (last seen: $(tr '\t' ' ' <"$work/look" | tr '\n' '|'))"
}

key() { xdotool key --delay 80 "$@"; }
click_on() {  # the middle of a control
  local i=${index[$1]} ox oy
  read -r ox oy < <(awk -F '\t' '$1 == "window" {print $5, $6}' "$work/look")
  xdotool mousemove $((ox + $(twips "${left[i]}") + $(twips "${width[i]}") / 2)) \
    $((oy + $(twips "${top[i]}") + $(twips "${height[i]}") / 2)) click 1
}
# Replaces a box's text by typing, as a person does; the box then holds `kept`.
set_box() {
  local box=$1 text=$2 kept=${3:-$2}
  click_on "$box"
  expect "focus in $box after a click" has_focus "$box"
  key End shift+Home BackSpace
  expect "$box emptied" has_text "$box" ""
  [[ -z $text ]] || xdotool type --delay 60 "$text"
  expect "$box holds '$kept'" has_text "$box" "$kept"
}

start_display
make_prefix
"$wine" "$kelmora" &
kelmora_pid=$!
pids+=("$kelmora_pid")
expect "the window appears" look
win=$(xdotool search --sync --name "^${window_caption//./\\.}\$" | head -1)
xdotool windowfocus --sync "$win"

echo "-- $dpi dpi: the client area and every control as designed"
read -r _ cw ch wdpi _ _ title < <(grep '^window' "$work/look")
# The window's big and small icons at its resolution, as wine hands them to
# the X server for a taskbar (another process cannot ask for them under wine).
icons=$(xprop -id "$win" _NET_WM_ICON | grep -oE 'Icon \([0-9]+ x [0-9]+\)' | sort -u | tr '\n' ' ')
big=$((32 * dpi / 96)) small=$((16 * dpi / 96))
[[ $icons == *"Icon ($big x $big)"* && $icons == *"Icon ($small x $small)"* ]] ||
  fail "the window's icons: $icons"
[[ $wdpi == "$dpi" ]] || fail "the window is at $wdpi dpi"
[[ "$cw $ch" == "$(twips "$window_width") $(twips "$window_height")" ]] ||
  fail "client area $cw x $ch"
[[ $(decoded "$title") == "$window_caption" ]] || fail "title '$title'"
declare -A class_of=([group]=Button [label]=Static [input]=Edit [result]=Edit [button]=Button)
for i in "${!name[@]}"; do
  n=${name[i]}
  read -r _ _ class l t w h lim ro tab text < <(grep -P "^control\t$i\t" "$work/look") ||
    fail "$n is missing"
  [[ $class == "${class_of[${kind[i]}]}" ]] || fail "$n is a $class"
  got="$l $t $w $h"
  want="$(twips "${left[i]}") $(twips "${top[i]}") $(twips "${width[i]}") $(twips "${height[i]}")"
  [[ $got == "$want" ]] || fail "$n at $got, designed $want"
  [[ $tab == $((focus[i] > 0 ? 1 : 0)) ]] || fail "$n tab stop $tab"
  text=$(decoded "${text:-}")
  case ${kind[i]} in
    input)
      [[ $ro == 0 && $text == "${default[$n]}" ]] || fail "$n: '$text', read-only $ro"
      if ((limit[i] > 0)); then [[ $lim == "${limit[i]}" ]]; else ((lim > 3)); fi ||
        fail "$n takes $lim characters"
      ;;
    result) [[ $ro == 1 && -z $text ]] || fail "$n: '$text', read-only $ro" ;;
    *)
      if [[ ${caption[i]} == '*' ]]; then [[ $text == "Kelmora 1.00 "* ]]; else
        [[ $text == "${caption[i]}" ]]
      fi || fail "$n shows '$text'"
      ;;
  esac
done

echo "-- the focus starts in txt_hpval; Tab walks the 22 stops and wraps; Shift+Tab goes back"
expect "first focus" has_focus txt_hpval
mapfile -t stops < <(for i in "${!name[@]}"; do
  ((focus[i] > 0)) && echo "${focus[i]} ${name[i]}"
done | sort -n | awk '{print $2}')
((${#stops[@]} == 22)) || fail "${#stops[@]} stops"
for n in "${stops[@]:1}" txt_hpval; do
  key Tab
  expect "Tab to $n" has_focus "$n"
done
key shift+Tab
expect "Shift+Tab to btn_calc" has_focus btn_calc

echo "-- a 3-character box refuses a fourth; txt_maval takes more; results refuse typing"
set_box txt_hpval 4871 487
set_box txt_maval 12345
set_box txt_maval 74
click_on txt_hplo
expect "focus in txt_hplo" has_focus txt_hplo
key 9 BackSpace Delete
look
[[ $(text_of txt_hplo) == "" ]] || fail "txt_hplo took typing"

echo "-- Alt+C calculates from anywhere and leaves the focus; Enter in a box does not"
click_on txt_level
expect "focus in txt_level" has_focus txt_level
key alt+c
expect "the default results" has_results "$default_results"
expect "the focus stays in txt_level" has_focus txt_level
set_box txt_hpval 488
key Return
sleep 0.5
look
[[ $(results_now) == "$default_results" ]] || fail "Enter in a box calculated"
set_box txt_hpval 487

echo "-- every kind of error: its message, the results kept, the box to fix selected"
dash=$'\xe2\x80\x94' ellipsis=$'\xe2\x80\xa6'  # in UTF-8 whatever the locale
errors=(
  "txt_hpc|x|txt_hpc|Type mismatch $dash ${spoken[txt_hpc]}: \"x\" is not a number|Return"
  "txt_maval|40000|txt_maval|Overflow $dash ${spoken[txt_maval]}: \"40000\" is outside -32768${ellipsis}32767|Escape"
  "txt_mpm|0|txt_mpm|Division by zero $dash ${spoken[txt_mplo]}: the multiplier is 0 %|Return"
  "txt_pam txt_paval|0|txt_pam|Invalid operation $dash ${spoken[txt_palo]}: stat value 0 over a multiplier of 0 % has no defined result|Escape"
)
for row in "${errors[@]}"; do
  IFS='|' read -r boxes text fix message closer <<<"$row"
  for box in $boxes; do set_box "$box" "$text"; done
  key alt+c
  expect "a message for $boxes" message_open
  [[ $(message_now) == "$message" ]] || fail "message '$(message_now)', not '$message'"
  key "$closer"
  expect "$closer closes the message" message_closed
  expect "$fix has the focus, its text selected" has_focus_all_selected "$fix"
  [[ $(results_now) == "$default_results" ]] || fail "an error changed the results"
  for box in $boxes; do set_box "$box" "${default[$box]}"; done
done

echo "-- closing the window ends the program with status 0"
"$wine" "$inspector" close >/dev/null
status=0
wait "$kelmora_pid" || status=$?
[[ $status == 0 ]] || fail "exit status $status"
echo "PASS ($dpi dpi)"
