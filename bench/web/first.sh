#!/usr/bin/env bash
# first.sh [RUNS]: the browser page's first start at 10 Mbit/s and 40 ms round trip, RUNS times
# (default 5), each held to the goal of the car screen's first frame within 3 s of navigation
# and at most 2 MB before it; prints each run's figures and the median time. Needs the page
# (scripts/web.sh) and the desktop build (build/ci) that the web tests use.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
runs=${1:-5}
game=$root/build/ci/game/boltbuggies
times=()
for i in $(seq "$runs"); do
  out=$(BB_WEB_FIRST_MS=3000 bash "$root/tests/run/web/run_web.sh" first "$root/build/web" "$game" \
    "$root/build/bench-web/first-$i" 2>&1) || { echo "$out" | tail -5; echo "first.sh: run $i missed the goal" >&2; }
  line=$(grep -o 'first frame of the car screen after [0-9]* ms.*' <<<"$out" || true)
  echo "run $i: ${line:-no figure}"
  ms=$(grep -o 'after [0-9]* ms' <<<"$line" | grep -o '[0-9]*' || true)
  [ -n "$ms" ] && times+=("$ms")
done
[ ${#times[@]} -gt 0 ] || exit 1
median=$(printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}')
echo "first.sh: median first frame ${median} ms over ${#times[@]} runs (goal 3000 ms)"
