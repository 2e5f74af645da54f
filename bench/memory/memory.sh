#!/usr/bin/env bash
# bench/memory/memory.sh [BUILD_DIR] [WxH...]: the game's resident memory in a real window
# under Xvfb (Mesa's GL), driven by an input script through the car screen, the garage, each
# road to its end (the autopilot drives, --autopilot) and back, twice. For each screen size
# (default 2340x1080 and 2048x1536) prints the peak and final resident memory of every stage
# and of the whole run beside a bare SDL window of the same size held on the screen
# (start_floor W H FRAMES), and each stage's growth from the first round to the second
# (bench/memory/stages.py says what a stage is and how its peak is read).
# Goals: every stage's peak under 100 MB above the floor at the phone size, 120 MB at the
# tablet size; growth under 5 MB. About 7 minutes a size: the roads run in real time.
set -eu
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=$(cd "${1:-$root/build/release}" && pwd)
shift || true
sizes=${*:-2340x1080 2048x1536}
game=$build/game/boltbuggies floor=${BB_FLOOR:-$build/bench/start/start_floor}
[ -x "$game" ] && [ -x "$floor" ] || { echo "build the release preset first"; exit 1; }
work=$(mktemp -d) xvfb=
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
cd "$work"
Xvfb -displayfd 3 -screen 0 2400x1600x24 -nolisten tcp 3>display.txt 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [ -s display.txt ] && break; sleep 0.1; done
export DISPLAY=:$(cat display.txt) SDL_AUDIODRIVER=dummy XDG_CACHE_HOME=$work/cache
roads=$(grep -o '"levelScene": *"[^"]*"' "$root/content/catalogue/roads.json" | wc -l)
drive=${BB_DRIVE_SECONDS:-45}

# route W H: the input script, in game seconds. The places are the controls' own, as an
# input script's `layout` line logs them at these sizes.
route() {
  local w=$1 h=$2 t=0 card_y finish_x finish_y back road_y popup_x popup_y garage_x garage_y
  if [ "$h" -gt 1200 ]; then
    card_y=800 finish_x=1888 finish_y=1382 back=160 road_y=832 popup_x=704 popup_y=613
    garage_x=160 garage_y=1382
  else
    card_y=570 finish_x=2196 finish_y=942 back=166 road_y=606 popup_x=804 popup_y=363
    garage_x=144 garage_y=942
  fi
  tap() { printf '%.2f down %d %d\n%.2f up %d %d\n' "$t" "$1" "$2" "$(echo "$t + 0.05" | bc)" "$1" "$2"; }
  wait_s() { t=$(echo "$t + $1" | bc); }
  swipe() {  # swipe FROM_X TO_X across the middle
    printf '%.2f down %d %d\n' "$t" "$1" $((h / 2))
    printf '%.2f move %d %d\n' "$(echo "$t + 0.1" | bc)" $((($1 * 2 + $2) / 3)) $((h / 2))
    printf '%.2f move %d %d\n' "$(echo "$t + 0.2" | bc)" $((($1 + $2 * 2) / 3)) $((h / 2))
    printf '%.2f up %d %d\n' "$(echo "$t + 0.3" | bc)" "$2" $((h / 2))
  }
  for round in 1 2; do
    wait_s 5; tap $((w / 2)) $card_y           # the middle car: its garage
    wait_s 5; tap $finish_x $finish_y          # finish: the roads
    # The road selection comes back at the road played last: first to the first road. A
    # screen's first frames in a window are long ones (its art arrives): the swipes wait.
    wait_s 2
    for _ in $(seq $((roads - 1))); do wait_s 1; swipe $((w / 4)) $((w * 3 / 4)); done
    for k in $(seq 0 $((roads - 1))); do
      [ "$k" -gt 0 ] && { wait_s 3; swipe $((w * 3 / 4)) $((w / 4)); }
      wait_s 1.5; tap $((w / 2)) $road_y       # the road
      wait_s "$drive"; tap $popup_x $popup_y   # the popup's back: the roads
    done
    wait_s 3; tap $back $back                  # the roads' back: the garage
    wait_s 5; tap $garage_x $garage_y          # the garage's back: the cars
  done
  wait_s 3
  printf '%.2f app quit\n' "$t"
}

hwm() { awk '/^VmHWM/ { printf "%.1f", $2 / 1024 }' "/proc/$1/status" 2>/dev/null; }
for size in $sizes; do
  w=${size%x*} h=${size#*x}
  "$floor" "$w" "$h" 180 >/dev/null &
  fpid=$! fpeak=0
  while kill -0 $fpid 2>/dev/null; do
    r=$(hwm $fpid); [ -n "$r" ] && fpeak=$r
    sleep 0.2
  done
  route "$w" "$h" >route.txt
  rm -rf data
  : >err.txt
  "$game" --log --autopilot --screen "$size" --dpi 400 --data-dir data --script route.txt \
    >out.txt 2>err.txt &
  gpid=$!
  python3 "$root/bench/memory/stages.py" $gpid err.txt "$fpeak" >table.txt
  wait $gpid || echo "  (the game exited with $?: $(tail -1 err.txt))"
  echo "$size: floor (start_floor, window held) $fpeak MB; ends of the roads: $(grep -o 'Road popup: [a-z]*' err.txt | sort | uniq -c | tr -s ' ' | tr '\n' ';')"
  cat table.txt
done
