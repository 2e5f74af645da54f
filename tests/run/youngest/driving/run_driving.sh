#!/usr/bin/env bash
# run_driving.sh CASE GAME WORKDIR SCREEN DPI [SAFE_AREA]: plays one driving case for the
# youngest headless on a posed device: the input script CASE.txt of this folder (the buttons'
# places filled in for the device), the default car of its "# slot:" and easy driving as its
# "# easy:" says (on or off, kept in the preferences as the grown-ups' switch keeps it). It checks
# the screenshots, the log lines the case must and must not show, and the run's first ending.
set -u
case=$1 game=$2 work=$3 screen=$4 dpi=$5 safe=${6:-}
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work" && mkdir -p "$work/data" && cd "$work" || exit 1
fail() { echo "FAIL ($case): $*"; exit 1; }

# shellcheck source=../../road_script.sh
. "$here/../../road_script.sh"
road_script "$here/$case.txt" "$work" "$screen" "$safe" >script.txt
case "$(field easy)" in
  on) echo '{"EasyDriving":1}' >data/prefs.json ;;
  off) echo '{"EasyDriving":0}' >data/prefs.json ;;
  *) fail "no '# easy: on|off'" ;;
esac
args=(--headless --no-draw --log --road "$(field road)" --slot "$(field slot)"
  --seconds "$(field seconds)" --screen "$screen" --dpi "$dpi" --script script.txt --data-dir data)
[ -n "$safe" ] && args+=(--safe-area "$safe")
"$game" "${args[@]}" >out.txt 2>err.txt || fail "exit code $?: $(tail -3 err.txt)"

check_shots
check_expected
check_never
check_first_ending
echo "ok: $case on $screen, screenshots in $work/shots"
