#!/usr/bin/env bash
# scripts/screenshots.sh [GAME [OUT]]: writes docs/screens/*.png (or into OUT), a picture of
# each screen, from a headless run of the game (GAME, else the release build, built when
# missing) playing scripts/screenshots.txt on a small phone-shaped screen, with fresh saves.
# Each picture must show the scene its line names ("# on SceneName"), as the run's log tells;
# a picture taken elsewhere (a tap that missed its button) fails the run and is not copied.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
game=${1:-build/release/game/boltbuggies}
out=${2:-$root/docs/screens}
if [ ! -x "$game" ]; then
  jobs=$(( $(nproc) < 4 ? $(nproc) : 4 ))
  cmake --preset release >/dev/null
  cmake --build --preset release -j "$jobs" >/dev/null
fi
game=$(cd "$(dirname "$game")" && pwd)/$(basename "$game")
script=$root/scripts/screenshots.txt
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/shots"
cd "$work/shots"
XDG_CACHE_HOME=${XDG_CACHE_HOME:-$work/cache} \
  "$game" --headless --no-draw --log --screen 1170x540 --dpi 160 --seconds 15.3 --data-dir "$work/data" \
  --script "$script" >"$work/out.txt" 2>"$work/err.txt" || {
  tail -5 "$work/err.txt"
  exit 1
}
# The scene of each picture: the last one loaded before it was taken.
awk '/^OnSceneLoaded: / { scene = $2 } /^Screenshot / { print $2, scene }' "$work/err.txt" \
  >"$work/taken.txt"
bad=0
while read -r _ _ picture _ _ scene; do
  taken=$(awk -v p="$picture" '$1 == p { print $2 }' "$work/taken.txt")
  if [ "$taken" != "$scene" ]; then
    echo "screenshots: $picture shows ${taken:-nothing} instead of $scene" >&2
    bad=1
  else
    echo "$picture on $scene"
  fi
done < <(grep -E '^[0-9.]+ screenshot .*# on ' "$script")
[ $bad -eq 0 ] || exit 1
mkdir -p "$out"
cp ./*.png "$out/"
ls -l "$out"
