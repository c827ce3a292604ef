#!/usr/bin/env bash
# Lays out the C++ sources as .clang-format says: scripts/format.sh [--check] [FILE...]
# Without files it takes every tracked .cpp and .h file. With --check nothing is changed: it lists the
# files that differ, with how many lines, and fails when any does.
# The layout depends on the formatter's version; this takes clang-format 14 (Debian 12's) when it is
# installed, else `clang-format`, else $CLANG_FORMAT.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

check=0
if [ "${1:-}" = "--check" ]; then
  check=1
  shift
fi

tool="${CLANG_FORMAT:-}"
if [ -z "$tool" ]; then
  for candidate in clang-format-14 clang-format; do
    if command -v "$candidate" >/dev/null; then tool="$candidate"; break; fi
  done
fi
if [ -z "$tool" ]; then
  echo "format.sh: no clang-format found (Debian: sudo apt-get install clang-format-14)" >&2
  exit 2
fi

files=()
if [ $# -gt 0 ]; then
  files=("$@")
else
  mapfile -d '' files < <(git ls-files -z -- '*.cpp' '*.h')
fi
[ ${#files[@]} -gt 0 ] || exit 0

if [ "$check" = 0 ]; then
  printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 16 "$tool" -i --style=file
  exit 0
fi

differing=0
lines=0
for file in "${files[@]}"; do
  changed=$("$tool" --style=file "$file" | diff "$file" - | grep -c '^[<>]' || true)
  if [ "$changed" -gt 0 ]; then
    echo "$file: $changed lines"
    differing=$((differing + 1))
    lines=$((lines + changed))
  fi
done
if [ "$differing" -gt 0 ]; then
  echo "format.sh: $differing files differ from .clang-format ($lines changed lines; $("$tool" --version))" >&2
  exit 1
fi
echo "format.sh: every file follows .clang-format"
