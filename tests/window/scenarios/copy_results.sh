# A result is there to be copied: selected and copied, it reaches the
# system's clipboard whole.
echo "-- a result box copies what it shows"
key alt+c
expect "the default results" has_results "$default_results"
set_clipboard 999
click_control txt_mplo
expect "focus in txt_mplo" has_focus txt_mplo
key ctrl+a ctrl+c
mp_minimum=$(cut -d ' ' -f 3 <<<"$default_results")
clipboard_holds() { [[ $(clipboard) == "$1" ]]; }
expect "the clipboard holds txt_mplo" clipboard_holds "$mp_minimum"
