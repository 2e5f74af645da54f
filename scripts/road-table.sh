#!/usr/bin/env bash
# road-table.sh GAME [ROAD...]: drives every default car over every road (or the roads named)
# headless with the autopilot and prints one line per run: finished before the tank ran dry, or
# how the run ended instead. A run lasts 60 s of game time, which the tank outlasts by the
# road's loading frame, so a finish logged at all came before the tank ran dry; a head hit
# logged before it spoils the run. Exits 1 when any run did not finish.
set -u
game=${1:?usage: road-table.sh GAME [ROAD...]}
shift
content=$(cd "$(dirname "$0")/../content" && pwd)
roads=("$@")
if [ ${#roads[@]} -eq 0 ]; then
  mapfile -t roads < <(grep -o '"levelScene": *"[^"]*"' "$content/catalogue/roads.json" | sed 's/.*"\([^"]*\)"$/\1/')
fi
slots=$(grep -c '"defaultCar"' "$content/catalogue/cars.json")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
for road in "${roads[@]}"; do
  for ((slot = 0; slot < slots; ++slot)); do
    log="$work/$road.$slot.txt"
    "$game" --headless --no-draw --autopilot --road "$road" --slot "$slot" --log --seconds 60 \
      --data-dir "$work/data" 2>"$log" >/dev/null
    first=$(grep -m1 -oE "WE ARE FINISH|Hit head" "$log")
    case "$first" in
      "WE ARE FINISH") result="finish" ;;
      "Hit head") result="HEAD HIT"; failed=1 ;;
      *) result="NOT FINISHED"; failed=1 ;;
    esac
    printf '%-12s slot %d  %s\n' "$road" "$slot" "$result"
  done
done
exit $failed
