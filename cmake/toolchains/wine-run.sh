#!/usr/bin/env bash
# Runs one Windows program under wine64 for the win64 tests. Debian 12's wine
# now and then dies before the program has printed a line (at times with
# "Inconsistency detected by ld.so: dl-fini.c"). Every program run here prints
# before it can fail, so a failure with no output at all is wine's, not the
# program's: only that starts it again (at most twice more); any other
# failure stands.
#   wine-run.sh PROGRAM [ARGS...]   (WINEPREFIX and WINEDEBUG from the caller)
set -uo pipefail
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
for attempt in 1 2 3; do
  /usr/lib/wine/wine64 "$@" >"$out" 2>"$err"
  status=$?
  if [[ $status -eq 0 || -s $out ]]; then
    break
  fi
  echo "wine-run: wine ended (status $status) before $1 printed anything (attempt $attempt):" \
    "$(head -c 300 "$err")" >&2
done
cat "$out"
cat "$err" >&2
exit "$status"
