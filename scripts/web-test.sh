#!/usr/bin/env bash
# The browser tests: the web build (build/web, made by `make web`) in headless Chromium at a phone's
# size with touch. Installs Debian's Chromium and, once, puppeteer-core from npm into build/browser-test
# (outside the source tree; reinstalled when tests/browser/package-lock.json changes), then runs
# tests/browser/*.test.mjs with node's test runner. `web-test.sh bench` runs the side-by-side
# measurements of bench/web instead (make web-bench).
#
#   FW_CHROMIUM   the browser to drive (default: chromium on PATH)
#   FW_BROWSER_TESTS   a file pattern to run only some, e.g. tests/browser/screen.test.mjs
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh --only chromium
# Node.js may come from elsewhere than Debian; install Debian's only where there is none.
if ! command -v node > /dev/null; then bash scripts/install-deps.sh --only nodejs; fi
if ! command -v npm > /dev/null; then bash scripts/install-deps.sh --only npm; fi

modules=build/browser-test
mkdir -p "$modules"
if ! cmp -s tests/browser/package-lock.json "$modules/package-lock.json" || [ ! -d "$modules/node_modules" ]; then
  echo "web-test: installing puppeteer-core into $modules"
  cp tests/browser/package.json tests/browser/package-lock.json "$modules/"
  # puppeteer-core brings no browser of its own: the tests drive Debian's.
  (cd "$modules" && npm ci --no-audit --no-fund --loglevel=error)
fi

export FW_BROWSER_MODULES=$PWD/$modules FW_WEB_SITE=$PWD/build/web
if [ "${1:-}" = bench ]; then
  exec node bench/web/web_side_by_side.mjs
fi
pattern=${FW_BROWSER_TESTS:-tests/browser/*.test.mjs}
# One browser at a time: each one renders in software on the same cores as the game.
# shellcheck disable=SC2086
node --test --test-concurrency=1 $pattern
