#!/usr/bin/env bash
# soak.sh GAME SEED SECONDS WORKDIR [OPTION...]: plays SECONDS of game time of random input
# from SEED, headless, with a fresh data folder and any further game options; fails on a non-zero exit (a crash, a sanitizer report,
# a leak), on any error or sanitizer line in the log, or when the play never left the car
# selection for the garage and the road selection. Prints the scenes it visited.
set -u
game=$1 seed=$2 seconds=$3 work=$4
shift 4
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
fail() { echo "FAIL (seed $seed): $*"; exit 1; }
"$game" --headless --log --monkey "$seed" --seconds "$seconds" --data-dir data "$@" >out.txt 2>err.txt
rc=$?
[ $rc -eq 0 ] || fail "exit code $rc: $(grep -m3 -E 'ERROR|error|SUMMARY' err.txt)"
if grep -qE '^error: |runtime error|AddressSanitizer|LeakSanitizer|SUMMARY:' err.txt; then
  fail "$(grep -m5 -E '^error: |runtime error|AddressSanitizer|LeakSanitizer|SUMMARY:' err.txt)"
fi
visited=$(sed -n 's/^OnSceneLoaded: //p' err.txt | sort | uniq -c | awk '{printf "%s x%s, ", $2, $1}')
for scene in SelectCarScene GarageScene SelectRoadScene; do
  grep -qx "OnSceneLoaded: $scene" err.txt || fail "never reached $scene (visited: $visited)"
done
echo "ok: seed $seed, $seconds s of play: ${visited%, }"
