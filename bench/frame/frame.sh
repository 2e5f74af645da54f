#!/usr/bin/env bash
# bench/frame/frame.sh [BUILD_DIR]: the game's own processor time per frame (update, physics,
# draw submission; the driver's present left out) on the car screen, the garage and a road, in
# a real window under Xvfb at the phone size (2340 x 1080, 400 dpi), pinned to one core:
# median and 95th percentile over 600 frames, beside a bare SDL window's frame of the same size
# (start_floor). Goal: each screen's median under 3 ms. Needs the release build.
set -eu
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=$(cd "${1:-$root/build/release}" && pwd)
game=$build/game/boltbuggies floor=$build/bench/start/start_floor
[ -x "$game" ] && [ -x "$floor" ] || { echo "build the release preset first"; exit 1; }
work=$(mktemp -d) && trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
cd "$work"
Xvfb -displayfd 3 -screen 0 2400x1600x24 -nolisten tcp 3>display.txt 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [ -s display.txt ] && break; sleep 0.1; done
export DISPLAY=:$(cat display.txt) SDL_AUDIODRIVER=dummy XDG_CACHE_HOME=$work/cache
core=${BB_BENCH_CORE:-1}
size=2340x1080 settle=120 frames=600
echo "frame processor time at $size on core $core, median / p95 over $frames frames"
taskset -c "$core" "$floor" 2340 1080 $frames | sed 's/^/  /'
# stats SCENE FILE: median and p95 of that scene's frames after it has settled.
stats() {
  awk -v s="$1" -v skip=$settle -v n=$frames '$1 == s && ++seen > skip && seen <= skip + n { print $2 }' "$2" |
    sort -n | awk '{ v[NR] = $1 } END {
      if (NR == 0) { print "no frames"; exit }
      printf "%6.2f ms median  %6.2f ms p95  (%d frames)\n", v[int(NR / 2) + 1] / 1000,
        v[int(NR * 0.95)] / 1000, NR }'
}
run() {  # run NAME SCENE [ENV=...] -- ARGS
  local name=$1 scene=$2
  shift 2
  rm -rf data
  env "$@" --screen $size --dpi 400 --data-dir data --frames $((settle + frames + 60)) \
    --frame-times "$name.txt" >/dev/null 2>&1 || true
  printf '  %-8s %s\n' "$name" "$(stats "$scene" "$name.txt")"
}
# A first start fills the art cache, as a player's first start does.
"$game" --screen $size --dpi 400 --data-dir warm --frames 30 >/dev/null 2>&1 || true
run cars SelectCarScene taskset -c "$core" "$game"
run garage GarageScene BB_FIRST_SCENE=GarageScene taskset -c "$core" "$game"
run road RoadMeadow taskset -c "$core" "$game" --road RoadMeadow --autopilot
