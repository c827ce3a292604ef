#!/usr/bin/env bash
# Builds the browser version into build-web/: apps/quorvane.html with its .js, .wasm and .data.
#   scripts/build-web.sh [extra cmake args...]
#   QV_WEB_CACHE=DIR   where the WebAssembly libraries are kept (default ~/.cache/quorvane-web)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="$root/build-web"
jobs="${QV_JOBS:-$(nproc 2>/dev/null || echo 2)}"
cache="${QV_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quorvane-web}"
"$root/scripts/deps.sh" --web
prefix="$("$root/scripts/web/libs.sh" "$cache" | tail -1)"
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
if ! emcmake cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=Release -DQV_WEB_PREFIX="$prefix" -DQV_BUILD_BENCH=OFF \
     -DQV_BUILD_TESTS=OFF "$@" >"$log" 2>&1; then
  cat "$log" >&2
  exit 1
fi
set +e
cmake --build "$dir" -j "$jobs" -- --no-print-directory 2>&1 | grep -v -E '^\[ *[0-9]+%\]'
status=${PIPESTATUS[0]}
set -e
exit "$status"
