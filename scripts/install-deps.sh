#!/usr/bin/env bash
# Installs the Debian packages the game, its tools and its tests need (only the missing ones).
set -euo pipefail
packages=(
  cmake ninja-build ccache g++ clang clang-format libclang-rt-14-dev pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libfontconfig-dev fonts-comfortaa fonts-dejavu-core
  libbox2d-dev nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev
  mono-mcs mono-runtime
  libnotify-dev libglib2.0-dev dbus-daemon
  desktop-file-utils appstream xvfb xdotool x11-apps x11-utils openbox python3
  debhelper dpkg-dev fakeroot lintian
)
# The page's tests (tests/run/web): the browser and node, and npm for their driver; without
# the recommends (npm's would bring a compiler tool chain for node's add-ons).
web_packages=(chromium nodejs)
missing=() web_missing=()
# A node from elsewhere (NodeSource's nodejs) brings its own npm and conflicts with Debian's.
command -v npm >/dev/null || web_packages+=(npm)
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
for p in "${web_packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || web_missing+=("$p")
done
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
if [ ${#missing[@]} -gt 0 ] || [ ${#web_missing[@]} -gt 0 ]; then
  "${sudo_cmd[@]}" apt-get update -qq
fi
[ ${#missing[@]} -eq 0 ] || "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
[ ${#web_missing[@]} -eq 0 ] ||
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${web_missing[@]}"

# playwright-core (no browsers of its own: it drives Debian's chromium) from npm, for this
# user, in the cache folder the page's tests look in.
# The last release that runs on Debian 12's node 18 (later ones want node 20).
playwright=1.60.0
modules=${XDG_CACHE_HOME:-$HOME/.cache}/boltbuggies-web/node
if ! grep -qs "\"version\": \"$playwright\"" "$modules/node_modules/playwright-core/package.json"; then
  mkdir -p "$modules"
  (cd "$modules" && npm install --no-audit --no-fund --silent "playwright-core@$playwright") ||
    echo "install-deps.sh: playwright-core could not be installed from npm; the run.web tests will fail" >&2
fi
