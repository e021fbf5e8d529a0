#!/usr/bin/env bash
# The same sources give the same bytes: kelmora.exe built again in a build
# tree of its own, and packed again, matches what make windows made.
#   reproducible_test.sh SOURCE_DIR PACKAGES_DIR
set -euo pipefail
source_dir=$1 packages=$2
again=$(mktemp -d)
trap 'rm -rf "$again"' EXIT
cmake -S "$source_dir" -B "$again/build" --preset windows >/dev/null
cmake --build "$again/build" --target kelmora >/dev/null
"$source_dir/scripts/package-windows.sh" "$again/build/win32/kelmora.exe" "$again/out" >/dev/null
version=$(sed -n 's/^project(kelmora VERSION \([0-9.]*\).*/\1/p' "$source_dir/CMakeLists.txt")
for file in kelmora.exe "kelmora-$version-win64.zip" "kelmora-$version-setup.exe"; do
  cmp "$packages/$file" "$again/out/$file" || {
    echo "FAIL: $file differs on a second build" >&2
    exit 1
  }
done
echo "PASS: the same bytes again"
