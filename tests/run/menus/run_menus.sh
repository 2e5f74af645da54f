#!/usr/bin/env bash
# run_menus.sh GAME SCRIPT WORKDIR SCREEN DPI [SAFE_AREA]: plays the menu flow headless and
# checks what it must have done: every screenshot written, the middle slot's car started again
# (its tick held), the garage opened for the slot in the middle (and the slot stored), the roads
# reached, the language switched to German.
set -u
game=$1 script=$2 work=$3 screen=$4 dpi=$5 safe=${6:-}
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
# Rasterized art is kept with the run, not in the per-user cache.
export XDG_CACHE_HOME="$work/cache"
fail() { echo "FAIL: $*"; exit 1; }
args=(--headless --no-draw --log --seconds 14.7 --screen "$screen" --dpi "$dpi" --script "$script" --data-dir data)
[ -n "$safe" ] && args+=(--safe-area "$safe")
"$game" "${args[@]}" >out.txt 2>err.txt || fail "exit code $?: $(tail -3 err.txt)"
shots=$(grep -c ' screenshot ' "$script")
made=$(find shots -name '*.png' -size +10k | wc -l)
[ "$made" -eq "$shots" ] || fail "$made of $shots screenshots written"
for line in "Go To Garage: car_green" "OnSceneLoaded: GarageScene" "OnSceneLoaded: SelectRoadScene"; do
  grep -qF "$line" err.txt || fail "no '$line' in the log"
done
sed -n '/DeleteOnLevel 2/,/Go To Garage/p' err.txt | grep -qF "save car at path data/saves/car_green.save" ||
  fail "the held tick did not start car_green again"
grep -qE '"CarSelect_currentLevel": ?2[,}]' data/prefs.json || fail "slot 2 not stored"
grep -qE '"Localization_selectedLocale": ?"de"' data/prefs.json || fail "German not chosen"
cmp -s shots/*/03_cars_moving.png shots/*/04_cars_swiped.png && fail "the carousel did not move"
echo "ok: $(basename "$script")"
