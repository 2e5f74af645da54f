#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors and runs every test:
# the unit suites, the Mono peer test and the headless game runs (also under ASan and UBSan),
# and a bounded fuzz run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/check-format.sh
jobs=$(( $(nproc) < 4 ? $(nproc) : 4 ))
cmake --preset ci
cmake --build --preset ci -j "$jobs"
ctest --preset ci -j "$jobs"
# The same suites once more under AddressSanitizer and UndefinedBehaviorSanitizer.
cmake --preset asan
cmake --build --preset asan -j "$jobs"
ctest --preset asan -j "$jobs"
if [ -x scripts/fuzz.sh ]; then
  scripts/fuzz.sh 60
fi
