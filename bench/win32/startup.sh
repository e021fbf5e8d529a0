#!/usr/bin/env bash
# Start-up figures of the Windows program under wine: time to the first
# mapped and the first painted window, and memory, beside the cheapest Win32
# window of the same size (the floor), interleaved in one warm wine prefix,
# with the shared start-up tool.
#   startup.sh KELMORA.EXE FLOOR.EXE INSPECT.EXE STARTUP_BENCH [RUNS]
set -euo pipefail
kelmora=$(realpath "$1") floor=$(realpath "$2") inspector=$3 bench=$4 runs=${5:-10}
source "$(dirname "$0")/../../tests/win32/wine_driver.sh" "$kelmora" "$inspector" 96
own_display_and_prefix
# Windows the window system manages, as on a desktop (the probe waits for one).
"$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d Y /f >/dev/null 2>&1
/usr/lib/wine/wineserver -w
# A wine server that stays up between the launches, as on a running desktop.
/usr/lib/wine/wineserver -p
wine_env="WINEPREFIX=$WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml="
"$bench" -F -n "$runs" -w 2 -o "${FIGURES_DIR:-$work/figures}" \
  "floor::$wine_env $wine $floor" "kelmora::$wine_env $wine $kelmora"
cat "${FIGURES_DIR:-$work/figures}/summary.txt"
