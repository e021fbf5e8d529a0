#!/usr/bin/env bash
# Runs one desktop scenario (tests/window/scenarios) on the Qt program
# through the X11 driver: a display of its own, the program started fresh,
# closed afterwards.
#   x11_scenario.sh SCENARIO KELMORA INSPECT CLOSE_WINDOW [openbox]
scenario=$1
shift
source "$(dirname "$0")/x11_driver.sh"
source "$(dirname "$0")/../support/scenario.sh"
start_display
start_program
source "$scenario"
if program_runs; then close_program; fi
echo "PASS ($(basename "$scenario" .sh), Qt, $wm)"
