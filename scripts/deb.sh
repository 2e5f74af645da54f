#!/usr/bin/env bash
# scripts/deb.sh [OUT_DIR]: builds the Debian packages (boltbuggies_<version>_<arch>.deb and
# boltbuggies-data_<version>_all.deb) with dpkg-buildpackage, into OUT_DIR (build/deb).
# The sources are copied there first, so the checkout stays clean. It compiles through the
# user's compiler cache, on BB_DEB_JOBS jobs (2 unless told).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out=$(mkdir -p "${1:-$root/build/deb}" && cd "${1:-$root/build/deb}" && pwd)
for tool in dpkg-buildpackage dh fakeroot; do
  command -v $tool >/dev/null || { echo "deb.sh: $tool missing (scripts/install-deps.sh)" >&2; exit 1; }
done
version=$(cd "$root" && dpkg-parsechangelog -S Version)
src=$out/boltbuggies-$version
rm -rf "$src" && mkdir -p "$src"
# The tracked files and the new ones not yet committed; nothing ignored (no build folders).
(cd "$root" && git ls-files -co --exclude-standard -z | xargs -0 cp --parents -t "$src")
# debhelper gives the build a HOME of its own: the cache is named here so a second build hits.
if command -v ccache >/dev/null; then
  CCACHE_DIR=${CCACHE_DIR:-$(ccache -k cache_dir)}
  export CCACHE_DIR
fi
export DEB_BUILD_OPTIONS="parallel=${BB_DEB_JOBS:-2} nocheck noddebs ${DEB_BUILD_OPTIONS:-}"
(cd "$src" && dpkg-buildpackage -us -uc -b)
ls "$out"/boltbuggies*_"$version"_*.deb
