#!/usr/bin/env bash
# run_garage.sh GAME CARSAVE SCRIPT WORKDIR SCREEN DPI SAFE_AREA LEAVE: plays a scripted build in
# the garage headless and checks what it must have done. LEAVE "back": every screenshot
# written, the car kept when the app went to the background, the cars screen reached, and the
# slot's save (through carsave dump) holding the new car: the parts just placed, each on a
# cell centre of the 0.5 grid, their meeting screws fastened, the new head. LEAVE "finish":
# the roads reached, the same car saved.
set -u
game=$1 carsave=$2 script=$3 work=$4 screen=$5 dpi=$6 safe=$7 leave=$8
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
fail() { echo "FAIL: $*"; exit 1; }
args=(--headless --log --seconds 20 --screen "$screen" --dpi "$dpi" --script "$script"
      --data-dir data --safe-area "$safe")
BB_FIRST_SCENE=GarageScene "$game" "${args[@]}" >out.txt 2>err.txt || fail "exit code $?: $(tail -3 err.txt)"
shots=$(grep -c ' screenshot ' "$script")
made=$(find shots -name '*.png' -size +10k | wc -l)
[ "$made" -eq "$shots" ] || fail "$made of $shots screenshots written"
[ "$(grep -c 'Create New Item' err.txt)" -eq 5 ] || fail "not five parts pulled from the table"
case $leave in
  back) lines=("Garage: saving the car before the app leaves" "OnSceneLoaded: SelectCarScene") ;;
  finish) lines=("OnSceneLoaded: SelectRoadScene") ;;
  *) fail "unknown way out $leave" ;;
esac
for line in "${lines[@]}" "Saving... car car_red, head head_girl"; do
  grep -qF "$line" err.txt || fail "no '$line' in the log"
done
cmp -s shots/*/10_zoomed_in.png shots/*/11_zoomed_out.png && fail "the zoom changed nothing"
cmp -s shots/*/11_zoomed_out.png shots/*/12_panned.png && fail "the pan changed nothing"
"$carsave" dump data/saves/car_red.save >car.json 2>carsave.txt || fail "carsave: $(cat carsave.txt)"
python3 - car.json <<'PY' || fail "the saved car is not the one built"
import json, sys
car = json.load(open(sys.argv[1]))
def parts(key):
    return [(p["id"], p["localPosition"], p["screws"]) for p in car[key] or []]
want = {
    "CarItems_body": [("body_jeep", [0.75, -0.25], [True, True, False, True, True, True])],
    "CarItems_wheel": [("wheel_big", [-0.25, -0.75], [True]), ("wheel_big", [1.75, -0.75], [True])],
    "CarItems_engine": [("engine_v2", [2.25, -0.25], [True, True])],
    "CarItems_accessory": [("acc_spoiler", [-0.75, -0.25], [True, True])],
}
ok = car["headId"] == "head_girl" and car["dummyItem"]["screws"] == [False, True]
for key, expected in want.items():
    got = parts(key)
    if len(got) != len(expected):
        print(key, "has", len(got), "parts"); ok = False; continue
    for (gid, gpos, gscrews), (wid, wpos, wscrews) in zip(got, expected):
        on_grid = all(abs((v - 0.25) / 0.5 - round((v - 0.25) / 0.5)) < 1e-6 for v in gpos[:2])
        if gid != wid or not on_grid or [round(v, 4) for v in gpos[:2]] != wpos or gscrews != wscrews:
            print(key, gid, gpos, gscrews, "expected", wid, wpos, wscrews); ok = False
sys.exit(0 if ok else 1)
PY
echo "ok: $(basename "$script")"
