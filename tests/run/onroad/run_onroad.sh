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

# Every canvas of the road lays out against the screen's width (1920 units). The driving
# buttons sit 140 units in from the safe area's bottom corners, 250 apart; the popups' buttons
# 145 units below the screen's middle, 300 apart; the advert's close 150 units in from the top
# right corner.
w=${screen%x*} h=${screen#*x}
left=0 right=$w
if [ -n "$safe" ]; then IFS=, read -r sx _ sw _ <<<"$safe"; left=$sx right=$((sx + sw)); fi
at() { awk -v l="$left" -v r="$right" -v w="$w" -v h="$h" -v side="$1" -v n="$2" 'BEGIN {
  s = w / 1920; off = (40 + 100) * s; step = 250 * s
  if (side == "L") printf "%d %d", l + off + n * step, off
  else if (side == "R") printf "%d %d", r - off - n * step, off
  else if (side == "P") printf "%d %d", w / 2 + n * 300 * s, h / 2 - 145 * s
  else printf "%d %d", w - 150 * s, h - 150 * s }'; }
sed -e "s/@TILT_LEFT/$(at L 0)/; s/@TILT_RIGHT/$(at L 1)/; s/@BRAKE/$(at R 1)/; s/@GAS/$(at R 0)/" \
  -e "s/@BACK/$(at P -1)/; s/@RESTART/$(at P 1)/; s/@CONTINUE/$(at P 0)/; s/@CLOSE/$(at C 0)/" \
  -e "s#shots/#shots/$(basename "$work")/#" "$here/$case.txt" >script.txt

field() { sed -n "s/^# $1: *//p" script.txt; }
args=(--headless --no-draw --log --road "$(field road)" --slot 0 --seconds "$(field seconds)"
  --screen "$screen" --dpi "$dpi" --script script.txt --data-dir data)
[ -n "$safe" ] && args+=(--safe-area "$safe")
[ "$(field autopilot)" = yes ] && args+=(--autopilot)
[ -n "$(field ads)" ] && args+=(--ads "$(field ads)")
"$game" "${args[@]}" >out.txt 2>err.txt || fail "exit code $?: $(tail -3 err.txt)"

shots=$(grep -c ' screenshot ' script.txt)
made=$(find shots -name '*.png' -size +10k | wc -l)
[ "$made" -eq "$shots" ] || fail "$made of $shots screenshots written"
while read -r line; do
  grep -qF "$line" err.txt || fail "no '$line' in the log"
done < <(field expect)
while read -r line; do
  grep -qF "$line" err.txt && fail "'$line' in the log"
done < <(field never)
while read -r n line; do
  got=$(grep -cF "$line" err.txt)
  [ "$got" -ge "$n" ] || fail "'$line' $got times in the log, not $n"
done < <(field count)
echo "ok: $case on $screen, screenshots in $work/shots"
