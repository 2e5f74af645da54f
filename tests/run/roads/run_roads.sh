#!/usr/bin/env bash
# run_roads.sh CASE GAME CARSAVE WORKDIR SCREEN DPI [SAFE_AREA]: plays one road case headless
# on a posed device, with the input script CASE.txt of this folder (the buttons' places are
# filled in for the device), and checks its screenshots and the log lines the case must show.
# "# respawn: N" starts the road as a continue from its respawn point N.
set -u
case=$1 game=$2 carsave=$3 work=$4 screen=$5 dpi=$6 safe=${7:-}
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work" && mkdir -p "$work/data/saves" && cd "$work" || exit 1
fail() { echo "FAIL ($case): $*"; exit 1; }

# shellcheck source=../road_script.sh
. "$here/../road_script.sh"
road_script "$here/$case.txt" "$work" "$screen" "$safe" >script.txt

road=$(sed -n 's/^# road: *//p' script.txt) seconds=$(sed -n 's/^# seconds: *//p' script.txt)
car=$(sed -n 's/^# car: *//p' script.txt) respawn=$(sed -n 's/^# respawn: *//p' script.txt)
if [ -n "$car" ]; then
  "$carsave" write "$here/cars/$car.json" data/saves/car_red.save || fail "cannot write $car"
fi
args=(--headless --no-draw --log --road "$road" --slot 0 --seconds "$seconds" --screen "$screen"
  --dpi "$dpi" --script script.txt --data-dir data)
[ -n "$safe" ] && args+=(--safe-area "$safe")
[ -n "$respawn" ] && args+=(--respawn "$respawn")
"$game" "${args[@]}" >out.txt 2>err.txt || fail "exit code $?: $(tail -3 err.txt)"

check_shots
check_expected
check_never
check_first_ending
echo "ok: $case on $screen, screenshots in $work/shots"
