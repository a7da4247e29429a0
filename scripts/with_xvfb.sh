#!/usr/bin/env bash
# Runs a command on an X display of its own: starts Xvfb on a free display
# (Xvfb chooses it and says when it is ready), runs the command with DISPLAY
# set to it, then ends Xvfb and exits with the command's exit code.
#
#   scripts/with_xvfb.sh COMMAND [ARG...]
#
# The screen is 1280 x 1024 at 24 bits, with no window manager. The command
# also finds its display in LUMEKO_XVFB_DISPLAY, so that a script can tell
# that it already runs on a display of its own:
#
#   [[ "${LUMEKO_XVFB_DISPLAY:-}" == "${DISPLAY:-none}" ]] || exec scripts/with_xvfb.sh "$0" "$@"
set -uo pipefail
if [[ $# -eq 0 ]]; then
  echo "usage: scripts/with_xvfb.sh COMMAND [ARG...]" >&2
  exit 2
fi
if ! command -v Xvfb >/dev/null; then
  echo "with_xvfb.sh: Xvfb is missing: scripts/install-deps.sh --tests installs it" >&2
  exit 1
fi

work="$(mktemp -d)"
xvfb=""
command=""

# Ends only what this script started, by their ids: the command first, so
# that it does not see its display vanish while it still runs.
cleanup() {
  [[ -n "$command" ]] && kill "$command" 2>/dev/null && wait "$command" 2>/dev/null
  [[ -n "$xvfb" ]] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for ((tenth = 0; tenth < 150; tenth++)); do
  [[ -s "$work/display" ]] && break
  kill -0 "$xvfb" 2>/dev/null || break
  sleep 0.1
done
if [[ ! -s "$work/display" ]]; then
  echo "with_xvfb.sh: Xvfb did not start within 15 s; its output:" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi
export DISPLAY=":$(head -n 1 "$work/display")"
export LUMEKO_XVFB_DISPLAY="$DISPLAY"

# In the background, so that a signal to this script ends the command and
# the display at once instead of waiting for the command to finish.
"$@" <&0 &
command=$!
wait "$command"
status=$?
command=""
exit "$status"
