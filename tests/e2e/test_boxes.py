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

from checks import check, run_test, wait_until
from desktop import GameWindow, Launcher, TestFailure, Xvfb, end_group

# ---- Where things are, in the window's client coordinates -----------------

GO = (744, 390)
AWAY = (20, 300)                     # window background, no control there
SLOT1_PLUS = (73 + 16, 649 + 16)
SLOT1_MINUS = (39 + 16, 649 + 16)
BET1 = (32, 589, 80, 56)
# The box lies in the middle of the window left of the coin total: its
# caption strip in the game's orange, then the text and the OK button on the
# light panel.
BOX_CAPTION = [(340, 270), (500, 270)]
BOX_PANEL = [(340, 368), (500, 368)]
BOX_OK = (339, 396)
CAPTION_ORANGE = (0xFF, 0x80, 0x00)
PANEL_CREAM = (0xFF, 0xF7, 0xE3)
# Beneath the box, dimmed but seen: the window background and the coin total.
# Clear of the widest box (the gift's) and of its shadow.
DIMMED = [(40, 20), (660, 20), (120, 476), (679 + 3, 172 + 3), (679 + 130, 172 + 70)]
DIM_KEEPS = (0.50, 0.65)   # of each channel, under a dark layer of 35 to 50 %


def box_shown(image):
    return all(image.pixel(*p) == CAPTION_ORANGE for p in BOX_CAPTION) and \
        all(image.pixel(*p) == PANEL_CREAM for p in BOX_PANEL)


class Round:
    def __init__(self, game):
        self.game = game

    def open(self):
        self.game.wait_for_window("^Lumeko")
        wait_until("the game's first frame", lambda: not box_shown(self.game.screenshot()), 5)
        self.bright = self.game.screenshot()

    def windows_of_the_game(self):
        out = self.game.tool("xdotool", "search", "--onlyvisible", "--pid", str(self.game.process.pid), check=False)
        return len(out.split())

    def box_comes_up(self, what):
        wait_until(f"the box ({what})", lambda: box_shown(self.game.screenshot()), 5)
        count = self.windows_of_the_game()
        check(count == 1, f"expected the box inside the game's one window, found {count} windows of the game")

    def dimmed_beneath(self, what):
        """The game beneath the box is dimmed, not hidden: each channel keeps
        a share of what it was; the coin total is among what shows."""
        image = self.game.screenshot()
        low, high = DIM_KEEPS
        for x, y in DIMMED:
            was, now = self.bright.pixel(x, y), image.pixel(x, y)
            for a, b in zip(was, now):
                if a >= 60:
                    check(low <= b / a <= high, f"with the box ({what}) up, expected the game at {x}, {y} dimmed to "
                                                f"{low:.0%}..{high:.0%}: it was {was}, it is {now}")

    def close_box(self, by_click):
        if by_click:
            self.game.click(*BOX_OK)
        else:
            self.game.press_key("Return")
        wait_until("the box to go", lambda: not box_shown(self.game.screenshot()), 5)

    def bet_text_changes(self):
        before = self.game.screenshot().crop(BET1)
        self.game.click(*SLOT1_PLUS)
        wait_until("the bet to show 01", lambda: self.game.screenshot().crop(BET1) != before, 5)

    def quit(self):
        self.game.move(*AWAY)
        self.game.press_key("Escape")
        code = self.game.wait_for_exit(5)
        check(code == 0, f"expected exit code 0 after Esc, got {code}; see game.log")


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
        game.click(*GO)
        r.box_comes_up("nothing to repeat")
        r.dimmed_beneath("nothing to repeat")
        r.close_box(by_click=number % 2 == 0)
        game.move(*AWAY)
        game.move(*GO)
        r.bet_text_changes()
        r.quit()


def spin_and_wait(game):
    game.click(*GO)
    time.sleep(6.0)  # the longest run of the light is about 5.1 s, and settling 0.2 s


def all_boxes_round(binary, server, folder, launcher):
    """Not enough coins, then the gift. A win (1 in 16 each spin) spoils the
    count of coins; then the round is played again, up to three times."""
    for attempt in range(3):
        with GameWindow(binary, server, folder, launcher=launcher) as game:
            r = Round(game)
            r.open()
            game.tool("xdotool", "mousemove", "--window", str(game.window), str(SLOT1_PLUS[0]), str(SLOT1_PLUS[1]),
                      "click", "--repeat", "60", "--delay", "15", "1")
            spin_and_wait(game)
            game.click(*GO)  # 40 coins left for last bets of 60
            try:
                r.box_comes_up("not enough coins")
            except TestFailure:
                r.quit()   # the dragon won: GO collected instead
                continue
            r.dimmed_beneath("not enough coins")
            r.close_box(by_click=False)
            game.tool("xdotool", "mousemove", "--window", str(game.window), str(SLOT1_PLUS[0]), str(SLOT1_PLUS[1]),
                      "click", "--repeat", "40", "--delay", "15", "1")
            spin_and_wait(game)
            game.click(*GO)  # no coins, no bets
            try:
                r.box_comes_up("the gift")
            except TestFailure:
                r.quit()
                continue
            r.dimmed_beneath("the gift")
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
                    manager = subprocess.Popen([args.window_manager], env=dict(os.environ, DISPLAY=server.display),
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

    return run_test("lumeko-boxes-", rounds, args.artifacts)


if __name__ == "__main__":
    sys.exit(main())
