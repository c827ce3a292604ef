#!/usr/bin/env bash
# Builds the browser version with its share of the unit suite (scripts/build-web.sh), runs that suite
# under node, then plays the game in Chromium through touch (tests/web/browser-test.mjs), with
# playwright-core from npm kept beside the WebAssembly libraries.
#   QV_WEB_CACHE=DIR   the cache folder (default ~/.cache/quorvane-web)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cache="${QV_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quorvane-web}"
"$root/scripts/build-web.sh" -DQV_BUILD_TESTS=ON
(cd "$root/build-web" && ctest --output-on-failure)
modules="$("$root/scripts/web/playwright.sh" "$cache")"
NODE_PATH="$modules" node "$root/tests/web/browser-test.mjs" "$root/build-web/apps"
