#!/usr/bin/env bash
# scripts/screenshots.sh [GAME]: writes docs/screens/*.png, a picture of each screen, from a
# headless run of the game (GAME, else the release build, built when missing) playing
# scripts/screenshots.txt on a small phone-shaped screen, with fresh saves.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
game=${1:-build/release/game/boltbuggies}
if [ ! -x "$game" ]; then
  jobs=$(( $(nproc) < 4 ? $(nproc) : 4 ))
  cmake --preset release >/dev/null
  cmake --build --preset release -j "$jobs" >/dev/null
fi
game=$(cd "$(dirname "$game")" && pwd)/$(basename "$game")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/shots"
cd "$work/shots"
"$game" --headless --screen 1170x540 --dpi 160 --seconds 15.3 --data-dir "$work/data" \
  --script "$root/scripts/screenshots.txt" >"$work/out.txt" 2>"$work/err.txt" || {
  tail -5 "$work/err.txt"
  exit 1
}
mkdir -p "$root/docs/screens"
cp ./*.png "$root/docs/screens/"
ls -l "$root/docs/screens"
