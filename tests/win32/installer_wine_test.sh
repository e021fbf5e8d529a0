#!/usr/bin/env bash
# The installer under wine, silently, as an administrator's script would run
# it: for the current user to the default folder, and for all users to a
# folder of one's own (/AllUsers /D=). Each time the files, the Start menu
# shortcut and the Installed apps entry are there, the installed program
# opens its window and closes with status 0, and the uninstaller leaves no
# trace. The installer's own version information is read back from the file.
#   installer_wine_test.sh SETUP.EXE INSPECT.EXE
setup=$(realpath "$1")
source "$(dirname "$0")/wine_driver.sh" "" "$2" 144
source "$(dirname "$0")/../support/scenario.sh"

readonly key='Software\Microsoft\Windows\CurrentVersion\Uninstall\Kelmora'
unix_path() { "$wine" winepath -u "$1" 2>/dev/null | tr -d '\r'; }
windows_env() { "$wine" cmd /c echo "%$1%" 2>/dev/null | tr -d '\r'; }
reg_value() {  # reg_value ROOT NAME
  "$wine" reg query "$1\\$key" /v "$2" 2>/dev/null | tr -d '\r' |
    awk -v n="$2" '$1 == n {$1 = ""; $2 = ""; sub(/^ +/, ""); print}'
}
no_trace() {  # no_trace FOLDER SHORTCUT ROOT
  [[ ! -e $1 && ! -e $2 ]] && ! "$wine" reg query "$3\\$key" >/dev/null 2>&1
}

echo "-- the installer's version information"
info=$(wrestool --extract --raw --type=16 "$setup" | tr -d '\0')
for pair in "ProductName.*Kelmora" "ProductVersion.*1\.00" "FileVersion.*1\.00"; do
  grep -aq "$pair" <<<"$info" || fail "the installer's version information lacks $pair"
done

in_wine_session
expect_resolution

# One install, checked, used and removed: SCOPE ROOT FOLDER SHORTCUT_FOLDER ARGS...
install_and_remove() {
  local scope=$1 root=$2 folder=$3 shortcuts=$4
  shift 4
  echo "-- $scope: installs silently"
  "$wine" "$setup" /S "$@" || fail "$scope: the installer failed"
  local dir shortcut
  dir=$(unix_path "$folder")
  shortcut="$(unix_path "$shortcuts")/Kelmora.lnk"
  for file in kelmora.exe LICENSE.txt README.txt uninstall.exe; do
    [[ -f $dir/$file ]] || fail "$scope: no $file in $dir"
  done
  [[ -f $shortcut ]] || fail "$scope: no Start menu shortcut"
  [[ $(reg_value "$root" DisplayName) == Kelmora ]] || fail "$scope: not in Installed apps"
  [[ $(reg_value "$root" DisplayVersion) == 1.00 ]] || fail "$scope: version $(reg_value "$root" DisplayVersion)"
  [[ $(reg_value "$root" Publisher) == "The Kelmora developers" ]] || fail "$scope: publisher"
  [[ $(reg_value "$root" DisplayIcon) == "$folder\\kelmora.exe,0" ]] || fail "$scope: icon"
  (($(reg_value "$root" EstimatedSize) > 0)) || fail "$scope: no size"

  echo "-- $scope: the installed program starts and closes"
  "$wine" "$dir/kelmora.exe" &
  local pid=$!
  expect "$scope: the window" has_window
  "$wine" "$inspector" close >/dev/null
  wait "$pid" || fail "$scope: the program ended with status $?"

  echo "-- $scope: uninstalls silently, without a trace"
  local uninstall_args=(/S)
  [[ $scope == "all users" ]] && uninstall_args+=(/AllUsers)
  "$wine" "$dir/uninstall.exe" "${uninstall_args[@]}"
  # The uninstaller runs on from a copy of itself, so wait for its work, as
  # long as a loaded machine may need.
  wait_within 180 no_trace "$dir" "$shortcut" "$root" ||
    fail "$scope: the uninstaller left a trace"
}

install_and_remove "the current user" HKCU "$(windows_env LOCALAPPDATA)\\Programs\\Kelmora" \
  "$(windows_env APPDATA)\\Microsoft\\Windows\\Start Menu\\Programs"
install_and_remove "all users" HKLM 'C:\Tools\Kelmora' \
  "$(windows_env ProgramData)\\Microsoft\\Windows\\Start Menu\\Programs" /AllUsers '/D=C:\Tools\Kelmora'
echo "PASS (installer)"
