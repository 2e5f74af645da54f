#!/usr/bin/env bash
# datafolder.sh CASE GAME CARSAVE WORK: the app data folder under faults. A first launch makes
# every slot's save; then CASE damages the folder and the game is started again on the car
# screen or in the garage. It must play on, name the path in its log and lose no car.
# Cases that need permissions run as an unprivileged user (nobody, when run as root).
set -u
case=$1 game=$2 carsave=$3 work=$4
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
fail() { echo "FAIL: $*"; exit 1; }
user=()
if [ "$(id -u)" = 0 ]; then
  chown nobody:nogroup "$work" || fail "cannot give the work folder to nobody"
  user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
  # A checkout under a private folder (a home of mode 700) keeps nobody out of the game itself.
  if ! "${user[@]}" test -x "$game" -a -w "$work"; then
    echo "SKIP: the unprivileged user cannot reach $game or $work (a private folder above them)"
    exit 77
  fi
fi
# play NAME SCRIPT [FIRST_SCENE]: a headless run as the user, its log in NAME.log.
play() {
  local name=$1 script=$2 scene=${3:-}
  timeout 20 "${user[@]}" env XDG_CACHE_HOME="$work/cache" HOME="$work" \
    ${scene:+BB_FIRST_SCENE=$scene} "$game" --headless --no-draw --log --screen 2340x1080 \
    --dpi 400 --script "$here/$script" --seconds 2.1 --data-dir data >"$name.out" 2>"$name.log"
  local code=$?
  [ $code = 0 ] || fail "$name: exit code $code: $(tail -3 "$name.log")"
}
logged() { grep -qF -- "$2" "$1.log" || fail "$1: the log does not say '$2'"; }
play first cars.txt
[ -f data/saves/car_red.save ] || fail "the first launch made no save"
save=data/saves/car_red.save
cp "$save" planted.save

case $case in
unreadable_save)
  chmod 000 "$save"
  play garage garage_leave.txt GarageScene
  logged garage "cannot read $save: Permission denied"
  if [ -e "$save.bad" ]; then
    cmp -s planted.save "$save.bad" || fail "the unreadable save was not kept whole"
    logged garage "kept as $save.bad"
  else
    cmp -s planted.save "$save" || fail "the unreadable save was written over"
    logged garage "is not saved over"
  fi
  ;;
unreadable_folder)
  for folder in data/saves data; do
    chmod 000 "$folder"
    play cars cars.txt
    [ -s shots/cars.png ] || fail "$folder: no car screen"
    logged cars "cannot read $save: Permission denied"
    play garage garage_leave.txt GarageScene
    logged garage "is not saved over"
    chmod 755 "$folder"
    cmp -s planted.save "$save" || fail "$folder: the save changed"
  done
  ;;
folders_for_files)
  mkdir -p data/prefs.json/inside data/notifications.json/inside
  play garage garage_leave.txt GarageScene
  logged garage "cannot read data/prefs.json: not a regular file"
  logged garage "cannot read data/notifications.json: not a regular file"
  play cars cars.txt
  [ -s shots/cars.png ] || fail "no car screen"
  n=$(grep -c "cannot read data/notifications.json" cars.log)
  [ "$n" = 1 ] || fail "the reminders' file logged $n times"
  ;;
fifo_save)
  rm "$save" && mkfifo "$save"
  # Opening the FIFO to read it would wait for a writer for ever: play's timeout fails that.
  play cars cars.txt
  [ -s shots/cars.png ] || fail "no car screen"
  logged cars "cannot read $save: not a regular file"
  [ -p "$save" ] || fail "the FIFO was replaced"
  ;;
stale_tmp)
  stale=("$save.4242-0-77.tmp" data/prefs.json.4242-1-77.tmp)
  for f in "${stale[@]}"; do echo half >"$f" && touch -d '1 hour ago' "$f"; done
  play cars cars.txt
  for f in "${stale[@]}"; do
    [ -e "$f" ] && fail "$f was left"
    logged cars "Removed the stale $f"
  done
  ;;
unknown_part)
  "$carsave" dump "$save" >car.json || fail "cannot dump the save"
  grep -q '"body_jeep"' car.json || fail "slot 0's car has no body_jeep"
  sed -i '0,/"body_jeep"/s//"body_from_a_newer_game"/' car.json
  "$carsave" write car.json "$save" || fail "cannot write the save"
  cp "$save" planted.save
  play garage garage_leave.txt GarageScene
  logged garage "names the unknown part body_from_a_newer_game"
  cmp -s planted.save "$save.bad" || fail "the save was not kept before it lost its part"
  "$carsave" dump "$save" | grep -q body_from_a_newer_game && fail "the part is still saved"
  ;;
*) fail "no case $case" ;;
esac
echo "ok: $case"
