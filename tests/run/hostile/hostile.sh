#!/usr/bin/env bash
# hostile.sh GAME SEEDS_TOOL SCRIPT WORKDIR: a first launch makes every slot's save and a
# screenshot of the car selection; a second launch finds a hostile save (shared metadata,
# strings, screw or part arrays, by turns) in every slot and a prefs.json nested 100,000
# deep. It must start, log each damaged file, keep each aside byte for byte, write the
# default cars back and draw the very same screen.
set -u
game=$1 seeds=$2 script=$3 work=$4
rm -rf "$work" && mkdir -p "$work/clean" "$work/hostile" "$work/seeds" && cd "$work" || exit 1
fail() { echo "FAIL: $*"; exit 1; }
run() {
  (cd "$1" && "$game" --headless --log --screen 2340x1080 --dpi 400 --script "$script" \
    --seconds 2.1 --data-dir data >out.txt 2>err.txt) || fail "$1: exit code $?: $(tail -3 "$1/err.txt")"
}
run clean
slots=$(ls clean/data/saves/*.save 2>/dev/null | wc -l)
[ "$slots" -ge 3 ] || fail "the first launch made $slots saves"
"$seeds" seeds || fail "cannot make the hostile saves"
mapfile -t kinds < <(ls seeds/*.save | grep -v small)
mkdir -p hostile/data/saves
i=0
for save in clean/data/saves/*.save; do
  cp "${kinds[i % ${#kinds[@]}]}" "hostile/data/saves/$(basename "$save")"
  i=$((i + 1))
done
cp -r hostile/data/saves hostile/planted
{
  printf '{"CarSelect_currentLevel":1,"deep":'
  head -c 100000 /dev/zero | tr '\0' '['
  head -c 100000 /dev/zero | tr '\0' ']'
  printf '}'
} >hostile/data/prefs.json
cp hostile/data/prefs.json hostile/planted-prefs.json
run hostile
damaged=$(grep -c ' is damaged (' hostile/err.txt)
[ "$damaged" -eq "$slots" ] || fail "$damaged of $slots damaged saves logged"
for save in hostile/planted/*.save; do
  name=$(basename "$save")
  cmp -s "$save" "hostile/data/saves/$name.bad" || fail "$name was not kept aside whole"
  cmp -s "clean/data/saves/$name" "hostile/data/saves/$name" || fail "$name is not the default car"
done
cmp -s hostile/planted-prefs.json hostile/data/prefs.json.bad || fail "prefs.json not kept aside"
grep -q 'Preferences file data/prefs.json is damaged' hostile/err.txt || fail "prefs.json read"
cmp -s clean/shots/cars.png hostile/shots/cars.png || fail "the screen differs from a first launch"
grep -E '^error: ' hostile/err.txt | grep -vE 'is damaged|Preferences file' | head -3 |
  grep -q . && fail "other errors: $(grep -E '^error: ' hostile/err.txt | grep -vE 'is damaged|Preferences file' | head -3)"
echo "ok: $slots hostile saves and a nested prefs.json kept aside, the default cars shown"
