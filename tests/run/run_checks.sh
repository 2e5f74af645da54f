#!/usr/bin/env bash
# run_checks.sh CHECK GAME WORKDIR: one end-to-end check of the game binary.
set -u
check=$1 game=$2 work=$3
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
# Rasterized art is kept with the run, not in the per-user cache.
export XDG_CACHE_HOME="$work/cache"
fail() { echo "FAIL: $*"; exit 1; }

case $check in
  startup)
    "$game" --headless --log --seconds 2 --data-dir data >out.txt 2>err.txt
    rc=$?
    [ $rc -eq 0 ] || fail "exit code $rc"
    grep -q "OnSceneLoaded: SelectCarScene" err.txt || fail "no scene-loaded line in the log"
    ;;
  bad_option)
    "$game" --headless --wings 2>err.txt
    [ $? -eq 2 ] || fail "unknown option should exit 2"
    grep -q -- "--wings" err.txt || fail "message should name the option"
    "$game" --headless --frames abc 2>err.txt
    [ $? -eq 2 ] || fail "malformed value should exit 2"
    ;;
  bad_script)
    printf '0.5 down 10 10\n0.6 wiggle 1 2\n' >bad.txt
    "$game" --headless --script bad.txt --seconds 1 2>err.txt
    [ $? -eq 2 ] || fail "bad script should exit 2"
    grep -q "bad.txt:2:" err.txt || fail "message should name file and line: $(cat err.txt)"
    ;;
  *) fail "unknown check $check" ;;
esac
echo "ok: $check"
