#!/usr/bin/env bash
# crash-soak.sh [RUNS]: the crash test at length: RUNS (default 1000) SIGKILLs of the game's
# store and as many of `carsave write`, each mid-save at a random moment; every save file
# afterwards must hold one whole car. Builds the ci preset first.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-1000}
cmake --preset ci >/dev/null
cmake --build --preset ci -j 4 --target crash_saver carsave
for writer in store carsave; do
  bash tests/run/crash/crash.sh "$writer" "$runs" "$PWD/build/ci/tests/run/crash/crash_saver" \
    "$PWD/build/ci/tools/carsave/carsave" "$PWD/build/ci/crash-soak/$writer" | tail -n 2
done
