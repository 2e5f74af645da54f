#!/usr/bin/env bash
# roundtrip.sh [BUILD_DIR] [ROUNDS]: the save round trip of the typical 10-part car, ours
# (nrbf_roundtrip, from BUILD_DIR, default build/release, else build/ci) against Mono's
# BinaryFormatter on the same car, taking turns ROUNDS times (default 5), then both medians
# side by side and their ratio. Needs mcs and mono (scripts/install-deps.sh installs them).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:+$(cd "$1" && pwd)}
rounds=${2:-5}
if [ -z "$build" ]; then
  build=$root/build/release
  [ -x "$build/bench/nrbf/nrbf_roundtrip" ] || build=$root/build/ci
fi
ours=$build/bench/nrbf/nrbf_roundtrip
[ -x "$ours" ] || { echo "no $ours: build the nrbf_roundtrip target first"; exit 1; }
work=$build/bench/nrbf/mono
mkdir -p "$work"
cd "$work"
mcs -nologo -optimize+ -target:library -out:BoltBuggies.Engine.dll "$root/tests/peer/Engine.cs"
mcs -nologo -optimize+ -target:library -r:BoltBuggies.Engine.dll -out:BoltBuggies.dll \
  "$root/tests/peer/Game.cs"
mcs -nologo -optimize+ -r:BoltBuggies.dll -r:BoltBuggies.Engine.dll -out:roundtrip.exe \
  "$root/bench/nrbf/RoundTrip.cs"
oursAll=() monoAll=()
for ((r = 1; r <= rounds; ++r)); do
  o=$("$ours" 500)
  m=$(mono roundtrip.exe 500)
  printf 'round %d: ours %s | Mono %s\n' "$r" "$o" "$m"
  oursAll+=("${o%% *}")
  monoAll+=("${m%% *}")
done
median() { printf '%s\n' "$@" | sort -g | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
o=$(median "${oursAll[@]}")
m=$(median "${monoAll[@]}")
awk -v o="$o" -v m="$m" 'BEGIN {
  printf "save round trip, typical 10-part car: ours %.3f us | Mono BinaryFormatter %.1f us | ours %.0fx faster\n", o, m, m / o }'
