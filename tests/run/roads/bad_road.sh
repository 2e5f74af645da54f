#!/usr/bin/env bash
# bad_road.sh GAME CONTENT WORKDIR: a road file without its finish is refused when the road
# loads, with the file and the field named, and the game goes back to the road selection.
set -u
game=$1 content=$2 work=$3
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
fail() { echo "FAIL: $*"; exit 1; }
cp -r "$content" content
sed '/"finish": \[/,/\],/d' "$content/roads/RoadMeadow.json" >content/roads/RoadMeadow.json
BB_CONTENT_DIR="$work/content" "$game" --headless --no-draw --log --road RoadMeadow --slot 0 \
  --seconds 2 --data-dir data >out.txt 2>err.txt || fail "exit code $?: $(tail -3 err.txt)"
for line in "Road not loaded: roads/RoadMeadow.json: finish: missing" \
  "OnSceneLoaded: SelectRoadScene"; do
  grep -qF "$line" err.txt || fail "no '$line' in the log"
done
echo "ok: a bad road file leads back to the road selection"
