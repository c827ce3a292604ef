#!/usr/bin/env bash
# Builds the native libraries of the browser version (SDL2, FreeType, Bullet, Recast/Detour) for
# WebAssembly from Debian's source packages, and gathers the header-only ones, into one prefix:
#   scripts/web/libs.sh CACHE_DIR      prints the prefix folder on its last line
# The prefix is kept under CACHE_DIR, keyed by the source package versions, so a second build reuses it.
# apt runs with a configuration of its own under CACHE_DIR: the system's sources stay untouched.
set -euo pipefail
cache="$1"
jobs="${QV_JOBS:-$(nproc 2>/dev/null || echo 2)}"
sources=(libsdl2 freetype bullet recastnavigation)

apt_dir="$cache/apt"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/archives/partial" "$apt_dir/sources.list.d"
# The source entries mirror the system's own binary entries.
for f in /etc/apt/sources.list.d/*.sources; do
  [ -e "$f" ] && sed 's/^Types: deb$/Types: deb-src/' "$f" > "$apt_dir/sources.list.d/$(basename "$f")"
done
if [ -f /etc/apt/sources.list ]; then
  sed -n 's/^deb \(.*\)/deb-src \1/p' /etc/apt/sources.list > "$apt_dir/sources.list"
else
  : > "$apt_dir/sources.list"
fi
apt_options=(-o Dir::Etc::SourceList="$apt_dir/sources.list" -o Dir::Etc::SourceParts="$apt_dir/sources.list.d"
             -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir" -o Dir::Cache::archives="$apt_dir/archives"
             -o APT::Sandbox::User=root)
if [ ! -f "$apt_dir/updated" ] || [ -n "$(find "$apt_dir/updated" -mtime +1)" ]; then
  apt-get "${apt_options[@]}" update -qq
  touch "$apt_dir/updated"
fi

# One .dsc per source package names its version: together they key the prefix.
dscs=()
for s in "${sources[@]}"; do
  dsc="$(apt-get "${apt_options[@]}" source --print-uris --only-source "$s" 2>/dev/null | grep -o "'[^']*\.dsc'" | head -1 | tr -d "'")"
  [ -n "$dsc" ] || { echo "no source package found for $s" >&2; exit 1; }
  dscs+=("$(basename "$dsc")")
done
key="$( (printf '%s\n' "${dscs[@]}"; emcc -dumpversion; cat "$0") | sha256sum | cut -c1-16)"
prefix="$cache/prefix-$key"
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

work="$cache/src-$key"
rm -rf "$work" "$prefix"
mkdir -p "$work" "$prefix/include"
(cd "$work" && apt-get "${apt_options[@]}" source -qq --only-source "${sources[@]}" >/dev/null)

# A library's source folder: the one folder that apt unpacked for it.
source_dir() { find "$work" -maxdepth 1 -mindepth 1 -type d -name "$1-*" | head -1; }

build_cmake() {
  local name="$1"; shift
  local src; src="$(source_dir "$name")"
  echo "web libraries: building $name for WebAssembly" >&2
  emcmake cmake -S "$src" -B "$work/build-$name" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$work/build-$name.log" 2>&1 || { tail -30 "$work/build-$name.log" >&2; exit 1; }
  cmake --build "$work/build-$name" -j "$jobs" >>"$work/build-$name.log" 2>&1 || { tail -30 "$work/build-$name.log" >&2; exit 1; }
  cmake --install "$work/build-$name" >>"$work/build-$name.log" 2>&1
}

build_cmake libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
build_cmake freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
  -DFT_DISABLE_BROTLI=ON
build_cmake bullet -DBUILD_BULLET3=OFF -DBUILD_DEMOS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF \
  -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DINSTALL_LIBS=ON -DBUILD_PYBULLET=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF \
  -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF
build_cmake recastnavigation -DRECASTNAVIGATION_DEMO=OFF -DRECASTNAVIGATION_TESTS=OFF -DRECASTNAVIGATION_EXAMPLES=OFF

# Header-only libraries come from the installed -dev packages; copied, since the system include folder
# must not reach the WebAssembly compiler.
for h in nlohmann glm CLI stb; do cp -r "/usr/include/$h" "$prefix/include/"; done
rm -rf "$work"
touch "$prefix/.complete"
echo "$prefix"
