#!/usr/bin/env bash
# catalogue.sh CASE GAME CONTENT WORK: the game on a copy of its content.
#   bad_entries: one bad part, head, default car and road (a missing file, and a road of
#     100,000 ground points, over the loader's bound): the game starts without them, each named.
#   long_road: a road of as many ground points as the bound allows loads and is driven.
#   broken_start: no road left usable: the start stops, with a window showing the crashed car.
set -u
case=$1 game=$2 content=$3 work=$4
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work" && mkdir -p "$work/content" && cd "$work" || exit 1
fail() { echo "FAIL: $*"; exit 1; }
for entry in "$content"/*; do ln -s "$entry" "content/$(basename "$entry")"; done
rm content/catalogue content/roads && cp -r "$content/catalogue" "$content/roads" content/
edit() { # edit FILE PYTHON: changes the JSON document `d` of content/FILE
  python3 - "content/$1" "$2" <<'PY' || fail "cannot edit $1"
import json, sys
path, code = sys.argv[1], sys.argv[2]
d = json.load(open(path))
exec(code)
json.dump(d, open(path, "w"), indent=1)
PY
}
logged() { grep -qF -- "$1" log.txt || fail "the log does not say '$1'"; }
run() { # run SECONDS [ARGS...]
  local seconds=$1
  shift
  local start=$(date +%s%N)
  BB_CONTENT_DIR="$work/content" XDG_CACHE_HOME="$work/cache" timeout 60 "$game" --headless \
    --no-draw --log --screen 2340x1080 --dpi 400 --seconds "$seconds" --data-dir data "$@" \
    >out.txt 2>log.txt || fail "exit code $?: $(tail -3 log.txt)"
  ms=$((($(date +%s%N) - start) / 1000000))
}
case $case in
bad_entries)
  edit catalogue/parts.json '
for p in d["accessories"]["items"]:
    if p["id"] == "acc_duck": p["template"] = "parts/nowhere.json"'
  edit catalogue/heads.json '
for h in d["items"]:
    if h["id"] == "head_cat": h["headSortNum"] = "high"'
  edit catalogue/cars.json 'd["allCars"][1]["defaultCar"]["headId"] = "head_nobody"'
  edit catalogue/roads.json '
d["levels"] += [{"levelName": "Nowhere", "levelScene": "RoadNowhere"},
                {"levelName": "Long", "levelScene": "RoadLong"}]'
  python3 "$here/long_road.py" "$content/roads/RoadMeadow.json" content/roads/RoadLong.json 100000
  run 2.1 --script "$here/cars.txt"
  [ -s shots/cars.png ] || fail "no car screen"
  logged "Catalogue: left out parts.json: accessories.items[9].template: cannot build"
  logged "Catalogue: left out heads.json: items[3].headSortNum: expected an integer"
  logged "Catalogue: left out cars.json: allCars[1].defaultCar.headId: unknown head"
  logged "Catalogue: left out roads.json: levels[5].levelScene: roads/RoadNowhere.json"
  logged "Catalogue: left out roads.json: levels[6].levelScene: roads/RoadLong.json: ground[0].points: a road holds at most 2500 ground points"
  [ -s data/saves/car_red.save ] && [ ! -e data/saves/car_blue.save ] ||
    fail "the slots are not the catalogue's usable ones"
  echo "started in $ms ms without the bad entries"
  ;;
long_road)
  edit catalogue/roads.json 'd["levels"] += [{"levelName": "Long", "levelScene": "RoadLong"}]'
  python3 "$here/long_road.py" "$content/roads/RoadMeadow.json" content/roads/RoadLong.json 2500
  run 1 --road RoadLong --slot 0 --autopilot
  logged "RoadLong"
  grep -E "^error: " log.txt | head -3 | grep -q . && fail "errors: $(grep -E '^error: ' log.txt | head -3)"
  # Only a hang fails here (the 60 s guard above); how fast it loads is the road bench's business
  # and a busy machine's figure, printed for the record.
  echo "a road of 2,500 ground points loaded and driven for 1 s in $ms ms"
  ;;
broken_start)
  edit catalogue/roads.json 'd["levels"] = [{"levelName": "Nowhere", "levelScene": "RoadNowhere"}]'
  BB_CONTENT_DIR="$work/content" XDG_CACHE_HOME="$work/cache" timeout 60 "$game" --headless \
    --log --screen 2340x1080 --dpi 400 --seconds 1 --data-dir data --script "$here/broken.txt" \
    >out.txt 2>log.txt
  code=$?
  [ $code = 1 ] || fail "exit code $code, not 1"
  logged "bad content: roads.json: levels: needs at least one road"
  [ -s shots/broken.png ] || fail "no window drawn"
  echo "the start stopped with its window drawn"
  ;;
*) fail "no case $case" ;;
esac
