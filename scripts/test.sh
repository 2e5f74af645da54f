#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors and runs every test:
# the unit suites, the Mono peer test, the headless game runs and a bounded fuzz run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(( $(nproc) < 4 ? $(nproc) : 4 ))
cmake --preset ci
cmake --build --preset ci -j "$jobs"
ctest --preset ci -j "$jobs"
if [ -x scripts/fuzz.sh ]; then
  scripts/fuzz.sh 60
fi
