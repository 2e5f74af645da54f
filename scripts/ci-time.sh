#!/usr/bin/env bash
# ci-time.sh [fresh|cold|warm] [CORES] [LOG]: times .ci/run on a clean clone of this repository's HEAD,
# pinned to CORES (default 0,1: a 2-core machine). cold gives the compiler cache an empty folder
# of its own; fresh also the user's cache folder (the browser libraries are built again, as on a
# new machine); warm uses the user's caches as later CI runs on the same machine do. Packages
# are installed first, outside the timing. LOG keeps the run's whole output.
set -euo pipefail
mode=${1:-warm} cores=${2:-0,1} keep=${3:-}
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap '[ -z "$keep" ] || cp "$work/ci.log" "$keep" 2>/dev/null; rm -rf "$work"' EXIT
if [ "$mode" = fresh ]; then
  export XDG_CACHE_HOME="$work/cache"
fi
"$root/scripts/install-deps.sh"
git clone -q "$root" "$work/repo"
if [ "$mode" != warm ]; then
  export CCACHE_DIR="$work/ccache"
fi
start=$(date +%s)
(cd "$work/repo" && taskset -c "$cores" bash .ci/run) >"$work/ci.log" 2>&1 || {
  tail -30 "$work/ci.log"
  echo "ci-time: .ci/run failed" >&2
  exit 1
}
end=$(date +%s)
build=$(grep "^test.sh:" "$work/ci.log" | tr "\n" ";" || true)
echo "ci-time: $mode, cores $cores: $((end - start)) s (.ci/run); $build"
