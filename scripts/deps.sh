#!/usr/bin/env bash
# Installs the Debian packages that are missing; quiet when all are present.
#   scripts/deps.sh          what the game needs to build and run (./run)
#   scripts/deps.sh --web    that, plus the browser build's tools (./run --web, scripts/build-web.sh)
#   scripts/deps.sh --test   that, plus the test, benchmark, fuzz and browser tools (./test)
# As root it installs them, as another user through sudo; a user who can do neither is told the exact
# command to run, and one who already has every package is never stopped.
set -euo pipefail

game_packages=(
  build-essential cmake pkg-config
  libsdl2-dev libepoxy-dev libfreetype-dev libfontconfig-dev fonts-nanum fonts-dejavu-core
  libopenal-dev libopenal1 libbullet-dev librecast-dev
  nlohmann-json3-dev libstb-dev libcpp-httplib-dev libglm-dev libcli11-dev
  libgl1-mesa-dri libglx-mesa0
)
# The browser build: Emscripten, node for its tools and tests, what builds the libraries from source, and
# what makes the download small (Ogg Vorbis sounds, fonts cut to the glyphs the texts use).
web_packages=(
  emscripten nodejs dpkg-dev vorbis-tools python3-fonttools
)
# Some builds of node bring their own npm; Debian's comes as a package of its own.
command -v npm >/dev/null 2>&1 || web_packages+=(npm)
test_packages=(
  "${web_packages[@]}"
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth
  clang-16 libclang-rt-16-dev
  chromium
  desktop-file-utils appstream
)

packages=("${game_packages[@]}")
case "${1:-}" in
  "") ;;
  --web) packages+=("${web_packages[@]}") ;;
  --test) packages+=("${test_packages[@]}") ;;
  *) echo "usage: scripts/deps.sh [--web|--test]" >&2; exit 2 ;;
esac

if ! command -v dpkg-query >/dev/null 2>&1; then
  echo "scripts/deps.sh: not a Debian system; make sure these are installed: ${packages[*]}" >&2
  exit 0
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

command_line="apt-get update && apt-get install -y --no-install-recommends ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  runner=(env DEBIAN_FRONTEND=noninteractive)
elif command -v sudo >/dev/null 2>&1 && { sudo -n true 2>/dev/null || [ -t 0 ]; }; then
  runner=(sudo env DEBIAN_FRONTEND=noninteractive)
else
  echo "Missing packages: ${missing[*]}" >&2
  echo "Install them as root with: $command_line" >&2
  exit 1
fi
echo "Installing missing packages: ${missing[*]}"
if ! "${runner[@]}" apt-get update -qq ||
   ! "${runner[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null; then
  echo "Could not install: ${missing[*]}" >&2
  echo "Install them as root with: $command_line" >&2
  exit 1
fi
