#!/usr/bin/env bash
# grownups_switch.sh GAME WORKDIR SCREEN DPI [SAFE_AREA]: the easy driving switch behind the
# grown-ups' gear on a posed device. It asks the game where the gear is and, with the gear held
# open, where the switch is; then it holds the gear for 2 s, taps the switch (on by default, it
# turns off) and checks the preference (which the driving cases show a road starting from).
set -u
game=$1 work=$2 screen=$3 dpi=$4 safe=${5:-}
rm -rf "$work" && mkdir -p "$work/data" && cd "$work" || exit 1
fail() { echo "FAIL (grown-ups' switch): $*"; exit 1; }
device=(--headless --no-draw --log --screen "$screen" --dpi "$dpi" --data-dir data)
[ -n "$safe" ] && device+=(--safe-area "$safe")
at() { sed -n "s/^Control $1 at \([0-9]*\),\([0-9]*\)\( size .*\)\{0,1\}$/\1 \2/p" "$2" | head -1; }

echo "0.50 layout" >find_gear.txt
"$game" "${device[@]}" --seconds 0.6 --script find_gear.txt 2>gear.txt >/dev/null
gear=$(at GrownUps gear.txt)
[ -n "$gear" ] || fail "no gear in the layout"
printf '0.50 down %s\n2.70 up %s\n3.00 layout\n' "$gear" "$gear" >find_switch.txt
"$game" "${device[@]}" --seconds 3.1 --script find_switch.txt 2>switch.txt >/dev/null
switch=$(at EasyDrivingSwitch switch.txt)
[ -n "$switch" ] || fail "no easy driving switch once the gear was held"
rm -rf data && mkdir data
cat >script.txt <<SCRIPT
0.50 screenshot shots/01_corner_closed.png
0.60 down $gear
2.80 up $gear
3.10 screenshot shots/02_switch_on.png
3.30 down $switch
3.35 up $switch
3.70 screenshot shots/03_switch_off.png
SCRIPT
"$game" "${device[@]}" --seconds 3.8 --script script.txt 2>err.txt >/dev/null || fail "exit code $?"
[ "$(find shots -name '*.png' -size +10k | wc -l)" -eq 3 ] || fail "screenshots missing"
grep -qF "Easy driving switched off" err.txt || fail "the tap did not switch it off"
grep -qE '"EasyDriving": ?0[,}]' data/prefs.json || fail "easy driving off not kept"
echo "ok: the grown-ups' switch on $screen, screenshots in $work/shots"
