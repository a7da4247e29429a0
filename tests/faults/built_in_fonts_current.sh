#!/usr/bin/env bash
# The faces built into the program (assets/heavy.ttf, assets/chinese.ttf) hold
# every character the game shows: cut again from Debian's fonts, they come out
# the same bytes. A text of the game with a new character fails here until
# scripts/subset-fonts.sh is run and its files committed.
set -uo pipefail
top="$(cd "$(dirname "$0")/../.." && pwd)"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
bash "$top/scripts/subset-fonts.sh" "$out" 2>"$out/subset.log" || { cat "$out/subset.log" >&2; exit 1; }
for face in heavy chinese; do
  if ! cmp -s "$top/assets/$face.ttf" "$out/$face.ttf"; then
    echo "assets/$face.ttf is out of date: run scripts/subset-fonts.sh and commit assets/*.ttf" >&2
    exit 1
  fi
done
echo "the built-in faces hold every character the game shows"
