#!/usr/bin/env bash
# Installs what is missing, builds the game and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
# The tests' Python is Debian's, with the python3-numpy the install step
# brings; a python3 of another installation first on the PATH would lack it.
python=/usr/bin/python3
scripts/install-deps.sh --tests

# The browser's and Windows' SDL libraries take minutes to build the first
# time (scripts/build-deps.sh; cached afterwards), much of it in one-core
# configure steps. They build at the lowest priority beside the Linux tree
# and its tests, which mostly wait on real time, and are ready (or nearly)
# when the browser and Windows tests come.
#
# Each builds in a process group of its own (setsid), so that a run that
# fails or is stopped ends everything they started, compilers and configure
# steps included, and leaves no process of its own behind.
mkdir -p build
declare -A deps
for target in web windows; do
  nice -n 19 setsid scripts/build-deps.sh "$target" >"build/deps-$target.log" 2>&1 &
  deps[$target]=$!
done
end_builds() {
  local group
  for group in "${deps[@]}"; do kill -- -"$group" 2>/dev/null || true; done
}
trap end_builds EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
libraries_of() {  # target: waits for its libraries; their log on failure
  wait "${deps[$1]}" || { cat "build/deps-$1.log" >&2; echo "building the $1 libraries failed" >&2; exit 1; }
}

# The tests start the game's menu entries, icons and Wine's programs only in
# folders of their own; the user's desktop menus stay as they were.
menus_of_the_user() {
  find "$HOME/.local/share/applications" "$HOME/.config/menus" "$HOME/.local/share/icons" \
    -printf '%P %s %T@\n' 2>/dev/null | sort || true
}
menus_before=$(menus_of_the_user)

# The benchmarks are built and run by scripts/bench.sh.
scripts/build.sh -DLUMEKO_BENCH=OFF
ctest --test-dir build --output-on-failure -j2 | tee build/ctest.log

# The unit and scenario tests again in trees of their own, built at -O1 with
# AddressSanitizer and UndefinedBehaviorSanitizer (with a short soak), then
# with ThreadSanitizer, which watches the audio thread against the user-
# interface thread. In each tree the real program then plays a whole game
# under Xvfb, a message box included, with its sound through SDL's disk
# driver, so that SDL's own audio thread mixes beside the game
# (tests/e2e/test_sanitized.py). Every finding ends the run.
sanitized_tree() {  # folder, sanitizer, targets...
  local tree="$1" sanitizer="$2"
  shift 2
  cmake -S . -B "$tree" -DLUMEKO_SANITIZE="$sanitizer" -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" -DLUMEKO_BENCH=OFF >/dev/null
  cmake --build "$tree" -j"$(nproc)" --target "$@"
}

sanitized_tree build-asan address unit_tests scenario_tests lumeko_soak lumeko
(
  # fontconfig's own leak is matched by its caller's name, which needs the
  # slow unwinder (fontconfig keeps no frame pointers).
  export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:fast_unwind_on_malloc=0
  export LSAN_OPTIONS="suppressions=$PWD/cmake/lsan-suppressions.txt"
  export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
  build-asan/tests/unit_tests --gtest_brief=1
  build-asan/tests/scenario_tests --gtest_brief=1
  build-asan/tests/soak/lumeko_soak --events 10000
  PYTHONDONTWRITEBYTECODE=1 "$python" tests/e2e/test_sanitized.py --binary build-asan/lumeko --sanitizer address \
    --artifacts build-asan/e2e-sanitized
)

sanitized_tree build-tsan thread unit_tests scenario_tests lumeko
(
  export TSAN_OPTIONS=halt_on_error=1
  build-tsan/tests/unit_tests --gtest_brief=1
  # The long random ledger games run on one thread, where ThreadSanitizer has
  # nothing to watch; they take minutes under it and run in the other trees.
  build-tsan/tests/scenario_tests --gtest_brief=1 --gtest_filter='-Ledger.*'
  PYTHONDONTWRITEBYTECODE=1 "$python" tests/e2e/test_sanitized.py --binary build-tsan/lumeko --sanitizer thread \
    --artifacts build-tsan/e2e-sanitized
  # Once more through a real PulseAudio server, whose client library runs
  # threads of its own beside SDL's.
  PYTHONDONTWRITEBYTECODE=1 "$python" tests/e2e/test_sanitized.py --binary build-tsan/lumeko --sanitizer thread \
    --sound pulse --artifacts build-tsan/e2e-sanitized-pulse
)

# The game cross-built for Windows, its tests, its game and its installer
# under Wine.
libraries_of windows
scripts/test-windows.sh
# The game built for the browser, played whole in headless Chromium.
libraries_of web
scripts/test-web.sh

if [[ "$(menus_of_the_user)" != "$menus_before" ]]; then
  echo "the tests changed the user's menus or icons (~/.local/share/applications, ~/.config/menus," \
       "~/.local/share/icons):" >&2
  diff <(echo "$menus_before") <(menus_of_the_user) >&2 || true
  exit 1
fi

# Every run passed (a failure ends the script above); close with
# the summary of the main run, so the last line tells how the tests went.
echo
grep -E "tests passed|tests failed" build/ctest.log | tail -n 1
