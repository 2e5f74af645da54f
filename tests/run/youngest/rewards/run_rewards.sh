#!/usr/bin/env bash
# run_rewards.sh CASE GAME WORKDIR SCREEN DPI [SAFE_AREA]: plays one rewards case headless on a
# posed device with the input script CASE.txt of this folder and checks its screenshots and
# log lines. Header lines of a case: "# road:" and "# respawn:" (start there, as a continue;
# none: the game starts on the car selection), "# seconds:", "# autopilot: yes", "# ads: KIND",
# "# prefs: JSON" (the preferences file the run starts with), "# expect: LINE" (in this
# order), "# never: LINE", "# prefs-after: TEXT" (the preferences file holds TEXT at the end).
# Places in the script are filled in for the device as road_script.sh says (@NEXT, @BACK...).
set -u
case=$1 game=$2 work=$3 screen=$4 dpi=$5 safe=${6:-}
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work" && mkdir -p "$work/data" && cd "$work" || exit 1
fail() { echo "FAIL ($case): $*"; exit 1; }

# shellcheck source=../../road_script.sh
. "$here/../../road_script.sh"
road_script "$here/$case.txt" "$work" "$screen" "$safe" >script.txt

[ -n "$(field prefs)" ] && field prefs >data/prefs.json
args=(--headless --no-draw --log --seconds "$(field seconds)" --screen "$screen" --dpi "$dpi"
  --script script.txt --data-dir data)
[ -n "$(field road)" ] && args+=(--road "$(field road)" --slot 0)
[ -n "$(field respawn)" ] && args+=(--respawn "$(field respawn)")
[ -n "$safe" ] && args+=(--safe-area "$safe")
[ "$(field autopilot)" = yes ] && args+=(--autopilot)
[ -n "$(field ads)" ] && args+=(--ads "$(field ads)")
XDG_CACHE_HOME=$work/cache "$game" "${args[@]}" >out.txt 2>err.txt ||
  fail "exit code $?: $(tail -3 err.txt)"

check_shots
from=1
while read -r line; do
  at=$(tail -n +"$from" err.txt | grep -nF -m1 -- "$line" | cut -d: -f1)
  [ -n "$at" ] || fail "no '$line' in the log after line $from"
  from=$((from + at))
done < <(field expect)
check_never
while read -r text; do
  grep -qF -- "$text" data/prefs.json || fail "the preferences do not hold $text: $(cat data/prefs.json)"
done < <(field prefs-after)
echo "ok: $case on $screen, screenshots in $work/shots"
