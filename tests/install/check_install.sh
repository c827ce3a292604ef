#!/usr/bin/env bash
# Installs a built tree into a temporary prefix and packs it as a .deb, then plays a headless game and
# checks the tables from each, run from an unrelated folder: the programs must find their data by
# themselves. tests/install/check_install.sh BUILD_DIR
set -euo pipefail
build="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Runs one installed copy of the programs (its bin/ folder) from an empty folder.
check_programs() {
  local bin="$1"
  mkdir -p "$work/elsewhere"
  (
    cd "$work/elsewhere"
    "$bin/quorvane" --headless --autoplay --frames 600 --data-dir "$work/saves"
    "$bin/quorvane-tables" check
  )
}

cmake --install "$build" --prefix "$work/prefix" >/dev/null
check_programs "$work/prefix/bin"

(cd "$build" && cpack -G DEB -B "$work/deb" >/dev/null)
deb=("$work"/deb/quorvane_*.deb)
dpkg-deb -x "${deb[0]}" "$work/unpacked"
check_programs "$work/unpacked/usr/bin"
echo "install check: prefix and $(basename "${deb[0]}") both play"
