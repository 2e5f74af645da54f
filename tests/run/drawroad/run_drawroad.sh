#!/usr/bin/env bash
# run_drawroad.sh CASE GAME WORKDIR SCREEN DPI: one drawn-road case, headless.
#   hill     three strokes with a gap, saved and driven; shown on the carousel with its thumbnail;
#            then driven to the finish by every default car (the phone) or the first (the tablet)
#   scribble a looping stroke, wall a near-vertical wall: saved, and the autopilot finishes
#   dot      a dot makes no road: no file, the go flag says no
#   damaged  a damaged drawn road is set aside as .bad, its card goes, the game plays on
#   delete   the trash button's held tick removes the file and the card
set -u
case=$1 game=$2 work=$3 screen=$4 dpi=$5
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work" && mkdir -p "$work/data" && cd "$work" || exit 1
export XDG_CACHE_HOME="$work/cache"
w=${screen%x*} h=${screen#*x}
fail() { echo "FAIL ($case on $screen): $*"; exit 1; }
play() {  # play LOG SCENE SECONDS SCRIPT [more options]
  local log=$1 scene=$2 seconds=$3 script=$4
  shift 4
  BB_FIRST_SCENE=$scene "$game" --headless --no-draw --log --seconds "$seconds" --screen "$screen" \
    --dpi "$dpi" --script "$script" --data-dir data "$@" >/dev/null 2>"$log" ||
    fail "exit code $?: $(grep -v '^ ' "$log" | tail -3)"
}
expect() { grep -qF "$2" "$1" || fail "no '$2' in $1"; }
shots() {
  local made
  made=$(find shots -name '*.png' -size +10k | wc -l)
  [ "$made" -eq "$1" ] || fail "$made of $1 screenshots written"
}
# Carousel: swipes to the left until the card named is in the middle, then a layout line.
carousel() {
  local t=1 i
  for i in $(seq "$1"); do
    printf '%s down %d %d\n%s move %d %d\n%s up %d %d\n' "$t" $((w * 3 / 4)) $((h / 2)) \
      "$t.1" $((w / 2)) $((h / 2)) "$t.2" $((w / 4)) $((h / 2))
    t=$((t + 1))
  done
  echo "$t layout"
  echo "$t.1 screenshot shots/carousel.png"
}
roads=5  # the built-in roads before the drawn ones

case $case in
hill | scribble | wall | dot)
  python3 "$here/drawing.py" "$case" "$w" "$h" >draw.txt || fail "no script"
  end=$(tail -1 draw.txt | cut -d' ' -f1)
  play draw.log DrawRoadScene "$(python3 -c "print($end + 0.5)")" draw.txt --autopilot
  if [ "$case" = dot ]; then
    expect draw.log "Drawn road refused: nothing drawn"
    [ -z "$(ls data/roads 2>/dev/null)" ] || fail "a dot made a file: $(ls data/roads)"
    # Back to the roads and into the drawing card again: the dot is still there.
    back=$(grep -m1 "Control BackButton at" draw.log | sed 's/.* at \([0-9]*,[0-9]*\).*/\1/')
    # The middle card: the carousel's row stands 60 canvas units above the middle, the
    # canvas laid out against the width on narrow screens, between width and height on wide.
    card=$(python3 -c "import math; w, h = $w, $h; s = w / 1920 if w < 2 * h else math.sqrt(w / 1920 * h / 1080); print(w // 2, round(h / 2 + 60 * s))")
    {
      python3 "$here/drawing.py" dot "$w" "$h" | grep -v driving
      t=$(python3 -c "import math; print(math.ceil($end))")
      printf '%s down %s\n%s up %s\n' "$t" "${back/,/ }" "$t.1" "${back/,/ }"
      for i in $(seq $((roads + 1))); do
        t=$((t + 1))
        printf '%s down %d %d\n%s move %d %d\n%s up %d %d\n' "$t" $((w * 3 / 4)) $((h / 2)) \
          "$t.1" $((w / 2)) $((h / 2)) "$t.2" $((w / 4)) $((h / 2))
      done
      printf '%s down %s\n%s up %s\n' "$((t + 1))" "$card" "$((t + 1)).1" "$card"
    } >again.txt
    t=$(tail -1 again.txt | cut -d' ' -f1 | cut -d. -f1)
    play again.log DrawRoadScene $((t + 3)) again.txt
    expect again.log "OnSceneLoaded: SelectRoadScene"
    expect again.log "Drawing kept: 1 strokes"
    echo "ok: a dot makes no road, and the drawing waits for the child's return"
    exit 0
  fi
  expect draw.log "Drawn road saved: roads/drawn-1.json"
  expect draw.log "OnSceneLoaded: drawn-1"
  [ -f data/roads/drawn-1.json ] || fail "no data/roads/drawn-1.json"
  if [ "$case" = hill ]; then  # the gap stays a gap, with its dead zone
    python3 -c "import json,sys; r=json.load(open(sys.argv[1])); sys.exit(len(r['ground']) != 2 or len(r['deadZones']) != 3)" \
      data/roads/drawn-1.json || fail "not two ground pieces with a dead zone between"
  fi
  cars=0
  [ "$case" = hill ] && [ "$w" -gt $((h * 3 / 2)) ] && cars="0 1 2 3 4 5"
  grep -qF "WE ARE FINISH" draw.log && fail "finished before the road was seen"
  for slot in $cars; do
    "$game" --headless --no-draw --log --autopilot --road drawn-1 --slot "$slot" --seconds 40 \
      --data-dir data >/dev/null 2>"car$slot.log" || fail "slot $slot: exit code $?"
    got=$(grep -m1 -oE "WE ARE FINISH|Hit head|Car destroyed|Out of fuel" "car$slot.log")
    [ "$got" = "WE ARE FINISH" ] || fail "slot $slot: the run ends with '${got:-nothing}'"
  done
  if [ "$case" = hill ]; then
    "$game" --headless --no-draw --autopilot --road drawn-1 --slot 0 --seconds 0.1 --data-dir data \
      >/dev/null 2>&1 || fail "drawn-1 does not start from the command line"
    # A continue on a drawn road starts from its own respawn point, as on a built-in one.
    "$game" --headless --no-draw --log --road drawn-1 --slot 0 --respawn 1 --seconds 0.1 \
      --data-dir data >/dev/null 2>respawn.log || fail "--respawn 1 on drawn-1: $(tail -1 respawn.log)"
    expect respawn.log "Road continued at"
    carousel $roads >carousel.txt
    play carousel.log SelectRoadScene $((roads + 2)) carousel.txt
    expect carousel.log "Road thumbnail drawn: roads/drawn-1.json"
    expect carousel.log "Control Road drawn-1(Clone)"
    expect carousel.log "Control TrashButton"
    ls cache/BoltBuggies/art/drawn-*.png >/dev/null 2>&1 || fail "no thumbnail in the art cache"
    shots 4
  else
    shots 1
  fi
  echo "ok: $case on $screen, screenshots in $work/shots"
  ;;
