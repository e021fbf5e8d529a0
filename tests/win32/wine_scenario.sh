#!/usr/bin/env bash
# Runs one desktop scenario (tests/window/scenarios) on the Windows program
# through the wine driver, at one resolution: the program started fresh,
# closed afterwards.
#   wine_scenario.sh SCENARIO KELMORA.EXE INSPECT.EXE DPI
scenario=$1
shift
source "$(dirname "$0")/wine_driver.sh"
source "$(dirname "$0")/../support/scenario.sh"
in_wine_session
expect_resolution
start_program
source "$scenario"
if program_runs; then close_program; fi
echo "PASS ($(basename "$scenario" .sh), Win32, $dpi dpi)"
