#!/usr/bin/env bash
# menus_reset_hold.sh GAME CARSAVE WORKDIR SCREEN DPI TRASH TICK [SAFE_AREA]: a built car on
# the first slot, then the car selection's reset popup played twice. First a tap on its tick
# and a hold let go at 1.9 s: the save still holds the built car (as carsave reads it) and the
# log shows no save of the slot after the popup opened. Then a hold past 2 s: the slot's save
# is its default car (as a fresh device writes it), written once. TRASH and TICK are the screen
# points (X,Y) of the middle card's delete button and of the popup's tick.
set -u
game=$1 carsave=$2 work=$3 screen=$4 dpi=$5 trash=${6/,/ } tick=${7/,/ } safe=${8:-}
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work" && mkdir -p "$work/data/saves" "$work/fresh" && cd "$work" || exit 1
export XDG_CACHE_HOME="$work/cache"
fail() { echo "FAIL: $*"; exit 1; }

args=(--headless --no-draw --log --screen "$screen" --dpi "$dpi")
[ -n "$safe" ] && args+=(--safe-area "$safe")
play() {  # SCRIPT SECONDS LOG
  sed "s/@TRASH/$trash/; s/@TICK/$tick/" "$here/$1" >"${1%.txt}.script"
  "$game" "${args[@]}" --data-dir data --seconds "$2" --script "${1%.txt}.script" >/dev/null \
    2>"$3" || fail "$1: exit code $?: $(tail -3 "$3")"
}
saves_after_popup() {
  sed -n '/DeleteOnLevel 0/,$p' "$1" | grep -cF "save car at path data/saves/car_red.save"
}

"$carsave" write "$here/menus_built_car.json" data/saves/car_red.save || fail "cannot write the car"
"$carsave" dump data/saves/car_red.save >built.json || fail "cannot read the built car"

play menus_reset_keep.txt 4.8 keep.txt
grep -qF "DeleteOnLevel 0" keep.txt || fail "the popup never opened"
[ "$(saves_after_popup keep.txt)" -eq 0 ] || fail "a tap or a short hold saved the slot"
"$carsave" dump data/saves/car_red.save >kept.json || fail "the kept save does not read"
cmp -s built.json kept.json ||
  fail "a tap or a short hold changed the car: $(diff built.json kept.json | head -3)"
[ -s shots/reset_hold_half.png ] || fail "no screenshot of the hold half way"

play menus_reset_hold.txt 4.5 hold.txt
[ "$(saves_after_popup hold.txt)" -eq 1 ] || fail "the full hold did not save the slot once"
"$carsave" dump data/saves/car_red.save >reset.json || fail "the reset save does not read"
# A fresh device writes every slot's default car when the cards first load.
"$game" --headless --no-draw --frames 3 --data-dir fresh >/dev/null 2>/dev/null ||
  fail "the fresh run failed"
"$carsave" dump fresh/saves/car_red.save >default.json || fail "no default car written"
cmp -s reset.json default.json ||
  fail "the reset car is not the default: $(diff reset.json default.json | head -3)"
[ -s shots/reset_done.png ] || fail "no screenshot after the reset"
echo "ok: a tap and 1.9 s keep the car, 2 s start it again ($screen)"
