#!/usr/bin/env python3
"""The real game on a desktop of its own (Xvfb) where fontconfig finds no
font at all: it says so once on the standard error and draws with the faces
built into it. Its labels show their texts (the coin total "100"); GO with
nothing to repeat brings up the game's own message box inside its one window,
and the game goes on while the box is up (the OK button turns green under the
pointer); Return closes the box, and Esc ends the game with 0.

    desktop_without_fonts.py --binary build/lumeko --fonts path/to/no-fonts.conf
"""
import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "e2e"))

from boxes import box_shown  # noqa: E402
from checks import check, run_test, wait_until  # noqa: E402
from desktop import GameWindow, Xvfb  # noqa: E402
from layout import AWAY, BOX_OK, GO_CENTRE, TOTAL_RECT  # noqa: E402
from screen import green_pixels  # noqa: E402

WHITE = (0xFF, 0xFF, 0xFF)  # the labels' text
OK_RECT = (BOX_OK[0] - 20, BOX_OK[1] - 8, 40, 16)


def play_without_fonts(binary, folder):
    with Xvfb(folder) as server, GameWindow(binary, server, folder, audio_env=dict(SDL_AUDIODRIVER="dummy")) as game:
        game.wait_for_window("^Lumeko")
        def total_with_text():
            image = game.screenshot()
            return image if any(rgb == WHITE for _, _, rgb in image.pixels(TOTAL_RECT)) else None
        shot = wait_until("the coin total's text", total_with_text, 10)
        with open(os.path.join(folder, "game.log"), "rb") as log:
            said = log.read().decode(errors="replace")
        check(said.count("no font found") == 1 and "built-in Roboto Black" in said,
              f"expected one line that no font was found and the built-in face draws, got: {said!r}")
        shot.write_png(os.path.join(folder, "without-fonts.png"))

        game.move(*AWAY)
        game.click(*GO_CENTRE)
        wait_until("the game's own message box", lambda: box_shown(game.screenshot()), 5)
        windows = game.tool("xdotool", "search", "--onlyvisible", "--pid", str(game.process.pid), check=False)
        check(len(windows.split()) == 1, "the box is a window of its own, not the game's own box")
        game.move(*BOX_OK)
        wait_until("the OK button to turn green under the pointer while the box is up",
                   lambda: green_pixels(game.screenshot(), OK_RECT) > 0, 5)
        game.press_key("Return")
        wait_until("the box to go", lambda: not box_shown(game.screenshot()), 5)

        game.press_key("Escape")
        check(game.wait_for_exit(10) == 0, f"the game ended with exit code {game.process.returncode}")
    print("no font on the machine: the built-in faces draw the labels and the game's own box; Esc ended it with 0")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--binary", required=True)
    parser.add_argument("--fonts", required=True, help="a fontconfig file that finds no font")
    args = parser.parse_args()
    os.environ["FONTCONFIG_FILE"] = args.fonts
    return run_test("lumeko-no-fonts-", lambda folder: play_without_fonts(args.binary, folder))


if __name__ == "__main__":
    sys.exit(main())
