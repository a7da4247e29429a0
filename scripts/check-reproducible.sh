#!/usr/bin/env bash
# Builds the game twice from the same sources in two folders of different
# names and lengths, as two packagers would, and checks that both give the
# same bytes of the program (build id included).
#
#   scripts/check-reproducible.sh [FOLDER]
#
# The sources are the files git tracks, with the changes not yet committed.
# Both builds happen in FOLDER (build-reproducible/ by default, made afresh),
# without ccache, so that each compiles everything itself: about twice the
# time of one build of the program (two to four minutes on two cores).
set -euo pipefail
cd "$(dirname "$0")/.."

work=$(realpath -m "${1:-build-reproducible}")
rm -rf "$work"
trees=("$work/a/lumeko" "$work/second-place/sources-of-the-game")
for tree in "${trees[@]}"; do
  mkdir -p "$tree"
  git ls-files -z --cached --others --exclude-standard | xargs -0 cp --parents -t "$tree" 2>/dev/null ||
    { echo "check-reproducible.sh: could not copy the sources into $tree" >&2; exit 1; }
  echo "== Building in $tree"
  (cd "$tree" && CCACHE_DISABLE=1 cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMEKO_TESTS=OFF \
     -DLUMEKO_BENCH=OFF >/dev/null && CCACHE_DISABLE=1 cmake --build build -j"$(nproc)" --target lumeko >/dev/null)
done

first=${trees[0]}/build/lumeko second=${trees[1]}/build/lumeko
if ! cmp -s "$first" "$second"; then
  echo "check-reproducible.sh: the two programs differ:" >&2
  cmp "$first" "$second" >&2 || true
  exit 1
fi
echo "The same program from both folders: $(sha256sum "$first" | cut -d' ' -f1) ($(stat -c %s "$first") bytes)"
rm -rf "$work"
