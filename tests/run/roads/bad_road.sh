#!/usr/bin/env bash
# bad_road.sh GAME CONTENT WORKDIR: a road file without its finish is left out at the start,
# with the file and the field named, and the game plays on with the other roads.
set -u
game=$1 content=$2 work=$3
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
fail() { echo "FAIL: $*"; exit 1; }
cp -r "$content" content
sed '/"finish": \[/,/\],/d' "$content/roads/RoadMeadow.json" >content/roads/RoadMeadow.json
BB_CONTENT_DIR="$work/content" "$game" --headless --no-draw --log --seconds 2 --data-dir data \
  >out.txt 2>err.txt || fail "exit code $?: $(tail -3 err.txt)"
for line in "Catalogue: left out roads.json: levels[0].levelScene: roads/RoadMeadow.json: finish: missing" \
  "OnSceneLoaded: SelectCarScene"; do
  grep -qF "$line" err.txt || fail "no '$line' in the log"
done
echo "ok: a bad road file is left out and the game plays on"
