#!/usr/bin/env bash
# The game started with no display to show it on: it must say so on its
# standard error and end with the exit code -1 (255 as the shell sees it),
# quickly, instead of hanging or opening an invisible window.
#
#   no_display.sh path/to/lumeko
set -uo pipefail
binary="$1"
errors="$(mktemp)"
trap 'rm -f "$errors"' EXIT

start=$(date +%s%N)
env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER timeout 20 "$binary" </dev/null >/dev/null 2>"$errors"
status=$?
milliseconds=$(( ($(date +%s%N) - start) / 1000000 ))

echo "exit code $status after $milliseconds ms; standard error:"
cat "$errors"
if [[ $status -ne 255 ]]; then
  echo "FAILED: expected the exit code 255" >&2
  exit 1
fi
if ! grep -q '^lumeko: .*display' "$errors"; then
  echo "FAILED: expected a message about the display on standard error" >&2
  exit 1
fi
