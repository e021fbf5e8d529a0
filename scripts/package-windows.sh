#!/usr/bin/env bash
# Packs kelmora.exe for Windows into OUT_DIR: the program itself, a zip of it
# with the license and a short readme, and the installer (NSIS). Every file
# going in is dated alike (the last commit's time, or SOURCE_DATE_EPOCH), so
# the same sources give the same bytes.
#   scripts/package-windows.sh KELMORA_EXE OUT_DIR
set -euo pipefail
exe=$1
out=$(mkdir -p "$2" && cd "$2" && pwd)
root=$(cd "$(dirname "$0")/.." && pwd)
version=$(sed -n 's/^project(kelmora VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
epoch=${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct 2>/dev/null || echo 1767225600)}

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
cp "$exe" "$stage/kelmora.exe"
# Text files with Windows line ends, for Notepad.
sed 's/$/\r/' "$root/LICENSE" >"$stage/LICENSE.txt"
sed 's/$/\r/' "$root/packaging/windows/README.txt" >"$stage/README.txt"
cp "$root/packaging/icons/kelmora.ico" "$stage/kelmora.ico"
chmod 644 "$stage"/*
touch -d "@$epoch" "$stage"/*

cp "$stage/kelmora.exe" "$out/kelmora.exe"
zip="$out/kelmora-$version-win64.zip"
rm -f "$zip"
# No extra fields (owners, access times): the entries' dates and contents alone.
(cd "$stage" && TZ=UTC zip -q -X -D "$zip" kelmora.exe LICENSE.txt README.txt)
makensis -V2 -NOCD -DVERSION="$version" -DSTAGE="$stage" \
  -DOUTFILE="$out/kelmora-$version-setup.exe" "$root/packaging/windows/installer.nsi"
echo "windows: $out/kelmora.exe, kelmora-$version-win64.zip, kelmora-$version-setup.exe"
