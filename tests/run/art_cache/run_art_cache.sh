#!/usr/bin/env bash
# run_art_cache.sh GAME WORKDIR: the car screen drawn with a cold art cache, a warm one, one
# whose entries were all damaged, and none at all must be the same picture; the damaged
# entries are written anew.
set -u
game=$1 work=$2 here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
fail() { echo "FAIL: $*"; exit 1; }
export XDG_CACHE_HOME="$work/cache"
unset BB_NO_ART_CACHE
art="$XDG_CACHE_HOME/BoltBuggies/art"
run() { # NAME: one run, its screenshot kept as NAME.png
  rm -rf shots data
  "$game" --headless --screen 1280x720 --data-dir data --script "$here/cars.txt" --seconds 0.45 \
    >"$1.out" 2>"$1.err" || fail "$1: exit code $?: $(tail -3 "$1.err")"
  [ -s shots/cars.png ] || fail "$1: no screenshot"
  mv shots/cars.png "$1.png"
}
listing() { (cd "$art" && find . -name '*.px' -printf '%f %s\n' | sort); }

run cold
entries=$(listing)
[ -n "$entries" ] || fail "the cold run kept no art in $art"
run warm
cmp -s cold.png warm.png || fail "the warm start draws another picture"
[ "$(listing)" = "$entries" ] || fail "the warm start changed the cache"

for f in "$art"/*.px; do truncate -s -7 "$f"; done
first=$(ls "$art" | head -1)
echo "not ours" >"$art/$first"
run damaged
cmp -s cold.png damaged.png || fail "damaged entries changed the picture"
[ "$(listing)" = "$entries" ] || fail "damaged entries were not written anew"

rm -rf "$XDG_CACHE_HOME"
BB_NO_ART_CACHE=1 run off
[ -e "$XDG_CACHE_HOME" ] && fail "BB_NO_ART_CACHE=1 still wrote $XDG_CACHE_HOME"
cmp -s cold.png off.png || fail "without the cache the picture differs"
echo "ok: art cache"
