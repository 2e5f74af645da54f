#!/usr/bin/env bash
# showcase.sh GAME WORKDIR PARTS_DRAWN: screenshots of the default cars. The two shots must
# differ (the engines move), every car must name only known parts, and every part the showcase
# places must show in the shot where it said it would.
set -u
game=$1 work=$2 parts_drawn=$3 here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work" && mkdir -p "$work/shots" && cd "$work" || exit 1
# Rasterized art is kept with the run, not in the per-user cache.
export XDG_CACHE_HOME="$work/cache"
fail() { echo "FAIL: $*"; exit 1; }
BB_FIRST_SCENE=CarShowcaseScene "$game" --headless --log --screen 1920x1080 --data-dir data \
  --script "$here/showcase.txt" --seconds 1.3 >out.txt 2>err.txt
rc=$?
[ $rc -eq 0 ] || fail "exit code $rc: $(tail -5 err.txt)"
for shot in cars_a cars_b; do [ -s "shots/$shot.png" ] || fail "no $shot.png"; done
cmp -s shots/cars_a.png shots/cars_b.png && fail "the engines did not move between the shots"
grep -q "NO Item with id" err.txt && fail "a default car names a part the catalogue lacks"
# The same scene without cars: what each part's pixels are compared with.
printf '1.00 screenshot shots/backdrop.png\n' >bare.txt
BB_SHOWCASE_SLOT=none BB_FIRST_SCENE=CarShowcaseScene "$game" --headless --screen 1920x1080 \
  --data-dir data_bare --script bare.txt --seconds 1.05 >bare_out.txt 2>bare_err.txt ||
  fail "the bare backdrop run failed: $(tail -3 bare_err.txt)"
cars=$(grep -o 'Showcase part [a-z_]*' err.txt | sort -u | wc -l)
[ "$cars" -ge 6 ] || fail "only $cars cars logged their parts"
"$parts_drawn" shots/backdrop.png shots/cars_a.png err.txt >parts.txt || fail "$(cat parts.txt)"
echo "ok: screenshots in $work/shots; $(tail -1 parts.txt)"
