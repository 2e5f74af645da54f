#!/usr/bin/env bash
# run_web.sh CASE SITE GAME WORKDIR: the browser build in headless Chromium as a phone.
#   phone   check_page.mjs, against the desktop game's own picture of the car selection screen
#   other   check_pwa.mjs CASE (install, first, retry, offline, update)
# Skipped (exit 77) only while there is no web build (scripts/web.sh makes one); once there
# is one, anything that keeps the test from running fails it, with its reason.
set -u
what=$1 site=$2 game=$3 work=$4
here=$(cd "$(dirname "$0")" && pwd)
skip() { echo "SKIP: $*"; exit 77; }
fail() { echo "FAIL: $*"; exit 1; }
[ -e "$site" ] || skip "no web build in $site (scripts/web.sh makes one)"
for f in index.html sw.js manifest.webmanifest; do
  [ -s "$site/$f" ] || fail "the web build in $site is not finished ($f missing; run scripts/web.sh)"
done
build=$(sed -n "s/^var build = '\(b-[0-9a-f]*\)';/\1/p" "$site/sw.js")
for f in boltbuggies.js boltbuggies.wasm boltbuggies.data bbsynth.js bbsynth.wasm; do
  [ -s "$site/$build/$f" ] || fail "the web build in $site is not finished ($build/$f missing)"
done
host=$(cd "$site/.." && pwd)/web-host
[ -d "$host/sounds" ] || fail "no $host/sounds beside the web build (scripts/web.sh makes it)"
command -v node >/dev/null || fail "no node to drive Chromium with (scripts/install-deps.sh installs it)"
chromium=${BB_CHROMIUM:-/usr/bin/chromium}
[ -x "$chromium" ] || fail "no Chromium at $chromium (scripts/install-deps.sh installs Debian's chromium)"
# Chromium is driven through its DevTools protocol by playwright-core, which the set-up puts in
# the user's cache.
modules=${XDG_CACHE_HOME:-$HOME/.cache}/boltbuggies-web/node/node_modules
[ -f "$modules/playwright-core/package.json" ] ||
  fail "no playwright-core in $modules (scripts/install-deps.sh installs it from npm)"
export BB_NODE_MODULES=$modules BB_CHROMIUM=$chromium

rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
if [ "$what" != phone ]; then
  exec node "$here/check_pwa.mjs" "$what" "$site" "$host" "$work"
fi
# The desktop's picture: the same 844 x 390 phone at 2 device pixels a point, 320 dpi. Its
# rasterized art is kept with the run, not in the per-user cache.
echo "3.20 screenshot desktop_cars.png" >desktop.txt
XDG_CACHE_HOME="$work/cache" "$game" --headless --seconds 3.3 --screen 1688x780 --dpi 320 --script desktop.txt \
  --data-dir desktop-data >desktop-out.txt 2>desktop-err.txt || fail "the desktop game failed: $?"
[ -s desktop_cars.png ] || fail "the desktop game wrote no picture"
exec node "$here/check_page.mjs" "$site" desktop_cars.png "$work"
