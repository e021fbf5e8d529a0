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
# A page test's check that an engine cannot make says so ("not made in ENGINE:
# CHECK — REASON"), listed in web/tests/not_made.tsv; a test that could make
# none is skipped with those words. Any other skip, and any such line the
# table does not list, fails in CI: no suite passes by checking nothing.
allowed=0
if grep -q 'not made in ' "$log"; then
  echo "tally: $name checks not made in an engine, each with its reason:"
  grep -o 'not made in .*' "$log" | sed 's/ # SKIP.*//' | sort | uniq -c | sed 's/^/  /'
  table=$(dirname "$0")/../web/tests/not_made.tsv
  while IFS= read -r line; do
    engine=${line#not made in }
    engine=${engine%%: *}
    rest=${line#*: }
    check=${rest% — *}
    reason=${rest##* — }
    if ! grep -qxF "$engine"$'\t'"$check"$'\t'"$reason" "$table"; then
      echo "test-tally: $name: \"$line\" is not listed in web/tests/not_made.tsv" >&2
      [[ ${CI:-} == true ]] && exit 1
    fi
  done < <(grep -o 'not made in [^#]*' "$log" | sed 's/[[:space:]]*$//' | sort -u)
  allowed=$(grep -cE '# SKIP not made in ' "$log" || true)
fi
if [[ ${CI:-} == true && $skipped -gt $allowed ]]; then
  echo "test-tally: $name skipped $((skipped - allowed)) test(s) without a listed reason; CI counts such a skip as a failure" >&2
  exit 1
fi
