#!/usr/bin/env bash
# road_case.sh CASE GAME CARSAVE WORKDIR SCREEN DPI [SAFE_AREA]: plays the road case
# road_CASE.txt of this folder headless on a posed device and checks its screenshots and log.
# Header lines of a case: "# road:", "# seconds:", "# slot: N" (default 0) or "# slot: all"
# (the case once for every default car, @SLOT in its script standing for the slot),
# "# respawn: N" (start as a continue from respawn point N), "# autopilot: yes",
# "# car: FILE" (a carsave JSON beside this script, saved as the slot's car), and the checks:
# "# expect: LINE", "# never: LINE", "# count: N LINE" (exactly N times), "# order: LINE" (the
# order lines appear in the log in the order given). Places on the screen are filled in by
# road_script (../road_script.sh).
set -u
case=$1 game=$2 carsave=$3 work=$4 screen=$5 dpi=$6 safe=${7:-}
here=$(cd "$(dirname "$0")" && pwd)
content=$(cd "$here/../../../content" && pwd)
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
export XDG_CACHE_HOME="$work/cache"
fail() { echo "FAIL ($case${slot:+, slot $slot}): $*"; exit 1; }

# shellcheck source=../road_script.sh
. "$here/../road_script.sh"
road_script "$here/road_$case.txt" "$work" "$screen" "$safe" >case.txt
field() { sed -n "s/^# $1: *//p" case.txt; }

slots=$(field slot)
case $slots in
  all) slots=$(seq 0 $(($(grep -c '"defaultCar"' "$content/catalogue/cars.json") - 1))) ;;
  "") slots=0 ;;
esac
for slot in $slots; do
  rm -rf data && mkdir -p data/saves
  sed "s/@SLOT/$slot/g" case.txt >script.txt
  car=$(field car)
  if [ -n "$car" ]; then
    id=$(grep -o '"carId": *"[^"]*"' "$here/$car" | sed 's/.*"\([^"]*\)"$/\1/')
    "$carsave" write "$here/$car" "data/saves/$id.save" || fail "cannot write $car"
  fi
  args=(--headless --no-draw --log --road "$(field road)" --slot "$slot"
    --seconds "$(field seconds)" --screen "$screen" --dpi "$dpi" --script script.txt --data-dir data)
  [ -n "$safe" ] && args+=(--safe-area "$safe")
  [ -n "$(field respawn)" ] && args+=(--respawn "$(field respawn)")
  [ "$(field autopilot)" = yes ] && args+=(--autopilot)
  log=log.$slot.txt
  "$game" "${args[@]}" >out.txt 2>"$log" || fail "exit code $?: $(tail -3 "$log")"

  shots=$(grep -c ' screenshot ' script.txt)
  made=$(grep -o 'shots/[^ ]*' script.txt | while read -r f; do [ -s "$f" ] && echo "$f"; done | wc -l)
  [ "$made" -eq "$shots" ] || fail "$made of $shots screenshots written"
  while read -r line; do
    [ -z "$line" ] || grep -qF "$line" "$log" || fail "no '$line' in the log"
  done < <(field expect)
  while read -r line; do
    [ -z "$line" ] || ! grep -qF "$line" "$log" || fail "'$line' in the log"
  done < <(field never)
  while read -r n line; do
    [ -z "$n" ] && continue
    got=$(grep -cF "$line" "$log")
    [ "$got" -eq "$n" ] || fail "'$line' $got times in the log, not $n"
  done < <(field count)
  from=1
  while read -r line; do
    [ -z "$line" ] && continue
    at=$(tail -n +"$from" "$log" | grep -nF -m1 "$line" | cut -d: -f1)
    [ -n "$at" ] || fail "no '$line' after line $from of the log"
    from=$((from + at))
  done < <(field order)
done
echo "ok: $case on $screen, screenshots in $work/shots"
