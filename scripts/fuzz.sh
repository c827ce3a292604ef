#!/usr/bin/env bash
# Builds the fuzz targets (build-fuzz, clang with libFuzzer, AddressSanitizer and UBSan) and runs each
# for SECONDS (default 60) on its seed corpus: scripts/fuzz.sh [SECONDS] [TARGET...]
# New inputs that reach new code collect in build-fuzz/corpus/<target>; a crash, a leak or an input
# slower than 10 s stops the run, is saved in build-fuzz/crashes/<target>/ and fails the script.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
shift || true
dir="$root/build-fuzz"
jobs="${QV_JOBS:-$(nproc 2>/dev/null || echo 2)}"
clang="${QV_FUZZ_CXX:-clang++-16}"

"$root/scripts/deps.sh"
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

failed=0
for target in "${targets[@]}"; do
  corpus="$dir/corpus/$target"
  crashes="$dir/crashes/$target"
  mkdir -p "$corpus" "$crashes"
  log="$dir/fuzz-$target.log"
  set +e
  # Stack use-after-return checks make every thrown exception slow (the table reader throws on bad cells).
  (cd "$crashes" && ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=0" "$dir/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 \
      -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$crashes/" "$corpus" "$root/fuzz/corpus/$target") \
      >"$log" 2>&1
  code=$?
  set -e
  runs="$(grep -E '^stat::number_of_executed_units:' "$log" | awk '{print $2}')"
  if [ "$code" -eq 0 ]; then
    echo "fuzz $target: ${runs:-?} executions in ${seconds} s, no crash"
  else
    failed=1
    echo "fuzz $target: FAILED after ${runs:-?} executions (exit $code); inputs in $crashes; log $log"
    grep -E 'ERROR:|SUMMARY:|runtime error|Test unit written' "$log" | head -20 || true
  fi
done
exit "$failed"