damaged | delete)
  mkdir -p data/roads
  cp "$here/gentle.json" data/roads/drawn-1.json
  cp "$here/gentle.json" data/roads/drawn-2.json
  if [ "$case" = damaged ]; then
    python3 -c "import json,sys; r=json.load(open(sys.argv[1])); del r['finish']; json.dump(r, open(sys.argv[1], 'w'))" data/roads/drawn-1.json
    carousel $roads >carousel.txt
    play carousel.log SelectRoadScene $((roads + 3)) carousel.txt
    expect carousel.log "Drawn road refused: roads/drawn-1.json: finish: missing"
    expect carousel.log "Drawn road kept aside: roads/drawn-1.json.bad"
    [ -f data/roads/drawn-1.json.bad ] && [ ! -e data/roads/drawn-1.json ] || fail "not set aside"
    grep -qF "Control Road drawn-1(Clone)" carousel.log && fail "the damaged road has a card"
    expect carousel.log "Control Road drawn-2(Clone)"
    echo "ok: a damaged drawn road is set aside, the game goes on"
  else
    carousel $roads >carousel.txt
    play layout.log SelectRoadScene $((roads + 2)) carousel.txt
    # The trash button of the middle card, drawn-1's, follows its card in the layout.
    at=$(awk '/Control Road drawn-1\(Clone\)/ { n = 1 } n && /Control TrashButton at/ { for (i = 1; i < NF; i++) if ($i == "at") print $(i + 1); exit }' layout.log)
    [ -n "$at" ] || fail "no trash button"
    t=$((roads + 2))
    carousel $roads | grep -v layout >delete.txt
    printf '%s down %s\n%s up %s\n%s layout\n' "$t" "${at/,/ }" "$t.2" "${at/,/ }" "$t.8" >>delete.txt
    play delete.log SelectRoadScene $((t + 1)) delete.txt
    expect delete.log "Delete drawn road? roads/drawn-1.json"
    yes=$(grep "Control Yes at" delete.log | tail -1 | sed 's/.* at \([0-9]*,[0-9]*\).*/\1/')
    [ -n "$yes" ] || fail "no held tick in the popup"
    carousel $roads | grep -v layout >delete.txt
    printf '%s down %s\n%s up %s\n' "$t" "${at/,/ }" "$t.2" "${at/,/ }" >>delete.txt
    printf '%s screenshot shots/delete_popup.png\n' "$t.8" >>delete.txt
    printf '%s down %s\n%s up %s\n' "$((t + 1))" "${yes/,/ }" "$((t + 3)).5" "${yes/,/ }" >>delete.txt
    echo "$((t + 5)) layout" >>delete.txt
    play delete.log SelectRoadScene $((t + 6)) delete.txt
    expect delete.log "Drawn road deleted: roads/drawn-1.json"
    [ ! -e data/roads/drawn-1.json ] || fail "the file is still there"
    [ -f data/roads/drawn-2.json ] || fail "the other drawn road went too"
    pictures=$(find cache/BoltBuggies/art -name 'drawn-*.png' | wc -l)
    [ "$pictures" -eq 1 ] || fail "$pictures road pictures in the art cache, not the other road's alone"
    tail -n +"$(grep -n 'Drawn road deleted' delete.log | cut -d: -f1)" delete.log |
      grep -qF "Control Road drawn-1(Clone)" && fail "the card is still there"
    echo "ok: a deleted drawn road loses its file and its card"
  fi
  ;;
*) fail "unknown case" ;;
esac
