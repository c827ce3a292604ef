#!/usr/bin/env bash
# Builds the browser version (scripts/build-web.sh) and prints its stage frame time in headless Chromium
# as a ratio to a clear-only frame in the same page (bench/web/frame-ratio.mjs).
#   QV_WEB_CACHE=DIR   the cache folder (default ~/.cache/quorvane-web)
#   QV_FRAMES=N        frames timed (default 400); QV_SETTLE_SECONDS=S: stage time before timing (default 8)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cache="${QV_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quorvane-web}"

"$root/scripts/build-web.sh"
modules="$("$root/scripts/web/playwright.sh" "$cache")"
NODE_PATH="$modules" node "$root/bench/web/frame-ratio.mjs" "$root/build-web/apps"
