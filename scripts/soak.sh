#!/usr/bin/env bash
# soak.sh [WALL_SECONDS] [PRESET]: random play for about WALL_SECONDS (default 3600) of wall
# time, one run after another, each 600 s of game time from a fresh random seed, under the
# PRESET build (default asan: sanitizer reports and leaks fail a run). Stops at the first
# failing run and prints its seed, which replays it: tests/run/soak/soak.sh GAME SEED 600 DIR.
set -euo pipefail
cd "$(dirname "$0")/.."
wall=${1:-3600}
preset=${2:-asan}
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j 4 --target boltbuggies
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tests/lsan.supp:print_suppressions=0}
end=$(( $(date +%s) + wall ))
runs=0
while [ "$(date +%s)" -lt "$end" ]; do
  seed=$(( (RANDOM << 30) ^ (RANDOM << 15) ^ RANDOM ))
  bash tests/run/soak/soak.sh "$PWD/build/$preset/game/boltbuggies" "$seed" 600 "$PWD/build/$preset/soak"
  runs=$((runs + 1))
done
echo "soak: $runs runs of 600 s of play, no failure"
