#!/usr/bin/env bash
# hostile-memory.sh [GAME [CARSAVE]]: every run.hostile case of tests/run/hostile/content.py on
# the release build, each checked for a peak memory under 300 MB as well (the sanitized CI runs
# check the behaviour only: the sanitizers' own memory would hide the game's).
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
game=${1:-$root/build/release/game/boltbuggies}
carsave=${2:-$root/build/release/tools/carsave/carsave}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cases=$(sed -n '/^foreach(case/,/)/p' "$root/tests/run/hostile/CMakeLists.txt" |
  sed 's/foreach(case//; s/)//' | tr -s ' \n' '\n' | grep .)
failed=0
for case in $cases; do
  BB_MAX_PEAK_MB=300 python3 "$root/tests/run/hostile/content.py" "$case" "$game" \
    "$root/content" "$work/$case" "$carsave" || failed=1
done
exit $failed
