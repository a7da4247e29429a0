#!/usr/bin/env bash
# Builds the game for the browser (build-web/) and the headless first-frame
# tool (build/), runs the unit tests of texts built for the browser under
# node, and plays one whole game in headless Chromium
# (tests/e2e/web/test_web.py). Its screenshots and the browser's log are kept
# in build-web/e2e/.
#
#   scripts/test-web.sh [--prepare | --play] [--screenshot PATH] [--idle-seconds N]
#
# --prepare does what measures no time: the build, the text tests and the
# browser test's node modules (scripts/test.sh runs it in the background
# beside the Linux tests); --play runs the rest, on a build so prepared.
# Without either it does both.
set -euo pipefail
cd "$(dirname "$0")/.."
prepare=true play=true
case "${1:-}" in
  --prepare) play=false; shift ;;
  --play) prepare=false; shift ;;
esac
# The tests' Python is Debian's, with the python3-numpy the install step
# brings; a python3 of another installation first on the PATH would lack it.
python=/usr/bin/python3

if $prepare; then
  scripts/web.sh --build-only
  # The unit tests of texts, as the browser's WebAssembly runs them. Debian's
  # emscripten runs its JavaScript tools with the machine's node, which finds
  # Debian's own modules (acorn among them) only here.
  export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
  cmake --build build-web -j2 --target text_tests
  node build-web/tests/text_tests.js --gtest_brief=1

  # puppeteer-core, at the version the lock file pins, and never a browser of
  # its own: the test drives Debian's chromium.
  # npm keeps its cache and its logs in the project's cache folder, not in
  # the user's ~/.npm.
  export PUPPETEER_SKIP_DOWNLOAD=1
  npm_cache=${LUMEKO_DEPS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/lumeko-deps}/npm
  (cd tests/e2e/web && npm ci --ignore-scripts --no-audit --no-fund --no-update-notifier --loglevel=error \
     --cache "$npm_cache" --logs-dir "$npm_cache/_logs")
fi
$play || exit 0
for made in build-web/lumeko.wasm build-web/site/index.html tests/e2e/web/node_modules; do
  [[ -e "$made" ]] || { echo "test-web.sh: $made is missing; make it with $0 --prepare" >&2; exit 1; }
done

# The first-frame tool belongs to the Linux tree, which the Linux tests use
# meanwhile: it is built here, after them.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target lumeko_first_frame

PYTHONDONTWRITEBYTECODE=1 "$python" tests/e2e/web/test_web.py --build-web build-web \
  --first-frame build/tests/lumeko_first_frame --artifacts build-web/e2e "$@"
