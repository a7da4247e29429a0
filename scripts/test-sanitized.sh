#!/usr/bin/env bash
# The tests again in trees of their own, built at -O1 (scripts/build-sanitized.sh):
# with AddressSanitizer and UndefinedBehaviorSanitizer the unit and scenario
# tests and a short soak, with ThreadSanitizer the unit tests, where the audio
# thread's tests watch it against the user-interface thread. In each tree the
# real program then plays a whole game under Xvfb, a message box included,
# with its sound through SDL's disk driver, so that SDL's own audio thread
# mixes beside the game (tests/e2e/test_sanitized.py); under each sanitizer
# once more through a real PulseAudio server, whose client library runs
# threads of its own beside SDL's. Every finding ends the run.
#
#   scripts/test-sanitized.sh [--headless | --games]
#
# --headless builds the trees and runs the tests that need no display and no
# real time (scripts/test.sh runs these in the background beside CTest);
# --games runs the real program's games in trees already built. Without an
# option it does both.
set -euo pipefail
cd "$(dirname "$0")/.."
# The tests' Python is Debian's, with the python3-numpy the install step
# brings; a python3 of another installation first on the PATH would lack it.
python=/usr/bin/python3
headless=true games=true
case "${1:-}" in
  "") ;;
  --headless) games=false ;;
  --games) headless=false ;;
  *) echo "usage: $0 [--headless | --games]" >&2; exit 2 ;;
esac

# fontconfig's own leak is matched by its caller's name, which needs the slow
# unwinder (fontconfig keeps no frame pointers).
export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:fast_unwind_on_malloc=0
export LSAN_OPTIONS="suppressions=$PWD/cmake/lsan-suppressions.txt"
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export TSAN_OPTIONS=halt_on_error=1
export PYTHONDONTWRITEBYTECODE=1

if $headless; then
  scripts/build-sanitized.sh
  build-asan/tests/unit_tests --gtest_brief=1
  build-asan/tests/scenario_tests --gtest_brief=1
  build-asan/tests/soak/lumeko_soak --events 10000
  # The scenario tests play whole games on one thread, where ThreadSanitizer
  # has nothing to watch; they run in the other trees.
  build-tsan/tests/unit_tests --gtest_brief=1
fi

if $games; then
  "$python" tests/e2e/test_sanitized.py --binary build-asan/lumeko --sanitizer address \
    --artifacts build-asan/e2e-sanitized
  "$python" tests/e2e/test_sanitized.py --binary build-asan/lumeko --sanitizer address \
    --sound pulse --artifacts build-asan/e2e-sanitized-pulse
  "$python" tests/e2e/test_sanitized.py --binary build-tsan/lumeko --sanitizer thread \
    --artifacts build-tsan/e2e-sanitized
  "$python" tests/e2e/test_sanitized.py --binary build-tsan/lumeko --sanitizer thread \
    --sound pulse --artifacts build-tsan/e2e-sanitized-pulse
fi
