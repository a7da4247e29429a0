#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs each for a bounded time over its seed
# corpus. A crash, a sanitizer finding or a broken check fails the run and
# leaves the input that did it in <out>/artifacts/.
#
#   tests/fuzz/run.sh [--out DIR] [--seconds N] [--build-only | --run-only] [target...]
#
# Targets: wav, sound_player, numbers (all when none is named). DIR is
# build-fuzz by default; the corpus that grows there is kept between runs.
# The game itself is built with g++; these few files are built on their own.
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

cxx="${LUMEKO_FUZZ_CXX:-clang++}"
flags=(-std=c++20 -g -O1 -Wall -Wextra -fno-omit-frame-pointer -fno-sanitize-recover=undefined -I"$root")

# Waits for the background jobs given by their ids; fails if any failed.
wait_all() {
  local status=0 pid
  for pid in "$@"; do wait "$pid" || status=1; done
  return $status
}

build_all() {
  mkdir -p "$out/obj"
  rm -f "$out"/obj/*.o
  # The services are compiled once, instrumented for coverage but without
  # libFuzzer's main; each target links them with its own entry point.
  local pids=() source target
  for source in "$root"/runtime/*.cpp; do
    "$cxx" "${flags[@]}" -fsanitize=fuzzer-no-link,address,undefined \
      -c "$source" -o "$out/obj/$(basename "$source" .cpp).o" &
    pids+=($!)
  done
  wait_all "${pids[@]}"
  pids=()
  for target in wav sound_player numbers; do
    "$cxx" "${flags[@]}" -fsanitize=fuzzer,address,undefined \
      "$here/fuzz_$target.cpp" "$out"/obj/*.o -o "$out/fuzz_$target" &
    pids+=($!)
  done
  wait_all "${pids[@]}"
}

# Runs one target and prints one line of figures from libFuzzer's final
# statistics.
run_one() {
  local target="$1"
  local log="$out/$target.log"
  mkdir -p "$out/corpus/$target" "$out/artifacts"
  if ! "$out/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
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

[[ $build -eq 0 ]] || build_all
if [[ $run -eq 1 ]]; then
  status=0
  for target in "${targets[@]}"; do run_one "$target" || status=1; done
  exit $status
fi
