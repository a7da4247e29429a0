#!/usr/bin/env python3
"""End-to-end: the message boxes of the real program, opened and closed many
times, with and without a window manager.

Each round starts the game, presses GO with nothing to repeat (its box comes
up over the game), closes the box (with Return and with a click on OK, in
turn), then moves the pointer, bets one coin and presses Esc: the game must
end with exit code 0 and never open a second top-level window. Under a window
manager the first round also checks that the whole frame, caption included,
is centred on the screen. One longer round also brings up the two other
boxes: not enough coins for the last bets, and the gift of 100 coins to a
player with none. Every box dims the game beneath it (each channel of the
window background and of the coin total at 50 to 65 % of what it was: a dark
layer of 35 to 50 %) and stands beside the coin total, which stays in sight.

    test_boxes.py --binary build/lumeko [--rounds 20] [--window-manager openbox]
                  [--artifacts folder] [--launcher wine]

--launcher wine starts the Windows program (lumeko.exe) through Wine.
"""
import argparse
import os
import re
import subprocess
import sys
import time

from boxes import Round
from checks import check, keep_in, run_test, wait_until
from desktop import GameWindow, Launcher, TestFailure, Xvfb, end_group, home_of_its_own
from layout import AWAY, BOX_DIMMED, GO_CENTRE, plus_centre

DIM_KEEPS = (0.50, 0.65)   # of each channel, under a dark layer of 35 to 50 %


def dimmed_beneath(r, what):
    """The game beneath the box is dimmed, not hidden: each channel keeps
    a share of what it was; the coin total is among what shows."""
    image = r.game.screenshot()
    low, high = DIM_KEEPS
    for x, y in BOX_DIMMED:
        was, now = r.bright.pixel(x, y), image.pixel(x, y)
        for a, b in zip(was, now):
            if a >= 60:
                check(low <= b / a <= high, f"with the box ({what}) up, expected the game at {x}, {y} dimmed to "
                                            f"{low:.0%}..{high:.0%}: it was {was}, it is {now}")


def frame_is_centred(game, screen=(1280, 1024)):
    """The whole frame, caption and borders included, in the middle of the screen."""
    width, height, x, y = game.geometry()
    extents = re.findall(r"\d+", game.property_text("_NET_FRAME_EXTENTS").split("=")[-1])
    check(len(extents) == 4, "the window manager gives no frame extents")
    left, right, top, bottom = map(int, extents)
    outer = (x - left, y - top, left + width + right, top + height + bottom)
    expected = ((screen[0] - outer[2]) // 2, (screen[1] - outer[3]) // 2)
    check(abs(outer[0] - expected[0]) <= 1 and abs(outer[1] - expected[1]) <= 1,
          f"expected the frame's corner near {expected}, found it at {outer[:2]} (frame {left},{right},{top},{bottom})")


def frame_placed(game):
    try:
        frame_is_centred(game)
        return True
    except TestFailure:
        return False


def short_round(binary, server, folder, number, managed, launcher):
    with GameWindow(binary, server, folder, launcher=launcher) as game:
        r = Round(game)
        r.open()
        if managed and number == 0:
            wait_until("the window placed by its frame", lambda: frame_placed(game), 5)
            frame_is_centred(game)
        game.click(*GO_CENTRE)
        r.box_comes_up("nothing to repeat")
        dimmed_beneath(r, "nothing to repeat")
        r.close_box(by_click=number % 2 == 0)
        game.move(*AWAY)
        game.move(*GO_CENTRE)
        r.bet_text_changes()
        r.quit()


def spin_and_wait(game):
    game.click(*GO_CENTRE)
    time.sleep(6.0)  # the longest run of the light is about 5.1 s, and settling 0.2 s


def all_boxes_round(binary, server, folder, launcher):
    """Not enough coins, then the gift. A win (1 in 16 each spin) spoils the
    count of coins; then the round is played again, up to three times."""
    for attempt in range(3):
        with GameWindow(binary, server, folder, launcher=launcher) as game:
            r = Round(game)
            r.open()
            game.tool("xdotool", "mousemove", "--window", str(game.window), *map(str, plus_centre(1)),
                      "click", "--repeat", "60", "--delay", "15", "1")
            spin_and_wait(game)
            game.click(*GO_CENTRE)  # 40 coins left for last bets of 60
            try:
                r.box_comes_up("not enough coins")
            except TestFailure:
                r.quit()   # the dragon won: GO collected instead
                continue
            dimmed_beneath(r, "not enough coins")
            r.close_box(by_click=False)
            game.tool("xdotool", "mousemove", "--window", str(game.window), *map(str, plus_centre(1)),
                      "click", "--repeat", "40", "--delay", "15", "1")
            spin_and_wait(game)
            game.click(*GO_CENTRE)  # no coins, no bets
            try:
                r.box_comes_up("the gift")
            except TestFailure:
                r.quit()
                continue
            dimmed_beneath(r, "the gift")
            r.close_box(by_click=True)
            r.bet_text_changes()
            r.quit()
            return
    raise TestFailure("the dragon won in three attempts out of three; the two boxes were never reached")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--binary", required=True)
    parser.add_argument("--rounds", type=int, default=20)
    parser.add_argument("--window-manager", default=None, help="start this window manager on the display first")
    parser.add_argument("--artifacts", default=None)
    parser.add_argument("--launcher", choices=("none", "wine"), default="none",
                        help="wine: start the Windows program through Wine")
    args = parser.parse_args()
    launcher = Launcher(args.launcher)

    def rounds(folder):
        with Xvfb(folder) as server:
            manager = None
            if args.window_manager:
                with open(os.path.join(folder, "wm.log"), "wb") as log:
                    env = dict(os.environ, **home_of_its_own(folder), DISPLAY=server.display)
                    manager = subprocess.Popen([args.window_manager], env=env,
                                               stdout=log, stderr=log, start_new_session=True)
                time.sleep(1.0)
            try:
                for number in range(args.rounds):
                    short_round(args.binary, server, folder, number, managed=bool(args.window_manager),
                                launcher=launcher)
                all_boxes_round(args.binary, server, folder, launcher)
            finally:
                end_group(manager)
        print(f"{args.rounds} rounds of a box closed and a game played on: every game ended with exit code 0")

    return run_test("lumeko-boxes-", rounds, keep=keep_in(args.artifacts))


if __name__ == "__main__":
    sys.exit(main())
