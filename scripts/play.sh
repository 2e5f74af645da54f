#!/usr/bin/env bash
# Installs what is missing, builds the release game and starts it in a window.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(( $(nproc) < 4 ? $(nproc) : 4 ))
cmake --preset release
cmake --build --preset release -j "$jobs"
exec build/release/game/boltbuggies "$@"
