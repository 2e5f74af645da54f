#!/usr/bin/env bash
# run_web.sh SITE GAME WORKDIR: the browser build in headless Chromium as a phone (check_page.mjs),
# against the desktop game's own picture of the car selection screen at the same size.
# Skipped (exit 77, with the reason) when there is no finished web build (scripts/web.sh makes
# one), or when Chromium or its driver cannot be had.
set -u
site=$1 game=$2 work=$3
here=$(cd "$(dirname "$0")" && pwd)
skip() { echo "SKIP: $*"; exit 77; }
fail() { echo "FAIL: $*"; exit 1; }
for f in index.html boltbuggies.js boltbuggies.wasm boltbuggies.data; do
  [ -s "$site/$f" ] || skip "no finished web build in $site ($f missing; scripts/web.sh makes one)"
done
command -v node >/dev/null || skip "no node to drive Chromium with"
chromium=${BB_CHROMIUM:-/usr/bin/chromium}
[ -x "$chromium" ] || skip "no Chromium at $chromium (Debian's chromium package)"

# Chromium is driven through its DevTools protocol by playwright-core, kept in the user's cache.
modules=${XDG_CACHE_HOME:-$HOME/.cache}/boltbuggies-web/node
if [ ! -f "$modules/node_modules/playwright-core/package.json" ]; then
  mkdir -p "$modules"
  (cd "$modules" && npm install --no-audit --no-fund --silent playwright-core@1.66.1) >/dev/null 2>&1 ||
    skip "playwright-core could not be installed from npm"
fi

rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
# The desktop's picture: the same 844 x 390 phone at 2 device pixels a point, 320 dpi. Its
# rasterized art is kept with the run, not in the per-user cache.
echo "3.20 screenshot desktop_cars.png" >desktop.txt
XDG_CACHE_HOME="$work/cache" "$game" --headless --seconds 3.3 --screen 1688x780 --dpi 320 --script desktop.txt \
  --data-dir desktop-data >desktop-out.txt 2>desktop-err.txt || fail "the desktop game failed: $?"
[ -s desktop_cars.png ] || fail "the desktop game wrote no picture"

BB_NODE_MODULES=$modules/node_modules BB_CHROMIUM=$chromium \
  node "$here/check_page.mjs" "$site" desktop_cars.png "$work"
