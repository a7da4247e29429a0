#!/usr/bin/env bash
# The real game on a desktop of its own (Xvfb) where fontconfig finds no font
# at all. It must start and show its window (labels without text), answer a
# click on GO, whose message box has no font to write in and so falls back to
# SDL's plain box (or, where that cannot be shown either, to none), and end
# with Esc and the exit code 0.
#
#   desktop_without_fonts.sh path/to/lumeko path/to/no-fonts.conf
set -uo pipefail
# On a display of its own: the script runs itself again under a new Xvfb.
here="$(cd "$(dirname "$0")" && pwd)"
[[ "${LUMEKO_XVFB_DISPLAY:-}" == "${DISPLAY:-none}" ]] || exec "$here/../../scripts/with_xvfb.sh" "$0" "$@"

binary="$1"
fonts="$2"
work="$(mktemp -d)"
game=""

# Ends only the process this script started, by its id.
cleanup() {
  [[ -n "$game" ]] && kill "$game" 2>/dev/null && wait "$game" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAILED: $*" >&2
  echo "--- the game's output:" >&2
  cat "$work/game.log" >&2 2>/dev/null
  exit 1
}

# Waits up to the given tenths of a second for a command to succeed.
wait_for() {
  local tenths="$1"
  shift
  for ((i = 0; i < tenths; i++)); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy FONTCONFIG_FILE="$fonts" "$binary" </dev/null >"$work/game.log" 2>&1 &
game=$!
alive() { kill -0 "$game" 2>/dev/null; }
main_window() { xdotool search --onlyvisible --name '^Lumeko' 2>/dev/null | sed -n 1p; }
# The message box, titled "信息："; SDL's plain box is a window of its own
# connection with no class, so it is looked for among the top-level windows.
box_window() { xwininfo -root -children 2>/dev/null | sed -n 's/^ *\(0x[0-9a-f]*\) "信息：".*/\1/p' | sed -n 1p; }
box_shown() { [[ -n "$(box_window)" ]]; }
box_gone() { [[ -z "$(box_window)" ]]; }
main_shown() { [[ -n "$(main_window)" ]]; }

wait_for 150 main_shown || fail "no game window within 15 s"
window="$(main_window)"
echo "the game shows its window without a font"
[[ $(grep -c "no font found" "$work/game.log") -eq 1 ]] || fail "the game did not say once on standard error that it found no font"
echo "it says so: $(grep "no font found" "$work/game.log")"

# GO with no bet: "请选取你喜欢的卡通人物！" in a box.
xdotool mousemove --window "$window" 744 390 click 1
if wait_for 50 box_shown; then
  alive || fail "the game ended when its message box had no font"
  echo "SDL's plain box tells the refusal"
  xdotool windowfocus "$(box_window)" key Return
  wait_for 50 box_gone || fail "the box did not close"
else
  echo "no box could be shown; the game goes on"
fi
alive || fail "the game ended after its message box"

xdotool windowfocus "$window" key Escape
wait_for 100 bash -c "! kill -0 $game 2>/dev/null" || fail "Esc did not end the game within 10 s"
wait "$game"
status=$?
game=""
[[ $status -eq 0 ]] || fail "the game ended with exit code $status"
echo "Esc ended the game with exit code 0"
