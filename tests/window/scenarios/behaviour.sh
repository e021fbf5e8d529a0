# A behavioural table (tests/behaviour, named by KELMORA_BEHAVIOUR_TABLE) on
# a desktop program: each scenario on the program started afresh with
# nothing kept, each step as a person does it (real keys, a screen reader's
# actions), each expectation waited for and read back as a screen reader
# hears the window. The steps are the table's header's.
table=${KELMORA_BEHAVIOUR_TABLE:?the table to run}
[[ -f $table ]] || fail "no behavioural table $table"

# --- What a look shows ---------------------------------------------------------
says() { look && awk -F '\t' '$1 == "control" && $3 == "label" {print $13}' "$work/look" | while read -r t; do decoded "$t"; echo; done | grep -qxF -- "$1"; }
says_no() { look && ! { awk -F '\t' '$1 == "control" && $3 == "label" {print $13}' "$work/look" | while read -r t; do decoded "$t"; echo; done | grep -qF -- "$1"; }; }
message_is() { look && grep -q '^message' "$work/look" && [[ $(message_now) == "$1" ]]; }
row_of() {
  local r
  for ((r = 1; r <= $(rows_of tbl_levels); r++)); do
    if [[ $(cell tbl_levels "$r" 0) == "$1" ]]; then echo "$r"; return; fi
  done
}
row_is() {
  look || return 1
  local r
  r=$(row_of "$1")
  [[ -n $r && "$(cell tbl_levels "$r" 1)|$(cell tbl_levels "$r" 2)|$(cell tbl_levels "$r" 3)|$(cell tbl_levels "$r" 4)" == "$2" ]]
}
no_row() { look && [[ -z $(row_of "$1") ]]; }
rows_are() { look && [[ $(rows_of tbl_levels) == "$1" ]]; }
heard_as() { look_heard && [[ $(spoken_of "$1") == "$2" ]]; }
enabled_is() { look && [[ $(enabled_of "$1") == $([[ $2 == yes ]] && echo 1 || echo 0) ]]; }
shown_is() {
  look || return 1
  if [[ $2 == yes ]]; then [[ -n $(control_field "$1" 2) ]]; else [[ -z $(control_field "$1" 2) ]]; fi
}
copied_is() { local text; text=$(clipboard); [[ ${text#*#} == "$1" ]]; }
defaults=$(for n in "${inputs[@]}"; do printf '%s=%s&' "${n#txt_}" "${default[$n]}"; done)
defaults=${defaults%&}

# --- Acting as a person --------------------------------------------------------
declare -A open_sections
type_into() {
  local box=$1 text=$2
  wait_until focus_control "$box" || fail "no box $box to type in (last seen: $(seen))"
  expect "focus in $box" has_focus "$box"
  key End shift+Home BackSpace
  [[ -z $text ]] || type_text "$text"
  expect "$box holds '$text'" has_text "$box" "$text"
}
# A button pressed from the keyboard: the keyboard moved to it, then Space.
press() {
  wait_until focus_control "$1" || fail "no button $1 to press (last seen: $(seen))"
  expect "focus on $1" has_focus "$1"
  key space
}

run_step() {
  local verb=$1
  shift
  case $verb in
    open)
      if [[ -z ${open_sections[$1]:-} ]]; then
        press "$([[ $1 == levels ]] && echo btn_levels || echo btn_character)"
        open_sections[$1]=1
      fi ;;
    type) type_into "$1" "${2-}" ;;
    press) press "$1" ;;
    enter)
      wait_until focus_control "$1" || fail "no box $1 (last seen: $(seen))"
      expect "focus in $1" has_focus "$1"
      key Return ;;
    calculate) key alt+c ;;
    add-levels)
      wait_until focus_control txt_newlevel || fail "no box for a level"
      expect "focus in the box for a level" has_focus txt_newlevel
      local level
      for ((level = $1; level <= $2; level++)); do
        key End shift+Home BackSpace
        type_text "$level"
        key Return
        expect "level $level added" has_text txt_newlevel ""
      done ;;
    close)
      expect "a message to close" message_open
      key Return ;;
    answer)
      expect "a question to answer" message_open
      answer "$1" || fail "no question to answer $1" ;;
    link)
      local fragment=${1//\{defaults\}/$defaults}
      type_into txt_link "https://example.test/elsewhere/#$fragment"
      key Return ;;
    text) expect "$1 holds '${2-}'" has_text "$1" "${2-}" ;;
    focus) expect "focus on $1" has_focus "$1" ;;
    selected) expect "$1 focused, its text selected" has_focus_all_selected "$1" ;;
    message) expect "the message '$1'" message_is "$1" ;;
    no-message) expect "no message" message_closed ;;
    says) expect "a line saying '$1'" says "$1" ;;
    says-no) expect "no line saying '$1'" says_no "$1" ;;
    row) expect "the row $1: $2" row_is "$1" "$2" ;;
    no-row) expect "no row $1" no_row "$1" ;;
    rows) expect "$1 rows" rows_are "$1" ;;
    heard) expect "$1 heard as '$2'" heard_as "$1" "$2" ;;
    enabled) expect "$1 enabled: $2" enabled_is "$1" "$2" ;;
    shown) expect "$1 shown: $2" shown_is "$1" "$2" ;;
    copied) expect "the link copied" copied_is "$1" ;;
    *) fail "no step $verb" ;;
  esac
}

first=1
line_number=0
base_context=$fail_context
while IFS= read -r line || [[ -n $line ]]; do
  line_number=$((line_number + 1))
  [[ -z $line || $line == '#'* ]] && continue
  IFS=$'\t' read -r -a words <<<"$line"
  [[ $line == *$'\t' ]] && words+=("")
  if [[ ${words[0]} == scenario ]]; then
    if ((!first)); then
      close_program
      forget_kept
      start_program
    fi
    first=0
    open_sections=()
    echo "-- ${words[1]}"
    continue
  fi
  fail_context="$(basename "$table"):$line_number ${words[0]}, $base_context"
  run_step "${words[@]}"
done <"$table"
