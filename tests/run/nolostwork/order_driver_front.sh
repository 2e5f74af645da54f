#!/usr/bin/env bash
# order_driver_front.sh GAME ORDER_SEEN WORKDIR DEVICE: the garage on slot 0's car (the red
# jeep), headless on a phone or a tablet. A shot of the car as it comes, then two bodies pulled
# from the table and dropped over the driver, the buggy over his torso and its two screws and
# the jeep over his face, each drawn above everything placed before it; then a second shot.
# The face and the figure's screws must look as they did (in front of both bodies), while the
# bodies do show right beside them.
set -u
game=$1 seen=$2 work=$3 device=$4
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
fail() { echo "FAIL: $*"; exit 1; }

# The screen, its garage camera's pixels per unit and middle, the first two body cards.
case $device in
  phone) screen=2340x1080 dpi=400 safe=88,0,2164,1080 ppu=98.1818 cx=1170 cy=540
         jeep_card="1361 130" buggy_card="1626 130" ;;
  tablet) screen=2048x1536 dpi=264 safe=0,0,2048,1536 ppu=109.714 cx=1024 cy=768
          jeep_card="1176 123" buggy_card="1419 123" ;;
  *) fail "unknown device $device" ;;
esac
# The car's root stands 0.1 above the world's middle; points below are in its units.
at() { python3 -c "print(round($cx + $ppu * $1), round($cy + $ppu * ($2 + 0.1)))"; }
rim=$(python3 -c "print(round(0.09 * $ppu, 1))")  # a screw's outer rim, world units
half=$(python3 -c "print(round(0.12 * $ppu))")      # inside the face's disc

pull() {  # pull CARD_X CARD_Y TARGET_X TARGET_Y TIME: a card's part lifted and dropped on target
  python3 - "$@" <<'PY'
import sys
x0, y0, tx, ty, t = int(sys.argv[1]), int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4]), float(sys.argv[5])
print(f'{t:.2f} down {x0} {y0}'); print(f'{t+0.05:.2f} move {x0} {y0+40}'); print(f'{t+0.10:.2f} move {x0} {y0+110}')
for i in range(1, 5):
    f = i / 4
    print(f'{t+0.10+0.05*i:.2f} move {round(x0+(tx-x0)*f)} {round(y0+110+(ty-y0-110)*f)}')
print(f'{t+0.40:.2f} up {tx} {ty}')
PY
}
{
  echo "# $device: the driver before and after two bodies are dropped over him"
  echo "0.90 screenshot shots/before.png"
  echo "# the buggy onto the cell at (0.75, 0.25): over the torso, none of its screws near the figure's loose one"
  pull $buggy_card $(at 0.75 0.25) 1.00
  echo "# the jeep onto the cell at (0.25, 0.75): over the face, clear of the figure's screws"
  pull $jeep_card $(at 0.25 0.75) 1.60
  echo "3.20 screenshot shots/after.png"
} >script.txt

BB_FIRST_SCENE=GarageScene "$game" --headless --no-draw --log --seconds 3.3 --screen "$screen" \
  --dpi "$dpi" --safe-area "$safe" --script script.txt --data-dir data >out.txt 2>err.txt ||
  fail "exit code $?: $(tail -3 err.txt)"
[ -s shots/before.png ] && [ -s shots/after.png ] || fail "the screenshots were not written"
[ "$(grep -c 'Create New Item' err.txt)" -eq 2 ] || fail "not two bodies pulled from the table"

# The face's middle and the figure's two screws, from the figure's template (scale 1.1).
"$seen" shots/before.png shots/after.png \
  same $(at 0 0.286) "$half" \
  rim $(at 0 0.088) "$rim" \
  rim $(at 0 -0.176) "$rim" \
  differ $(at -0.6 0.55) "$half" \
  differ $(at -0.6 -0.05) "$half" >seen.txt || fail "$(cat seen.txt)"
echo "ok: $device, $(tail -1 seen.txt); shots in $work/shots"
