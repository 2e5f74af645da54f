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
# The browser build, for the run.web tests (BB_WEB=0 leaves it out; they then say they skipped).
# It downloads Debian's sources and the browser on a fresh machine: when that fails, the
# desktop checks still run and the web tests say why they skipped.
if [ "${BB_WEB:-1}" != 0 ]; then
  if scripts/web.sh; then
    stage "web build"
  else
    echo "test.sh: the browser build failed (see above); the run.web tests will skip" >&2
    rm -rf build/web
  fi
fi
cmake --preset ci
cmake --build --preset ci -j "$jobs"
stage build
ctest --preset ci -j "$jobs"
stage tests
if [ -x scripts/fuzz.sh ]; then
  scripts/fuzz.sh 30
  stage fuzz
fi
