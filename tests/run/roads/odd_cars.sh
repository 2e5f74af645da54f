#!/usr/bin/env bash
# odd_cars.sh GAME CARSAVE WORKDIR: cars no garage default would make (parts the catalogue
# lacks, a head it lacks, half the screws loose, a car of forty parts) driven by the autopilot
# over the hardest road: each run exits normally and ends one way or another.
set -u
game=$1 carsave=$2 work=$3 here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
for car in loose half large odd; do
  mkdir -p "$car/saves"
  "$carsave" write "$here/cars/$car.json" "$car/saves/car_red.save" || { echo "FAIL: $car"; exit 1; }
  "$game" --headless --no-draw --autopilot --log --road RoadMoon --slot 0 --seconds 62 \
    --data-dir "$car" >/dev/null 2>"$car.txt" || { echo "FAIL: $car: exit code $?"; exit 1; }
  grep -qE "WE ARE FINISH|Car destroyed|Out of fuel" "$car.txt" || { echo "FAIL: $car never ended"; exit 1; }
done
echo "ok: odd cars"
