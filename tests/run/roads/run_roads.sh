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

shots=$(grep -c ' screenshot ' script.txt)
made=$(find shots -name '*.png' -size +10k | wc -l)
[ "$made" -eq "$shots" ] || fail "$made of $shots screenshots written"
while read -r line; do
  grep -qF "$line" err.txt || fail "no '$line' in the log"
done < <(sed -n 's/^# expect: *//p' script.txt)
while read -r line; do
  grep -qF "$line" err.txt && fail "'$line' in the log"
done < <(sed -n 's/^# never: *//p' script.txt)
# The first ending the run logs is the one the case is about.
want=$(sed -n 's/^# first: *//p' script.txt)
if [ -n "$want" ]; then
  got=$(grep -m1 -oE "WE ARE FINISH|Hit head|Car destroyed|Out of fuel" err.txt)
  [ "$got" = "$want" ] || fail "the run's first ending is '$got', not '$want'"
fi
echo "ok: $case on $screen, screenshots in $work/shots"
