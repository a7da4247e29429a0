#!/usr/bin/env bash
# Builds the game for the web browser into build-web/ and serves its site
# (build-web/site) on this machine as a host that sends the precompressed
# copies (tests/e2e/web/web_host.py), printing the address to open.
#
#   scripts/web.sh [--build-only] [--port N]
#
# Installs what is missing first (scripts/install-deps.sh --web), and builds
# SDL2, SDL2_image, SDL2_ttf and FreeType for the browser once
# (scripts/build-deps.sh keeps them). The files in
# build-web/ (index.html, page.css, page.js, icon.png, lumeko.js, lumeko.wasm)
# are static: any web host can serve them.
set -euo pipefail
cd "$(dirname "$0")/.."

build_only=false
port=8000
while [[ $# -gt 0 ]]; do
  case "$1" in
    --build-only) build_only=true ;;
    --port) port=${2:?--port needs a number}; shift ;;
    *) echo "usage: $0 [--build-only] [--port N]" >&2; exit 2 ;;
  esac
  shift
done

scripts/install-deps.sh --web

# Debian's emscripten runs its JavaScript tools with the machine's node,
# which finds Debian's own modules (acorn among them) only here.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

prefix=$(scripts/build-deps.sh web | tail -n 1)
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
# The libraries' package folders are found again at every configure: a tree
# kept from before scripts/build-deps.sh made them anew would otherwise go
# on linking the old ones.
emcmake cmake -S . -B build-web \
  -USDL2_DIR -USDL2_image_DIR -USDL2_ttf_DIR -Ufreetype_DIR '-UFREETYPE_*' -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_FIND_ROOT_PATH="$prefix" -DLUMEKO_TESTS=OFF -DLUMEKO_BENCH=OFF "${launcher[@]}" >/dev/null
cmake --build build-web -j2

if $build_only; then
  exit 0
fi
exec /usr/bin/python3 tests/e2e/web/web_host.py build-web/site --port "$port"
