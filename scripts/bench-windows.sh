#!/usr/bin/env bash
# The game's timers under Wine: builds the Windows program's timer benchmark
# (bench/timer_accuracy.cpp, the real game in the real event loop on the
# Windows clock and its waitable timer) with scripts/windows.sh and runs it
# in a Wine prefix of its own, the other core idle and busy. It prints the
# figures; nothing passes or fails.
#
#   scripts/bench-windows.sh [--quick]   (--quick: 2 rounds instead of 6)
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=6
[[ "${1:-}" == "--quick" ]] && rounds=2

scripts/windows.sh -DLUMEKO_BENCH=ON >/dev/null
cmake --build build-windows -j"$(nproc)" --target timer_accuracy >/dev/null

export WINEPREFIX=$PWD/build-windows/wine-bench WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver64)
trap '"$wineserver" -k 2>/dev/null || true' EXIT
[[ -d "$WINEPREFIX" ]] || "$wine" wineboot --init >/dev/null 2>&1

echo "# Lumeko under $("$wine" --version), $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores"
echo "Load: $(uptime | sed 's/.*load average/load average/')"
SDL_AUDIODRIVER=dummy "$wine" build-windows/timer_accuracy.exe --rounds "$rounds" --load both
