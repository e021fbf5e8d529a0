#!/usr/bin/env bash
# Runs each libFuzzer target for a bounded time from its seed corpus, all at
# once (the bound is time, whatever the cores), each one's report kept apart
# and shown in turn.
#   scripts/run-fuzzers.sh BUILD_DIR [SECONDS_EACH]
set -euo pipefail
build_dir=${1:?usage: run-fuzzers.sh BUILD_DIR [SECONDS_EACH]}
seconds=${2:-30}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

targets=(parse_fuzzer statpoint_fuzzer command_fuzzer)
run() {
  local target=$1 corpus=$work/$1.corpus
  mkdir -p "$corpus"
  cp "$source_dir/fuzz/corpus/$target"/* "$corpus"/ 2>/dev/null || true
  local status=0
  "$build_dir/fuzz/$target" -max_total_time="$seconds" -max_len=4096 -print_final_stats=1 \
    "$corpus" >"$work/$target.log" 2>&1 || status=$?
  echo "$status" >"$work/$target.status"
}
for target in "${targets[@]}"; do run "$target" & done
wait

failed=0
for target in "${targets[@]}"; do
  echo "== $target, ${seconds}s"
  # The report's gist; the fuzzer's own status decides.
  grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb|#[0-9]+ +DONE)|ERROR|SUMMARY|==[0-9]+==' \
    "$work/$target.log" || true
  status=$(cat "$work/$target.status")
  if [[ $status -ne 0 ]]; then
    echo "$target failed (exit $status)" >&2
    tail -50 "$work/$target.log" >&2
    failed=1
  fi
done
exit "$failed"
