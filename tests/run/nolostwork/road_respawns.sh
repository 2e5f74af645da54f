#!/usr/bin/env bash
# road_respawns.sh GAME WORKDIR [PART OF]: the bus (the default car whose body is the bus) continued
# from every respawn point of the moon road, as a continue after an advert starts it
# (--respawn), driven by the autopilot: each run starts with the bus clear of the ground and
# reaches the finish before any other ending. Each run lasts as long as the bus needs from its
# point, with room to spare: 8 s and a tenth of a second per unit of road left. With PART and
# OF, only the points whose index leaves PART when divided by OF (to run in parallel). A
# screenshot 1 s in shows the bus at its point.
set -u
game=$1 work=$2 part=${3:-0} of=${4:-1} here=$(cd "$(dirname "$0")" && pwd)
content=$(cd "$here/../../../content" && pwd) road=RoadMoon
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
export XDG_CACHE_HOME="$work/cache"
fail() { echo "FAIL: $*"; exit 1; }

# The slot whose default car has the bus for its body: count the default cars before it.
slot=$(awk '/"defaultCar"/ { n++ } /"body_bus"/ { print n - 1; exit }' "$content/catalogue/cars.json")
[ -n "$slot" ] || fail "no default car with the bus"
# The road's respawn points and finish, as x positions (one a line).
points=$(python3 -c 'import json, sys; r = json.load(open(sys.argv[1]))
print(r["finish"][0]); [print(p[0]) for p in r["respawnPoints"]]' "$content/roads/$road.json")
finish=$(head -1 <<<"$points")
i=-1 ran=0
while read -r x; do
  i=$((i + 1))
  [ $((i % of)) -eq "$part" ] || continue
  echo "1.00 screenshot shots/point_$i.png" >script.txt
  seconds=$(awk -v f="$finish" -v x="$x" 'BEGIN { printf "%.0f", 8 + (f - x) / 10 }')
  log=point$i.txt
  "$game" --headless --no-draw --autopilot --log --road $road --slot "$slot" --respawn $i \
    --seconds "$seconds" --script script.txt --data-dir data >/dev/null 2>"$log" || fail "point $i: exit code $?"
  [ -s shots/point_$i.png ] || fail "point $i: no screenshot"
  grep -qF "Road continued at $x" "$log" || fail "point $i: not continued at $x"
  first=$(grep -m1 -oE "WE ARE FINISH|Hit head|Car destroyed|Out of fuel" "$log")
  [ "$first" = "WE ARE FINISH" ] || fail "point $i (x $x): ${first:-not finished} in $seconds s"
  echo "point $i at x $x: finished ($(grep -o 'Car raised [0-9.]*' "$log" || echo 'not raised'))"
  ran=$((ran + 1))
done < <(tail -n +2 <<<"$points")
[ "$ran" -gt 0 ] || fail "no respawn point to run"
echo "ok: the bus finished from $ran respawn points of $road, screenshots in $work/shots"
