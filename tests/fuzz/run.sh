#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs each for a bounded time over its seed
# corpus. A crash, a sanitizer finding or a broken check fails the run and
# leaves the input that did it in <out>/artifacts/.
#
#   tests/fuzz/run.sh [--out DIR] [--seconds N] [--build-only | --run-only] [target...]
#
# Targets: wav, sound_player, numbers (all when none is named). DIR is
# build-fuzz by default; the targets are built in the CMake tree DIR/tree,
# configured with clang and -DLUMEKO_FUZZ=ON, and the corpus that grows in
# DIR is kept between runs. LUMEKO_FUZZ_CXX names another clang++.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"

out="$root/build-fuzz"
seconds=20
build=1
run=1
targets=()
while [[ $# -gt 0 ]]; do
  case "$1" in
    --out) out="$2"; shift 2 ;;
    --seconds) seconds="$2"; shift 2 ;;
    --build-only) run=0; shift ;;
    --run-only) build=0; shift ;;
    -*) echo "run.sh: unknown option $1" >&2; exit 2 ;;
    *) targets+=("$1"); shift ;;
  esac
done
[[ ${#targets[@]} -gt 0 ]] || targets=(wav sound_player numbers)
tree="$out/tree"

# The fuzz tree: clang, the fuzz targets alone, at -O1 with assertions on.
build_all() {
  local cxx="${LUMEKO_FUZZ_CXX:-clang++}"
  local launcher=()
  if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  fi
  cmake -S "$root" -B "$tree" -DLUMEKO_FUZZ=ON -DLUMEKO_TESTS=OFF -DLUMEKO_BENCH=OFF \
    -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_C_COMPILER="${cxx/clang++/clang}" "${launcher[@]}" \
    -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" >"$out/configure.log" 2>&1 ||
    { cat "$out/configure.log" >&2; echo "fuzz: the clang tree could not be configured" >&2; return 1; }
  cmake --build "$tree" -j"$(nproc)" --target fuzz_wav fuzz_sound_player fuzz_numbers
}

# Runs one target and prints one line of figures from libFuzzer's final
# statistics.
run_one() {
  local target="$1"
  local log="$out/$target.log"
  mkdir -p "$out/corpus/$target" "$out/artifacts"
  if ! "$tree/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$out/artifacts/$target-" "$out/corpus/$target" "$here/corpus/$target" >"$log" 2>&1; then
    tail -n 60 "$log" >&2
    echo "fuzz $target: FAILED (log: $log; inputs: $out/artifacts/)" >&2
    return 1
  fi
  local runs per_second corpus
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  per_second=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
  corpus=$(find "$out/corpus/$target" -type f | wc -l)
  echo "fuzz $target: ${seconds} s, $runs executions ($per_second/s), corpus of $corpus inputs, no finding"
}

mkdir -p "$out"
[[ $build -eq 0 ]] || build_all
if [[ $run -eq 1 ]]; then
  status=0
  for target in "${targets[@]}"; do run_one "$target" || status=1; done
  exit $status
fi
