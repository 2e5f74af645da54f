#!/usr/bin/env bash
# ci-time.sh [cold|warm] [CORES]: times .ci/run on a clean clone of this repository's HEAD,
# pinned to CORES (default 0,1: a 2-core machine). cold gives the compiler cache an empty folder
# of its own; warm uses the user's cache as later CI runs on the same machine do. Packages are
# installed first, outside the timing.
set -euo pipefail
mode=${1:-warm} cores=${2:-0,1}
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
git clone -q "$root" "$work/repo"
if [ "$mode" = cold ]; then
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
