#!/usr/bin/env bash
# Installs playwright-core beside the WebAssembly libraries when it is missing or another version, and
# prints the node_modules folder to put in NODE_PATH.
#   scripts/web/playwright.sh CACHE_DIR
set -euo pipefail
cache="$1"
playwright_version=1.66.1
modules="$cache/node/node_modules"
if [ "$(node -p "try { require('$modules/playwright-core/package.json').version } catch { '' }")" != "$playwright_version" ]; then
  echo "Installing playwright-core $playwright_version into $cache/node" >&2
  mkdir -p "$cache/node"
  npm install --prefix "$cache/node" --no-save --no-audit --no-fund --loglevel=error "playwright-core@$playwright_version" >&2
fi
echo "$modules"
