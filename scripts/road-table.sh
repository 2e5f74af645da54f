#!/usr/bin/env bash
# road-table.sh [--autopilot | --gas-only] [--easy on|off] [--seconds S] GAME [ROAD...]: drives
# every default
# car over every road (or the roads named) headless and prints the car x road table, one line a
# run: finished before the tank ran dry, or how the run ended instead; the last line is
# "finished N of M". --autopilot (the default) lets the game drive; --gas-only holds the gas from
# the start and nothing else, as a small child does. --easy sets the grown-ups' easy driving
# switch for the runs (the game's own default, on, otherwise). A run lasts 60 s of game time,
# which the tank outlasts by the road's loading frame, so a finish logged at all came before the
# tank ran dry; a head hit logged before it spoils the run. --seconds S stops each run sooner (a
# shorter table for roads known to be done by then). Runs go BB_JOBS (3) at a time.
# Exits 1 when any run did not finish.
set -u
usage() {
  echo "usage: road-table.sh [--autopilot | --gas-only] [--easy on|off] [--seconds S] GAME [ROAD...]" >&2
  exit 2
}
drive=autopilot easy= seconds=60
while [ $# -gt 0 ]; do
  case "$1" in
    --autopilot) drive=autopilot ;;
    --gas-only) drive=gas ;;
    --easy)
      [ $# -ge 2 ] || usage
      case "$2" in on) easy=1 ;; off) easy=0 ;; *) usage ;; esac
      shift
      ;;
    --seconds)
      [ $# -ge 2 ] && [ "$2" -ge 1 ] 2>/dev/null && [ "$2" -le 60 ] || usage
      seconds=$2
      shift
      ;;
    --*) usage ;;
    *) break ;;
  esac
  shift
done
[ $# -ge 1 ] || usage
game=$1
shift
content=$(cd "$(dirname "$0")/../content" && pwd)
roads=("$@")
if [ ${#roads[@]} -eq 0 ]; then
  mapfile -t roads < <(grep -o '"levelScene": *"[^"]*"' "$content/catalogue/roads.json" | sed 's/.*"\([^"]*\)"$/\1/')
fi
slots=$(grep -c '"defaultCar"' "$content/catalogue/cars.json")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The gas goes down once the road has loaded and stays down: the up arrow works the gas pedal.
echo "0.10 key down up" >"$work/gas.txt"
mode=(--autopilot)
[ "$drive" = gas ] && mode=(--script "$work/gas.txt")

run() {
  local road=$1 slot=$2 data="$work/data.$1.$2"
  mkdir -p "$data"
  [ -n "$easy" ] && printf '{"EasyDriving":%s}' "$easy" >"$data/prefs.json"
  "$game" --headless --no-draw "${mode[@]}" --road "$road" --slot "$slot" --log --seconds "$seconds" \
    --data-dir "$data" 2>"$work/$road.$slot.txt" >/dev/null
}

jobs_max=${BB_JOBS:-3}
for road in "${roads[@]}"; do
  for ((slot = 0; slot < slots; ++slot)); do
    while [ "$(jobs -rp | wc -l)" -ge "$jobs_max" ]; do wait -n; done
    run "$road" "$slot" &
  done
done
wait

failed=0 finished=0 total=0
for road in "${roads[@]}"; do
  for ((slot = 0; slot < slots; ++slot)); do
    first=$(grep -m1 -oE "WE ARE FINISH|Hit head" "$work/$road.$slot.txt")
    case "$first" in
      "WE ARE FINISH") result="finish" finished=$((finished + 1)) ;;
      "Hit head") result="HEAD HIT" failed=1 ;;
      *) result="NOT FINISHED" failed=1 ;;
    esac
    total=$((total + 1))
    printf '%-12s slot %d  %s\n' "$road" "$slot" "$result"
  done
done
echo "finished $finished of $total"
exit $failed
