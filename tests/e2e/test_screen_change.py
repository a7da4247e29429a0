#!/usr/bin/env python3
"""End-to-end: the screen changes size under the running game.

The game runs on a nested X server (Xephyr, inside an Xvfb) whose screen
follows the size of its window on the outer server, as a real screen does
when a monitor's resolution changes. The screen goes from 1280 x 1024 to
1000 x 800 (the window still fits, but lies partly off the screen: it comes
back, centred), to 800 x 600 (the window no longer fits: it is shrunk to fit,
at the game's proportions, and the game still answers clicks), and back to
1280 x 1024 (the window takes its own size again). Esc then ends the game
with 0.

    test_screen_change.py --binary build/lumeko [--artifacts folder]
"""
import argparse
import os
import sys

from boxes import CAPTION_ORANGE, PANEL_CREAM, Round
from checks import check, run_test, wait_until
from desktop import GameWindow, Xvfb, run
from layout import BOX_PANEL, CLIENT_SIZE as GAME, GO_CENTRE as GO
# The box's caption strip clear of its title, which moves a little as the
# window is drawn smaller.
BOX_CAPTION = [(200, 270), (470, 270)]


class NestedScreen(Xvfb):
    """An X server shown as a window on another one, its screen resized with that window."""

    def __init__(self, folder, outer, size):
        super().__init__(folder)
        self.outer = outer
        self.initial = size

    def command(self, writer):
        return ["Xephyr", "-displayfd", str(writer), "-screen", "{}x{}".format(*self.initial), "-resizeable",
                "-nolisten", "tcp", "-noreset"]

    def environment(self):
        return dict(os.environ, DISPLAY=self.outer.display)

    def resize(self, width, height):
        outer = dict(os.environ, DISPLAY=self.outer.display)
        window = run(["xdotool", "search", "--name", "Xephyr"], outer).split()[0].decode()
        run(["xdotool", "windowsize", window, str(width), str(height)], outer)
        inner = dict(os.environ, DISPLAY=self.display)
        wait_until(f"the nested screen at {width} x {height}",
                   lambda: f"dimensions:    {width}x{height} pixels" in run(["xdpyinfo"], inner).decode(), 10)


def box_shown_smaller(image, factor):
    """The box's caption and panel colours where they fall in a window drawn
    factor times the game's size (smoothly scaled: near, not equal)."""
    near = lambda p, colour: max(abs(a - b) for a, b in zip(image.pixel(round(p[0] * factor), round(p[1] * factor)),
                                                            colour)) <= 16
    return all(near(p, CAPTION_ORANGE) for p in BOX_CAPTION) and all(near(p, PANEL_CREAM) for p in BOX_PANEL)


def inside(geometry, width, height):
    w, h, x, y = geometry
    return x >= 0 and y >= 0 and x + w <= width and y + h <= height


def screen_changes(binary, folder):
    with Xvfb(folder, size="1600x1200x24") as outer, NestedScreen(folder, outer, (1280, 1024)) as screen, \
            GameWindow(binary, screen, folder) as game:
        Round(game).open()
        check(game.geometry() == (*GAME, 220, 171),
              f"at the start the window should be {GAME} centred at (220, 171), not {game.geometry()}")

        screen.resize(1000, 800)
        moved = wait_until("the window back on the 1000 x 800 screen",
                           lambda: (lambda g: g if inside(g, 1000, 800) else None)(game.geometry()), 5)
        check(moved == (*GAME, 80, 59), f"on 1000 x 800 the window should keep its size and be centred "
                                        f"at (80, 59), not {moved}")

        screen.resize(800, 600)
        shrunk = wait_until("the window within the 800 x 600 screen",
                            lambda: (lambda g: g if inside(g, 800, 600) else None)(game.geometry()), 5)
        check(shrunk[:2] == (739, 600), f"on 800 x 600 the window should be shrunk to 739 x 600, not {shrunk[:2]}")
        # GO with nothing to repeat, at its place in the shrunk window: the
        # clicks still land where the game is drawn.
        factor = 600 / GAME[1]
        game.click(round(GO[0] * factor), round(GO[1] * factor))
        wait_until("the box after GO in the shrunk window", lambda: box_shown_smaller(game.screenshot(), factor), 5)
        game.press_key("Return")
        wait_until("the box gone", lambda: not box_shown_smaller(game.screenshot(), factor), 5)

        screen.resize(1280, 1024)
        grown = wait_until("the window at its own size again",
                           lambda: (lambda g: g if g[:2] == GAME else None)(game.geometry()), 5)
        check(inside(grown, 1280, 1024), f"on 1280 x 1024 again the window should lie on the screen: {grown}")

        game.press_key("Escape")
        code = game.wait_for_exit(10)
        check(code == 0, f"Esc ended the game with {code}")
        print(f"screen 1280 x 1024 -> 1000 x 800: window moved to {moved[2:]}; -> 800 x 600: shrunk to "
              f"{shrunk[0]} x {shrunk[1]} at {shrunk[2:]}, GO's box shown and closed; -> 1280 x 1024: "
              f"{grown[0]} x {grown[1]} at {grown[2:]}; Esc: 0")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--binary", required=True)
    parser.add_argument("--artifacts", default=None)
    args = parser.parse_args()
    return run_test("lumeko-screen-change-", lambda folder: screen_changes(args.binary, folder), args.artifacts)


if __name__ == "__main__":
    sys.exit(main())
