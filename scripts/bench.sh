#!/usr/bin/env bash
# Builds the benchmarks in Release into build-bench/ and runs them all,
# printing their figures and ratios. Not part of the tests: the figures
# depend on the machine and on what else it is doing, so the load is
# printed before each timing-sensitive part.
#
# Usage: scripts/bench.sh [--quick]   (--quick: fewer rounds and repetitions)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --bench

rounds=6 trials=300 min_time=1
if [[ "${1:-}" == "--quick" ]]; then rounds=2 trials=60 min_time=0.1; fi

cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-bench -j"$(nproc)" --target lumeko mixer_bench compositor_bench audio_latency \
  timer_accuracy window_watch sleep_rhythm render_game resampler_images >/dev/null

load() { echo; echo "Load: $(uptime | sed 's/.*load average/load average/') ($(nproc) cores)"; }

echo "# Lumeko benchmarks, $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores"
load; build-bench/bench/mixer_bench --benchmark_min_time="$min_time" --benchmark_color=false
load; build-bench/bench/compositor_bench --benchmark_min_time="$min_time" --benchmark_color=false
load; build-bench/bench/audio_latency --trials "$trials"
load; build-bench/bench/timer_accuracy --rounds "$rounds" --load both
load; build-bench/bench/timer_accuracy --rounds "$rounds" --load busy --shift-ms 5
load; bash bench/program_under_xvfb.sh build-bench
load; /usr/bin/python3 bench/celebration_cpu.py --binary build-bench/lumeko
echo; bash bench/sound_figures.sh build-bench
