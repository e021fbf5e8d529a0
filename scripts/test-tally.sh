#!/usr/bin/env bash
# Tallies one test run from its log (CTest's or node's test runner's): prints
# "tally: NAME P passed, S skipped" and, in CI (CI=true), fails when any test
# was skipped: a suite that passed by checking nothing has not passed.
#   test-tally.sh NAME LOG
set -euo pipefail
name=$1 log=$2

if grep -q '^# pass ' "$log"; then
  # node --test: its closing counts.
  passed=$(awk '/^# pass / {n = $3} END {print n + 0}' "$log")
  skipped=$(awk '/^# skipped / {n = $3} END {print n + 0}' "$log")
else
  # CTest: a skipped test is counted among the passed in its summary line.
  total=$(awk '/tests passed, .* tests failed out of/ {n = $NF} END {print n + 0}' "$log")
  skipped=$(grep -cE '\*\*\*Skipped|\*\*\*Not Run|Not Run \(Disabled\)' "$log" || true)
  passed=$((total - skipped))
fi
echo "tally: $name $passed passed, $skipped skipped"
# Checks an engine's driver cannot make are named, with the reason, never skipped.
if grep -q 'not possible in ' "$log"; then
  echo "tally: $name checks not possible in an engine, each with its reason:"
  grep -o 'not possible in .*' "$log" | sort | uniq -c | sed 's/^/  /'
fi
if [[ ${CI:-} == true && $skipped -gt 0 ]]; then
  echo "test-tally: $name skipped $skipped test(s); CI counts a skip as a failure" >&2
  exit 1
fi
