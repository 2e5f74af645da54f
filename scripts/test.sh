#!/usr/bin/env bash
# Installs what is missing, then builds once and runs every test: the unit suites, the Mono peer
# test and the whole-program runs, all under AddressSanitizer and UndefinedBehaviorSanitizer with
# warnings as errors (one build serves both checks), and a bounded fuzz run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/check-format.sh
jobs=$(( $(nproc) < 4 ? $(nproc) : 4 ))
cmake --preset ci
cmake --build --preset ci -j "$jobs"
ctest --preset ci -j "$jobs"
if [ -x scripts/fuzz.sh ]; then
  scripts/fuzz.sh 60
fi
