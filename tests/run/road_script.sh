# road_script.sh, sourced by the road runs: road_script CASEFILE WORKDIR SCREEN [SAFE_AREA]
# prints the input script CASEFILE with its places filled in for the device: the driving
# buttons (@GAS, @BRAKE, @TILT_LEFT, @TILT_RIGHT), the popups' buttons (@BACK, @RESTART,
# @CONTINUE on the lose popup, @NEXT on the win popup) and the house advert's close button
# (@CLOSE); screenshots go to shots/WORKDIR's
# name/. Every canvas of the road lays out against the screen's width (1920 units): the driving
# buttons sit 140 units in from the safe area's bottom corners, 250 apart; the popups' buttons
# 145 units below the screen's middle, 300 apart; the advert's close 150 units in from the top
# right corner.
road_script() {
  local file=$1 work=$2 screen=$3 safe=${4:-}
  local w=${screen%x*} h=${screen#*x} left=0 right=${screen%x*} sx sw
  if [ -n "$safe" ]; then IFS=, read -r sx _ sw _ <<<"$safe"; left=$sx right=$((sx + sw)); fi
  at() { awk -v l="$left" -v r="$right" -v w="$w" -v h="$h" -v side="$1" -v n="$2" 'BEGIN {
    s = w / 1920; off = (40 + 100) * s; step = 250 * s
    if (side == "L") printf "%d %d", l + off + n * step, off
    else if (side == "R") printf "%d %d", r - off - n * step, off
    else if (side == "P") printf "%d %d", w / 2 + n * s, h / 2 - 145 * s
    else printf "%d %d", w - 150 * s, h - 150 * s }'; }
  sed -e "s/@TILT_LEFT/$(at L 0)/; s/@TILT_RIGHT/$(at L 1)/; s/@BRAKE/$(at R 1)/; s/@GAS/$(at R 0)/" \
    -e "s/@BACK/$(at P -340)/; s/@RESTART/$(at P 0)/; s/@CONTINUE/$(at P 330)/; s/@NEXT/$(at P 310)/" \
    -e "s/@CLOSE/$(at C 0)/" \
    -e "s#shots/#shots/$(basename "$work")/#" "$file"
}

# The checks the road runs share, on the filled-in script.txt and the run's log err.txt.
# field NAME: the values of the case's "# NAME: VALUE" header lines, one a line.
field() { sed -n "s/^# $1: *//p" script.txt; }
# Every screenshot the script asks for is written.
check_shots() {
  local shots made
  shots=$(grep -c ' screenshot ' script.txt)
  made=$(find shots -name '*.png' -size +10k | wc -l)
  [ "$made" -eq "$shots" ] || fail "$made of $shots screenshots written"
}
# Each "# expect:" line is in the log (in any order).
check_expected() {
  local line
  while read -r line; do
    grep -qF -- "$line" err.txt || fail "no '$line' in the log"
  done < <(field expect)
}
# No "# never:" line is in the log.
check_never() {
  local line
  while read -r line; do
    grep -qF -- "$line" err.txt && fail "'$line' in the log"
  done < <(field never)
}
# The first ending the run logs is the case's "# first:" one, when it names one.
check_first_ending() {
  local want got
  want=$(field first)
  [ -n "$want" ] || return 0
  got=$(grep -m1 -oE "WE ARE FINISH|Hit head|Car destroyed|Out of fuel" err.txt)
  [ "$got" = "$want" ] || fail "the run's first ending is '$got', not '$want'"
}
