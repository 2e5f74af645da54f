#!/usr/bin/env bash
# fuzz.sh SECONDS: builds the fuzz preset (clang, ASan + UBSan, libFuzzer; build/fuzz) and
# runs the save-file reader's fuzzer for about SECONDS seconds from the seed corpus. New
# inputs collect in build/fuzz/nrbf-corpus; a crash leaves its input in build/fuzz/crashes
# and makes this script exit non-zero.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
jobs=$(( $(nproc) < 4 ? $(nproc) : 4 ))
cmake --preset fuzz >/dev/null
cmake --build build/fuzz -j "$jobs" --target nrbf_fuzz nrbf_fuzz_seeds
corpus=build/fuzz/nrbf-corpus
crashes=build/fuzz/crashes
mkdir -p "$corpus" "$crashes"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
build/fuzz/tests/fuzz/nrbf_fuzz -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -max_len=65536 -artifact_prefix="$crashes/" -print_final_stats=1 \
  "$corpus" build/fuzz/tests/fuzz/seeds
