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
    XDG_STATE_HOME="$work/state" "$bin/quorvane" --headless --autoplay --frames 600 --data-dir "$work/saves"
    "$bin/quorvane-tables" check
    "$bin/quorvane-sim" --version
  )
}

cmake --install "$build" --prefix "$work/prefix" >/dev/null
check_programs "$work/prefix/bin"

# The desktop's files: the menu entry, the catalogue entry (both checked by the desktop's own tools where
# they are installed) and the icons.
share="$work/prefix/share"
command -v desktop-file-validate >/dev/null && desktop-file-validate "$share/applications/com.quorvane.game.desktop"
command -v appstreamcli >/dev/null && appstreamcli validate --no-net "$share/metainfo/com.quorvane.game.metainfo.xml" >/dev/null
for size in 32 48 64 128 256; do
  test -s "$share/icons/hicolor/${size}x${size}/apps/com.quorvane.game.png"
done
test -s "$share/doc/quorvane/copyright"

(cd "$build" && cpack -G DEB -B "$work/deb" >/dev/null)
deb=("$work"/deb/quorvane_*.deb)
dpkg-deb -x "${deb[0]}" "$work/unpacked"
check_programs "$work/unpacked/usr/bin"
echo "install check: prefix and $(basename "${deb[0]}") both play"
