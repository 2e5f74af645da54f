#!/usr/bin/env bash
# showcase.sh GAME WORKDIR: screenshots of the default cars; the two shots must differ.
set -u
game=$1 work=$2 here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work" && mkdir -p "$work/shots" && cd "$work" || exit 1
# Rasterized art is kept with the run, not in the per-user cache.
export XDG_CACHE_HOME="$work/cache"
fail() { echo "FAIL: $*"; exit 1; }
BB_FIRST_SCENE=CarShowcaseScene "$game" --headless --log --screen 1920x1080 --data-dir data \
  --script "$here/showcase.txt" --seconds 1.3 >out.txt 2>err.txt
rc=$?
[ $rc -eq 0 ] || fail "exit code $rc: $(tail -5 err.txt)"
for shot in cars_a cars_b; do [ -s "shots/$shot.png" ] || fail "no $shot.png"; done
cmp -s shots/cars_a.png shots/cars_b.png && fail "the engines did not move between the shots"
grep -q "NO Item with id" err.txt && fail "a default car names a part the catalogue lacks"
echo "ok: screenshots in $work/shots"
