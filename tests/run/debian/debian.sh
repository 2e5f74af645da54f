#!/usr/bin/env bash
# debian.sh CHECK ROOT WORK: the game as a Debian package.
#   build    scripts/deb.sh builds boltbuggies_<version>_<arch>.deb and boltbuggies-data
#   lintian  lintian finds no errors in them (its warnings are listed)
#   install  dpkg installs both into a scratch root made here; every file is in its FHS place,
#            and the installed game, started from there, draws the car screen
set -u
check=$1 root=$2 work=$3
out=$work/out
fail() { echo "FAIL: $*"; exit 1; }
skip() { echo "SKIP: $*"; exit 77; }
# A package build compiles the whole game again, optimized: about 9 minutes on CI's 2 cores
# with a cold compiler cache, more than CI's budget has left.
[ "${BB_DEB:-0}" = 1 ] ||
  skip "the package is built only when asked (BB_DEB=1): a release build of its own, ~9 min on 2 cores cold"
for tool in dpkg-buildpackage dh fakeroot lintian dpkg-parsechangelog; do
  command -v $tool >/dev/null || skip "$tool is not installed (scripts/install-deps.sh)"
done
version=$(cd "$root" && dpkg-parsechangelog -S Version)
arch=$(dpkg --print-architecture)
deb=$out/boltbuggies_${version}_$arch.deb
data=$out/boltbuggies-data_${version}_all.deb

case $check in
  build)
    rm -rf "$out" && mkdir -p "$out"
    start=$SECONDS
    bash "$root/scripts/deb.sh" "$out" >"$work/build.txt" 2>&1 || fail "deb.sh: $(tail -15 "$work/build.txt")"
    echo "built in $((SECONDS - start)) s"
    [ -f "$deb" ] || fail "no $(basename "$deb"): $(ls "$out")"
    [ -f "$data" ] || fail "no $(basename "$data"): $(ls "$out")"
    ;;
  lintian)
    [ -f "$deb" ] || fail "no package built"
    lintian --fail-on error --tag-display-limit 0 "$deb" "$data" >"$work/lintian.txt" 2>&1
    rc=$?
    echo "lintian:" && cat "$work/lintian.txt"
    [ $rc -eq 0 ] || fail "lintian reports errors"
    grep -q '^E:' "$work/lintian.txt" && fail "lintian reports errors"
    ;;
  install)
    [ -f "$deb" ] || fail "no package built"
    # A scratch root of dpkg's own: its database and the two packages, nothing else (the
    # libraries they depend on are the host's, as the game runs with the host's loader).
    scratch=$work/root
    rm -rf "$scratch" && mkdir -p "$scratch/var/lib/dpkg/info" "$scratch/var/lib/dpkg/updates"
    touch "$scratch/var/lib/dpkg/status"
    dpkg --root="$scratch" --force-not-root --force-depends --log=/dev/null -i "$data" "$deb" \
      >"$work/dpkg.txt" 2>&1 || fail "dpkg -i: $(tail -5 "$work/dpkg.txt")"
    dpkg --root="$scratch" -L boltbuggies boltbuggies-data | sort -u >"$work/files.txt"
    # Every file in its FHS place: the game in /usr/games, its data, the desktop's files, the
    # man page, the user timer.
    while read -r f; do
      [ -d "$scratch$f" ] && continue
      case $f in
        /usr/games/boltbuggies | /usr/share/boltbuggies/* | /usr/share/doc/boltbuggies*/* | \
          /usr/share/applications/org.boltbuggies.BoltBuggies.desktop | \
          /usr/share/metainfo/org.boltbuggies.BoltBuggies.metainfo.xml | \
          /usr/share/icons/hicolor/*/apps/org.boltbuggies.BoltBuggies.* | \
          /usr/share/man/man6/boltbuggies.6.gz | \
          /usr/lib/systemd/user/boltbuggies-reminders.service | \
          /usr/lib/systemd/user/boltbuggies-reminders.timer) ;;
        *) fail "$f is out of place" ;;
      esac
    done <"$work/files.txt"
    for f in /usr/games/boltbuggies /usr/share/boltbuggies/catalogue/cars.json \
             /usr/share/boltbuggies/icon.svg /usr/share/man/man6/boltbuggies.6.gz \
             /usr/share/applications/org.boltbuggies.BoltBuggies.desktop \
             /usr/share/metainfo/org.boltbuggies.BoltBuggies.metainfo.xml \
             /usr/share/icons/hicolor/256x256/apps/org.boltbuggies.BoltBuggies.png \
             /usr/lib/systemd/user/boltbuggies-reminders.timer; do
      grep -qxF "$f" "$work/files.txt" || fail "$f is not in the package"
    done
    [ "$(grep -c '^/usr/share/boltbuggies/sounds/.*\.wav$' "$work/files.txt")" -ge 5 ] ||
      fail "the sounds are not in the package"
    grep -qx "ExecStart=/usr/games/boltbuggies --deliver-reminders --log" \
      "$scratch/usr/lib/systemd/user/boltbuggies-reminders.service" ||
      fail "the reminder service starts $(grep ExecStart "$scratch/usr/lib/systemd/user/boltbuggies-reminders.service")"
    echo "$(wc -l <"$work/files.txt") paths installed"
    # The installed game, from the scratch root, with no variable telling it where it lives.
    cd "$work" && rm -rf data shots && mkdir shots
    printf '0.04 screenshot shots/cars.png\n' >cars.txt
    env -u BB_CONTENT_DIR -u BB_SOUNDS_DIR XDG_CACHE_HOME="$work/cache" \
      "$scratch/usr/games/boltbuggies" --headless --frames 3 --log --data-dir data \
      --script cars.txt >game.txt 2>&1 || fail "the installed game: $(tail -3 game.txt)"
    grep -qxF "Content from $scratch/usr/share/boltbuggies" game.txt ||
      fail "content not from the package: $(grep 'Content from' game.txt)"
    grep -q "OnSceneLoaded: SelectCarScene" game.txt || fail "no car screen: $(tail -3 game.txt)"
    grep -q "cannot load" game.txt && fail "files missing: $(grep 'cannot load' game.txt)"
    [ -s shots/cars.png ] || fail "the car screen was not drawn"
    ;;
  *) fail "unknown check $check" ;;
esac
echo "ok: $check"
