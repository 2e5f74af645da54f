#!/usr/bin/env bash
# fuzz.sh SECONDS [WORKERS]: builds the fuzz preset (clang, optimized with debug info, ASan +
# UBSan, libFuzzer; build/fuzz) and runs the save-file reader's fuzzer for about SECONDS
# seconds from the seed corpus, on WORKERS parallel processes (default 1). New inputs collect
# in build/fuzz/nrbf-corpus; a crash, a leak, an input slower than 2 s or one using more than
# 512 MB leaves its input in build/fuzz/crashes and makes this script exit non-zero. The last
# lines give the executions, the rate per worker and the crashes.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
workers=${2:-1}
jobs=$(( $(nproc) < 4 ? $(nproc) : 4 ))
cmake --preset fuzz >/dev/null
cmake --build build/fuzz -j "$jobs" --target nrbf_fuzz nrbf_fuzz_seeds
corpus=build/fuzz/nrbf-corpus
crashes=build/fuzz/crashes
mkdir -p "$corpus" "$crashes"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
log=build/fuzz/fuzz.log
limits=(-timeout=2 -rss_limit_mb=2048 -malloc_limit_mb=512 -max_len=65536)
if [ "$workers" -gt 1 ]; then
  mode=(-fork="$workers")
else
  mode=()
fi
status=0
build/fuzz/tests/fuzz/nrbf_fuzz "${mode[@]}" -max_total_time="$seconds" "${limits[@]}" \
  -artifact_prefix="$crashes/" -print_final_stats=1 \
  "$corpus" build/fuzz/tests/fuzz/seeds >"$log" 2>&1 || status=$?
grep -E '^(#[0-9]+|stat::|==[0-9]+==|SUMMARY|nrbf_fuzz:|INFO: fuzzed|.*crash-)' "$log" | tail -n 12
# One summary line: from the final stats (one worker) or the last fork-mode status line.
execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
if [ -z "$execs" ]; then
  execs=$(grep -E '^#[0-9]+:' "$log" | tail -1 | sed -E 's/^#([0-9]+):.*/\1/')
fi
execs=${execs:-0}
echo "fuzz: $execs executions in $seconds s on $workers worker(s):" \
  "$(( execs / seconds / workers )) exec/s per worker; exit status $status (log: $log)"
exit "$status"
