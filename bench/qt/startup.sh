#!/usr/bin/env bash
# Start-up figures of the Qt program: time to the first mapped and the first
# painted window, and memory, beside the Qt floor (a Qt 6 Widgets window of
# the calculator's shape with no logic), interleaved, with the shared
# start-up tool.
#   startup.sh KELMORA STARTUP_BENCH [RUNS]
set -euo pipefail
kelmora=$(realpath "$1") bench=$(realpath "$2") runs=${3:-15}
tools=$(dirname "$bench")
floor_build=$(dirname "$kelmora")/../qtfloor
cmake -S "$tools/qtfloor" -B "$floor_build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$floor_build" >/dev/null
out=${FIGURES_DIR:-$(mktemp -d)}
"$bench" -n "$runs" -w 2 -o "$out" "floor::$floor_build/qtfloor" "kelmora::$kelmora"
cat "$out/summary.txt"
