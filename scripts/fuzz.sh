#!/usr/bin/env bash
# Builds the fuzz targets (build-fuzz, clang with libFuzzer, AddressSanitizer and UBSan) and runs each
# for SECONDS (default 60) on its seed corpus: scripts/fuzz.sh [SECONDS] [TARGET...]
# Targets run side by side, QV_JOBS at a time (default: the number of cores).
# New inputs that reach new code collect in build-fuzz/corpus/<target>; a crash, a leak or an input
# slower than 10 s stops that target, is saved in build-fuzz/crashes/<target>/ (emptied when the target
# starts: keep an input elsewhere before running again), is named in the output, and fails the script.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
shift || true
dir="$root/build-fuzz"
jobs="${QV_JOBS:-$(nproc 2>/dev/null || echo 2)}"
clang="${QV_FUZZ_CXX:-clang++-16}"

"$root/scripts/deps.sh" --test
CC="${clang/++/}" CXX="$clang" cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=Release -DQV_FUZZ=ON >/dev/null
set +e
cmake --build "$dir" --target fuzz -j "$jobs" -- --no-print-directory 2>&1 | grep -v -E '^\[ *[0-9]+%\]'
status=${PIPESTATUS[0]}
set -e
[ "$status" -eq 0 ] || exit "$status"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for source in "$root"/fuzz/*.cpp; do targets+=("$(basename "$source" .cpp)"); done
fi

# One target: its log in build-fuzz/fuzz-<target>.log, its exit code in build-fuzz/fuzz-<target>.code.
run_target() {
  local target="$1"
  local corpus="$dir/corpus/$target" crashes="$dir/crashes/$target" log="$dir/fuzz-$target.log"
  rm -rf "$crashes"
  mkdir -p "$corpus" "$crashes"
  set +e
  # Stack use-after-return checks make every thrown exception slow (the table reader throws on bad cells).
  (cd "$crashes" && ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=0" "$dir/fuzz/fuzz_$target" \
      -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$crashes/" \
      "$corpus" "$root/fuzz/corpus/$target") >"$log" 2>&1
  echo $? >"$dir/fuzz-$target.code"
  set -e
}

report_target() {
  local target="$1"
  local log="$dir/fuzz-$target.log" crashes="$dir/crashes/$target"
  local code runs
  code="$(cat "$dir/fuzz-$target.code")"
  runs="$(grep -E '^stat::number_of_executed_units:' "$log" | awk '{print $2}' || true)"
  if [ "$code" -eq 0 ]; then
    echo "fuzz $target: ${runs:-?} executions in ${seconds} s, no crash"
    return 0
  fi
  echo "fuzz $target: FAILED after ${runs:-?} executions (exit $code); log $log"
  grep -E 'ERROR:|SUMMARY:|runtime error|Test unit written' "$log" | head -20 || true
  local input
  for input in "$crashes"/*; do
    [ -f "$input" ] || continue
    echo "fuzz $target: crashing input saved as $input (reproduce: $dir/fuzz/fuzz_$target $input)"
    # The bytes too, so that a CI log alone is enough to reproduce it.
    if [ "$(stat -c %s "$input")" -le 4096 ]; then
      echo "fuzz $target: $(basename "$input") as base64: $(base64 -w0 "$input")"
    fi
  done
  return 1
}

running=0
for target in "${targets[@]}"; do
  if [ ! -x "$dir/fuzz/fuzz_$target" ]; then
    echo "fuzz $target: no such target (fuzz/$target.cpp)" >&2
    exit 2
  fi
  rm -f "$dir/fuzz-$target.code"
  run_target "$target" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait

failed=0
for target in "${targets[@]}"; do
  report_target "$target" || failed=1
done
exit "$failed"
