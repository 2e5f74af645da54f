#!/usr/bin/env bash
# Builds the game for a phone's browser into build/web/, an installable page that plays offline:
# index.html, sw.js (the offline cache), manifest.webmanifest, and the build's own folder b-<hash>/
# (the game's script, wasm and data file, bbsynth built for the browser, icons, loading art).
# Ready for any static web server:   python3 -m http.server -d build/web
# (README: the headers a real host should send.)
#
# Emscripten's own ports come from the internet, so SDL2, SDL2_image, SDL2_ttf (with FreeType) and
# Box2D are built from Debian's source packages of the versions the desktop build links, once, into
# the user's cache folder (~/.cache/boltbuggies-web); later builds on this machine reuse them.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=$(( $(nproc) < 4 ? $(nproc) : 4 ))

as_root=()
[ "$(id -u)" -ne 0 ] && as_root=(sudo)
export DEBIAN_FRONTEND=noninteractive

scripts/install-deps.sh
need=()
# chromium only for the page's test (tests/run/web), which drives it from npm's playwright-core.
for p in emscripten nodejs dpkg-dev fonts-comfortaa chromium; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need+=("$p")
done
if [ ${#need[@]} -gt 0 ]; then
  "${as_root[@]}" apt-get update -qq
  "${as_root[@]}" apt-get install -y -qq "${need[@]}"
fi

# Debian's acorn and friends live where the machine's node does not look by itself.
export NODE_PATH=/usr/share/nodejs

# The libraries, pinned to the desktop's versions (the cache key holds every version).
libs=(libsdl2 libsdl2-image libsdl2-ttf freetype box2d)
declare -A binary=([libsdl2]=libsdl2-dev [libsdl2-image]=libsdl2-image-dev
  [libsdl2-ttf]=libsdl2-ttf-dev [freetype]=libfreetype-dev [box2d]=libbox2d-dev)
key=""
for l in "${libs[@]}"; do
  v=$(dpkg-query -W -f='${Version}' "${binary[$l]}")
  key+="$l-${v//[:~+]/_}."
done
cache=${XDG_CACHE_HOME:-$HOME/.cache}/boltbuggies-web
prefix=$cache/deps-${key%.}
emver=$(dpkg-query -W -f='${Version}' emscripten)
prefix+=-em${emver//[:~+]/_}

have_source_entries() { apt-get source --print-uris -qq libsdl2 >/dev/null 2>&1; }
add_source_entries() {
  # The same archives the machine installs from, for sources.
  local list=/etc/apt/sources.list.d/boltbuggies-src.sources
  {
    for f in /etc/apt/sources.list.d/*.sources; do
      [ -f "$f" ] && [ "$f" != "$list" ] || continue
      sed -n 's/^Types:.*\bdeb\b.*/Types: deb-src/p; /^Types:/!p' "$f"
      echo
    done
  } | "${as_root[@]}" tee "$list" >/dev/null
  if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb \(.*\)/deb-src \1/p' /etc/apt/sources.list |
      "${as_root[@]}" tee /etc/apt/sources.list.d/boltbuggies-src.list >/dev/null
  fi
  "${as_root[@]}" apt-get update -qq
}

write_pc() { # name source-package extra-requires libs
  local file=$prefix/lib/pkgconfig/$1.pc version
  [ -f "$file" ] && return
  version=$(dpkg-query -W -f='${Version}' "${binary[$2]}")
  version=${version%%+*}
  printf '%s\n' "prefix=$prefix" 'libdir=${prefix}/lib' 'includedir=${prefix}/include' "" \
    "Name: $1" "Description: $1, built for the browser" "Version: ${version%%-*}" \
    "Requires: sdl2 $3" "Libs: -L\${libdir} $4" 'Cflags: -I${includedir}/SDL2' >"$file"
}

build_deps() {
  local src=$cache/src
  rm -rf "$src" "$prefix"
  mkdir -p "$src" "$prefix"
  have_source_entries || add_source_entries
  (cd "$src" && for l in "${libs[@]}"; do
    apt-get source -qq --download-only "$l=$(dpkg-query -W -f='${Version}' "${binary[$l]}")"
  done && for d in *.dsc; do dpkg-source -x --no-check "$d" >/dev/null; done)
  local p=$prefix
  local common=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$p"
    -DCMAKE_PREFIX_PATH="$p" -DCMAKE_FIND_ROOT_PATH="$p" -DBUILD_SHARED_LIBS=OFF)
  cmk() { # name srcdir options...
    local name=$1 dir=$2 t=$SECONDS; shift 2
    echo "web.sh: building $name"
    emcmake cmake -S "$dir" -B "$src/build-$name" "${common[@]}" "$@" >"$src/$name.log" 2>&1 ||
      { tail -30 "$src/$name.log"; return 1; }
    cmake --build "$src/build-$name" -j "$jobs" >>"$src/$name.log" 2>&1 &&
      cmake --install "$src/build-$name" >>"$src/$name.log" 2>&1 ||
      { tail -30 "$src/$name.log"; return 1; }
    echo "web.sh: $name built in $(( SECONDS - t )) s"
  }
  sdl2() { cmk sdl2 "$src"/libsdl2-2* -DSDL_THREADS=OFF -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF; }
  freetype() {
    cmk freetype "$src"/freetype-2* -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
      -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  }
  # PNG through stb_image and SVG through nanosvg: both built into SDL2_image.
  sdl2_image() {
    cmk sdl2-image "$src"/libsdl2-image-2* -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_DEPS_SHARED=OFF \
      -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JPG=ON \
      -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_PNG=ON \
      -DSDL2IMAGE_SVG=ON
  }
  sdl2_ttf() {
    cmk sdl2-ttf "$src"/libsdl2-ttf-2* -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
      -DSDL2TTF_SAMPLES=OFF
  }
  box2d() {
    cmk box2d "$src"/box2d-2* -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF \
      -DBOX2D_BUILD_DOCS=OFF
  }
  # A configure step tries the compiler once a check, on one core (SDL2's takes minutes): what
  # needs no other library's files is built beside SDL2, and SDL2_image beside SDL2_ttf.
  local lane status=0
  sdl2 & lane=$!
  { freetype && box2d; } || status=1
  wait "$lane" || status=1
  [ "$status" -eq 0 ] || return 1
  sdl2_image & lane=$!
  sdl2_ttf || status=1
  wait "$lane" || status=1
  [ "$status" -eq 0 ] || return 1
  touch "$prefix/.complete"
  rm -rf "$src"
}

start=$SECONDS
if [ ! -f "$prefix/.complete" ]; then
  build_deps
  echo "web.sh: libraries built into $prefix in $(( SECONDS - start )) s"
else
  echo "web.sh: libraries from $prefix"
fi
# Static CMake builds of SDL2_image and SDL2_ttf install no pkg-config file; the game asks
# pkg-config, as on the desktop.
write_pc SDL2_image libsdl2-image "" "-lSDL2_image"
write_pc SDL2_ttf libsdl2-ttf "freetype2" "-lSDL2_ttf"

# The page synthesizes its sounds with bbsynth built for the browser (a worker); the desktop's
# bbsynth runs here only to name the sounds and for the page's test to compare with.
host=build/web-host
mkdir -p "$host/sounds" "$host/synth" "$host/icons"
if [ ! -x "$host/bbsynth" ] || [ -n "$(find tools/synth -newer "$host/bbsynth" -print -quit)" ]; then
  c++ -std=c++20 -O2 -Itools/synth tools/synth/*.cpp -o "$host/bbsynth"
fi
"$host/bbsynth" "$host/sounds" >/dev/null
if [ ! -s "$host/synth/bbsynth.wasm" ] ||
   [ -n "$(find tools/synth packaging/web/SynthWorker.js -newer "$host/synth/bbsynth.wasm" -print -quit)" ]; then
  em++ -std=c++20 -O3 -Itools/synth tools/synth/*.cpp -o "$host/synth/bbsynth.js" \
    -sENVIRONMENT=worker -sALLOW_MEMORY_GROWTH=1 -sEXPORTED_RUNTIME_METHODS=callMain,FS \
    --pre-js packaging/web/SynthWorker.js
fi

# The app's icons, drawn from the game's icon by the game's own SVG loader; the maskable one
# sets it on the sky, inside the circle every launcher's mask keeps.
if [ ! -x "$host/svgpng" ] || [ tools/svgpng/main.cpp -nt "$host/svgpng" ]; then
  # shellcheck disable=SC2046
  c++ -std=c++20 -O2 tools/svgpng/main.cpp -o "$host/svgpng" $(pkg-config --cflags --libs sdl2 SDL2_image)
fi
{
  echo '<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">'
  echo '<rect x="0" y="0" width="256" height="256" fill="#5ec2ff"/><g transform="translate(51.2 51.2) scale(0.6)">'
  sed '1d;$d' content/icon.svg
  echo '</g></svg>'
} >"$host/icon-maskable.svg"
"$host/svgpng" content/icon.svg 192 "$host/icons/icon-192.png"
"$host/svgpng" content/icon.svg 512 "$host/icons/icon-512.png"
"$host/svgpng" "$host/icon-maskable.svg" 512 "$host/icons/icon-maskable-512.png"

# nlohmann/json is header-only: the system's headers, seen apart from the rest of /usr/include
# (whose C library is not the browser's).
json=$host/json
rm -rf "$json" && mkdir -p "$json/include" "$json/share/cmake"
cp -r /usr/include/nlohmann "$json/include/"
cp -r /usr/share/cmake/nlohmann_json "$json/share/cmake/"

obj=build/web-obj
PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig:$prefix/share/pkgconfig \
  emcmake cmake -S . -B "$obj" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBB_TESTS=OFF -DBB_BENCH=OFF \
  -DBB_CCACHE=OFF -DCMAKE_PREFIX_PATH="$prefix;$root/$json" \
  -DCMAKE_FIND_ROOT_PATH="$prefix;$root/$json" \
  -DBB_WEB_OUT="$root/$host/game" >"$obj.log" 2>&1 || { tail -40 "$obj.log"; exit 1; }
cmake --build "$obj" -j "$jobs" --target boltbuggies
version=$(python3 packaging/web/site.py "$host/game" "$host/synth" "$host/icons" "$host/sounds" \
  content build/web)
node packaging/web/precompress.mjs build/web
size=$(find build/web -type f ! -name '*.br' ! -name '*.gz' -printf '%s\n' | awk '{ s += $1 } END { print s }')
echo "web.sh: build/web/ ($version) is ready ($(( size / 1024 )) KiB) after $(( SECONDS - start )) s;" \
  "serve it with: python3 -m http.server -d build/web"
