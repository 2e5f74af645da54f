#!/usr/bin/env bash
# run_onroad.sh CASE GAME WORKDIR SCREEN DPI [SAFE_AREA]: plays one on-the-road case headless
# on a posed device with the input script CASE.txt of this folder, and checks its screenshots
# and log lines. Header lines of a case: "# road:", "# seconds:", "# autopilot: yes",
# "# ads: KIND", "# expect: LINE", "# never: LINE", "# count: N LINE" (LINE at least N times).
# Places in the script are filled in for the device: the driving buttons (@GAS, @BRAKE,
# @TILT_LEFT, @TILT_RIGHT), the popups' buttons (@BACK, @RESTART, @CONTINUE) and the house
# advert's close button (@CLOSE).
set -u
case=$1 game=$2 work=$3 screen=$4 dpi=$5 safe=${6:-}
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work" && mkdir -p "$work/data" && cd "$work" || exit 1
fail() { echo "FAIL ($case): $*"; exit 1; }

# shellcheck source=../road_script.sh
. "$here/../road_script.sh"
road_script "$here/$case.txt" "$work" "$screen" "$safe" >script.txt

args=(--headless --no-draw --log --road "$(field road)" --slot 0 --seconds "$(field seconds)"
  --screen "$screen" --dpi "$dpi" --script script.txt --data-dir data)
[ -n "$safe" ] && args+=(--safe-area "$safe")
[ "$(field autopilot)" = yes ] && args+=(--autopilot)
[ -n "$(field ads)" ] && args+=(--ads "$(field ads)")
"$game" "${args[@]}" >out.txt 2>err.txt || fail "exit code $?: $(tail -3 err.txt)"

check_shots
check_expected
check_never
while read -r n line; do
  got=$(grep -cF "$line" err.txt)
  [ "$got" -ge "$n" ] || fail "'$line' $got times in the log, not $n"
done < <(field count)
echo "ok: $case on $screen, screenshots in $work/shots"
