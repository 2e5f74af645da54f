#!/usr/bin/env bash
# Installs what is missing, then builds once and runs every test: the unit suites, the Mono peer
# test and the whole-program runs, the game and engine under AddressSanitizer and
# UndefinedBehaviorSanitizer (the tests' own sources under the first) with warnings as errors
# (one build serves both checks), and a bounded fuzz run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/check-format.sh
jobs=$(( $(nproc) < 4 ? $(nproc) : 4 ))
stage() { echo "test.sh: $1 done at ${SECONDS} s"; }
stage "install and format check"
mkdir -p build
# Jobs started beside the main line (in its terminal, so that sudo keeps working); a failure
# stops them with everything they started.
side=()
# shellcheck disable=SC2013,SC2317
stop() { # PID: ends the process and all it started
  local child
  for child in $(cat /proc/"$1"/task/*/children 2>/dev/null); do stop "$child"; done
  kill "$1" 2>/dev/null || true
}
trap 'for p in "${side[@]}"; do stop "$p"; done' EXIT
beside() { # LOG COMMAND...: runs COMMAND beside the main line, its output into LOG
  local log=$1
  shift
  "$@" >"$log" 2>&1 &
  side+=("$!")
}
joined() { # PID: waits for a job started by beside; its exit status
  local status=0 p kept=()
  wait "$1" || status=$?
  for p in "${side[@]}"; do [ "$p" = "$1" ] || kept+=("$p"); done
  side=("${kept[@]}")
  return "$status"
}
# The browser build, for the run.web tests (BB_WEB=0 leaves it out; they then say they skipped),
# beside the desktop build: its downloads and the libraries' configure steps leave cores idle.
# It downloads Debian's sources and the browser on a fresh machine: when that fails, the
# desktop checks still run and the web tests say why they skipped.
web=""
if [ "${BB_WEB:-1}" != 0 ]; then
  beside build/web.log scripts/web.sh
  web=$!
fi
cmake --preset ci
cmake --build --preset ci -j "$jobs"
stage build
if [ -n "$web" ]; then
  if joined "$web"; then
    grep '^web.sh:' build/web.log || true
    stage "web build (beside the desktop build)"
  else
    tail -40 build/web.log
    echo "test.sh: the browser build failed (above, all of it in build/web.log); the run.web tests will skip" >&2
    rm -rf build/web
  fi
fi
# The fuzz slice (its own clang build, then one process for 30 s) beside the tests.
fuzz=""
if [ -x scripts/fuzz.sh ]; then
  beside build/fuzz.log scripts/fuzz.sh 30
  fuzz=$!
fi
status=0
ctest --preset ci -j "$jobs" || status=$?
stage tests
if [ -n "$fuzz" ]; then
  joined "$fuzz" || status=$?
  tail -15 build/fuzz.log
  stage "fuzz (beside the tests)"
fi
exit "$status"
