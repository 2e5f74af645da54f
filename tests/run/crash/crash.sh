#!/usr/bin/env bash
# crash.sh WRITER RUNS CRASH_SAVER CARSAVE WORKDIR: RUNS times, starts a writer saving cars
# into one save file and kills it with SIGKILL after a random 0-40 ms; then the file must
# decode (carsave dump) to one of the two cars written, whole. WRITER is "store" (the game's
# CarsManager::SaveCar, in crash_saver) or "carsave" (`carsave write`, two cars by turns).
# Prints how many kills landed while a write was under way (a temporary was left behind).
# scripts/crash-soak.sh runs it 1,000 times.
set -u
writer=$1 runs=$2 saver=$3 carsave=$4 work=$5
rm -rf "$work" && mkdir -p "$work/data/saves" && cd "$work" || exit 1
fail() { echo "FAIL: $*"; exit 1; }
save=data/saves/car_crash.save

# The two cars each writer writes, and their dumps to compare against.
car() {  # car PARTS FASTENED: the car as carsave's JSON
  awk -v parts="$1" -v fastened="$2" 'BEGIN {
    head = fastened == "true" ? "head_a" : "head_b"
    printf "{\"carId\": \"car_crash\", \"headId\": \"%s\", \"dummyItem\": {\"id\": \"dummy_item\", ", head
    printf "\"localPosition\": [0, 0, 0], \"globalPosition\": [0, 0, 0], \"screws\": []}, \"CarItems_body\": ["
    for (i = 0; i < parts; ++i) {
      f = i * 0.5
      printf "%s{\"id\": \"body_%d\", \"localPosition\": [%s, %s, 0], \"globalPosition\": [%s, %s, 0], ", \
        (i ? ", " : ""), i, f, (i ? "-" f : "-0.0"), f, f
      printf "\"screws\": [%s, %s, %s]}", fastened, fastened, fastened
    }
    printf "], \"CarItems_engine\": [], \"CarItems_accessory\": [], \"CarItems_wheel\": []}\n"
  }'
}
# The big car holds as many parts as a car may (kMaxParts).
car 100 true >big.json && car 3 false >small.json || fail "cannot make the cars"
"$carsave" write big.json big.save && "$carsave" write small.json small.save || fail "carsave write"
"$carsave" dump big.save >big.dump && "$carsave" dump small.save >small.dump || fail "carsave dump"

torn=0 midway=0
for ((run = 1; run <= runs; ++run)); do
  cp small.save "$save"
  # Its own process group, so that the kill takes the writer and anything it runs at once.
  if [ "$writer" = store ]; then
    setsid "$saver" data &
  else
    setsid bash -c 'while :; do "$1" write big.json "$2"; "$1" write small.json "$2"; done' \
      loop "$carsave" "$save" &
  fi
  pid=$!
  sleep "0.0$(( RANDOM % 40 + 10 ))"
  kill -KILL -- "-$pid" 2>/dev/null || kill -KILL "$pid"
  wait "$pid" 2>/dev/null
  ls data/saves/*.tmp >/dev/null 2>&1 && midway=$((midway + 1))
  rm -f data/saves/*.tmp
  if ! "$carsave" dump "$save" >now.dump 2>err.txt; then
    torn=$((torn + 1)); echo "run $run: $(cat err.txt)"; continue
  fi
  cmp -s now.dump big.dump || cmp -s now.dump small.dump || { torn=$((torn + 1)); echo "run $run: another car"; }
done
echo "$writer: $runs kills, $midway during a write, $torn torn files"
[ "$torn" -eq 0 ] || fail "$torn of $runs files torn"
echo "ok: crash.$writer"
