#!/usr/bin/env bash
# Configures and builds one build folder: scripts/build.sh [DIR] [cmake args...] [-- TARGET...]
# Without targets it builds everything the configuration enables.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="${1:-$root/build}"
shift || true
jobs="${QV_JOBS:-$(nproc 2>/dev/null || echo 2)}"
cmake_args=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do cmake_args+=("$1"); shift; done
[ $# -gt 0 ] && shift
targets=()
[ $# -gt 0 ] && targets=(--target "$@")
cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=Release "${cmake_args[@]}" >/dev/null
# Progress lines are noise; warnings and errors stay.
set +e
cmake --build "$dir" "${targets[@]}" -j "$jobs" -- --no-print-directory 2>&1 | grep -v -E '^\[ *[0-9]+%\]'
status=${PIPESTATUS[0]}
set -e
exit "$status"
