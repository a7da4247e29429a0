#!/usr/bin/env bash
# Builds the unit and scenario tests and the program in two trees of their
# own at -O1: build-asan/ with AddressSanitizer and UndefinedBehaviorSanitizer
# (and the soak), build-tsan/ with ThreadSanitizer (the unit tests, among them
# the audio thread's, and the program; the scenario tests play on one thread,
# where it has nothing to watch). scripts/test.sh runs them.
set -euo pipefail
cd "$(dirname "$0")/.."

sanitized_tree() {  # folder, sanitizer, targets...
  local tree="$1" sanitizer="$2"
  shift 2
  cmake -S . -B "$tree" -DLUMEKO_SANITIZE="$sanitizer" -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" -DLUMEKO_BENCH=OFF >/dev/null
  cmake --build "$tree" -j"$(nproc)" --target "$@"
}

sanitized_tree build-asan address unit_tests scenario_tests lumeko_soak lumeko
sanitized_tree build-tsan thread unit_tests lumeko
