#!/usr/bin/env bash
# garage_check.sh CASE GAME CARSAVE WORKDIR SCREEN DPI SAFE_AREA DEVICE: plays one of the
# garage's lost-work scripts (garage_CASE_DEVICE.txt) headless and checks the saves it leaves
# with carsave dump, and the log.
set -u
case=$1 game=$2 carsave=$3 work=$4 screen=$5 dpi=$6 safe=$7 dev=$8
here=$(cd "$(dirname "$0")" && pwd)
script=$here/garage_${case}_${dev}.txt
rm -rf "$work" && mkdir -p "$work/data/saves" && cd "$work" || exit 1
export XDG_CACHE_HOME="$work/cache"
fail() { echo "FAIL (garage $case on $dev): $*"; exit 1; }
seconds=$(sed -n 's/^# seconds: *//p' "$script")
play() {  # play SCRIPT SECONDS LOG [FIRST_SCENE]
  local first=${4:-}
  env ${first:+BB_FIRST_SCENE=$first} "$game" --headless --no-draw --log --seconds "$2" \
    --screen "$screen" --dpi "$dpi" --safe-area "$safe" --script "$1" --data-dir data \
    >"$3.out" 2>"$3" || fail "exit code $?: $(tail -3 "$3")"
}
dump() { "$carsave" dump "data/saves/$1.save" >"$1.json" 2>carsave.txt || fail "carsave: $(cat carsave.txt)"; }
logged() { grep -qF "$1" "$2" || fail "no '$1' in $2"; }
# The saved cars against what the case must have left (garage_saves.py).
check() { python3 "$here/garage_saves.py" "$@" || fail "the saved car is not what was built"; }

case $case in
  taps)
    play "$script" "$seconds" log.txt
    cars=$(python3 -c "import json; print(' '.join(s['id'] for s in json.load(open('$here/../../../content/catalogue/cars.json'))['allCars']))")
    for car in $cars; do
      logged "Saving... car $car," log.txt
      dump "$car"
    done
    check taps $cars
    ;;
  drops)
    play "$script" "$seconds" log.txt GarageScene
    logged "OnSceneLoaded: SelectCarScene" log.txt
    dump car_red && check drops car_red
    ;;
  leave_*)
    play "$script" "$seconds" log.txt GarageScene
    case $case in
      leave_back) logged "OnSceneLoaded: SelectCarScene" log.txt ;;
      leave_finish) logged "OnSceneLoaded: SelectRoadScene" log.txt ;;
      *) logged "Garage: saving the car before the app leaves" log.txt ;;
    esac
    dump car_red && check leave car_red
    ;;
  held_*)
    play "$script" "$seconds" log.txt GarageScene
    logged "Garage: saving the car before the app leaves" log.txt
    dump car_red && check held car_red
    ;;
  full)
    python3 "$here/garage_saves.py" make-full car_full.json || fail "cannot make the full car"
    "$carsave" write car_full.json data/saves/car_red.save || fail "carsave write failed"
    play "$script" "$seconds" log.txt GarageScene
    [ "$(grep -c 'Create New Item' log.txt)" -eq 1 ] || fail "not exactly one part given"
    logged "Garage: the car is full, the table gives no more parts" log.txt
    grep -q "would not load again" log.txt && fail "a save was refused"
    dump car_red && check full car_red
    # The next visit loads the full car as it was saved, and leaves it as it is.
    printf '1.20 down %s\n1.25 up %s\n' "$(python3 "$here/garage_saves.py" back "$dev")" \
      "$(python3 "$here/garage_saves.py" back "$dev")" >again.txt
    play again.txt 2.5 again_log.txt GarageScene
    grep -q "damaged" again_log.txt && fail "the full car was set aside on the next visit"
    logged "Saving... car car_red," again_log.txt
    dump car_red && check full car_red
    ;;
  *) fail "unknown case" ;;
esac
echo "ok: garage $case on $dev"
