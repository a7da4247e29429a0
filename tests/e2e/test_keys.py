#!/usr/bin/env python3
"""End-to-end: the game played at the keyboard, muted, and on the full screen.

Keyboard: the real program in a real window, played by keys alone through
xdotool: Space with nothing bet brings up the box "nothing to repeat", Enter
closes it; keys 1 to 9 bet one coin on every figure (each coin total
recorded as it goes), 9 and Shift+9 raise and lower the last bet again,
Space spins, and once the light has stopped Space collects the win: the coin
total must be 91 plus the winning figure's multiple, the totals compared
against the crops seen on the way.

Mute: M shows the mark in the window's corner; the bets and the spin that
follow send nothing to the sound device (SDL's disk driver writes nothing
more to its file); M again takes the mark away, and the next bet's step
sound is written to the file. Esc then ends the game with exit code 0.

Full screen (with --window-manager, on a screen of 1800 x 1400): F11 makes
the window fill the screen, the game at scale 2 in its middle, pixel for
pixel the window's own picture enlarged, the rest in one orange ground; a
click on a bet arrow there lands on it; F11 again gives the window back at
839 x 681, fixed in size as before.

    test_keys.py --binary build/lumeko [--window-manager openbox]
                 [--artifacts folder] [--launcher wine]
"""
import argparse
import os
import signal
import struct
import subprocess
import sys
import time

from boxes import box_shown
from checks import check, keep_in, run_test, wait_until
from desktop import GameWindow, Launcher, Xvfb, end_group, home_of_its_own
from layout import CLIENT_SIZE, MARK_POINT, PENDING_RECT, TOTAL_RECT, bet_rect, plus_centre
from player import Player
from rules import MULTIPLES, PAYOUT_MS, RING_SLOTS

FULL_SCREEN = (1800, 1400)         # room for the game at scale 2 and no more
LOUD = 1000                        # a sample above this is sound, not silence


class KeyPlayer(Player):
    """Plays with keys alone; keeps the crops of what it saw."""

    def key(self, name):
        self.game.press_key(name)

    def total_becomes(self, coins, what):
        wait_until(what, lambda: self.shot().crop(TOTAL_RECT) == self.refs["totals"][coins], 3)

    def box_by_keys(self):
        self.key("space")
        wait_until("the box \"nothing to repeat\" after Space with nothing bet", lambda: box_shown(self.shot()), 5)
        self.key("Return")
        wait_until("the box to go after Enter", lambda: not box_shown(self.shot()), 5)
        image = self.settled_shot(lambda i: i.crop(TOTAL_RECT) == self.refs["totals"][100])
        check(image.crop(TOTAL_RECT) == self.refs["totals"][100], "the coin total stays 100 after the box")
        check(self.game.process.poll() is None, "the game still runs after Enter closed the box")

    def bet_by_keys(self):
        totals = self.refs["totals"]
        for n in range(1, 10):
            previous = totals[100 - n + 1]
            self.key(str(n))
            wait_until(f"the coin total to change after key {n}", lambda: self.shot().crop(TOTAL_RECT) != previous, 3)
            image = self.settled_shot(lambda i: i.crop(bet_rect(n)) != self.refs["bet00"])
            total = image.crop(TOTAL_RECT)
            check(total not in totals.values(), f"the coin total after {n} bets looks like an earlier total")
            totals[100 - n] = total
            label = image.crop(bet_rect(n))
            self.refs.setdefault("bet01", label)
            check(label == self.refs["bet01"], f"key {n} put one coin on figure {n} (its label reads \"01\")")
        self.key("9")
        wait_until("the coin total to change after key 9 again",
                   lambda: self.shot().crop(TOTAL_RECT) not in totals.values(), 3)
        self.key("shift+9")
        self.total_becomes(91, "Shift+9 to take the coin back (coin total 91)")
        image = self.settled_shot(lambda i: i.crop(bet_rect(9)) == self.refs["bet01"])
        check(image.crop(bet_rect(9)) == self.refs["bet01"], "Shift+9 lowered the bet on figure 9 to \"01\"")

    def spin_by_key(self):
        self.key("space")
        started = time.monotonic()
        time.sleep(5.0)
        wait_until("the win marker after the spin", lambda: self.marked_slot(self.shot()),
                   started + 9 - time.monotonic())
        image = self.settled_shot(lambda i: len(self.lit(i)) == 1 and self.marked_slot(i))
        lit = self.lit(image)
        check(len(lit) == 1, f"expected one lit tile after the spin, got {lit}")
        self.winner = RING_SLOTS[lit[0] - 1]
        self.win = MULTIPLES[self.winner - 1]
        print(f"The light stopped on tile {lit[0]} (figure {self.winner}, x{self.win}).", flush=True)
        check(image.crop(TOTAL_RECT) == self.refs["totals"][91], "the coin total stays 91 through the spin")

    def collect_by_key(self):
        self.key("space")
        totals, expected = self.refs["totals"], 91 + self.win

        def paid(image):
            total = image.crop(TOTAL_RECT)
            right = total == totals[expected] if expected in totals else total not in totals.values()
            return right and image.crop(PENDING_RECT) == self.refs["pending0"]

        wait_until(f"the payout to end with the coin total {expected}", lambda: paid(self.shot()),
                   4 + self.win * PAYOUT_MS / 1000)
        totals.setdefault(expected, self.shot().crop(TOTAL_RECT))
        self.coins = expected


def audio_peak(path):
    try:
        with open(path, "rb") as f:
            data = f.read()
    except FileNotFoundError:
        return 0
    samples = struct.unpack(f"<{len(data) // 2}h", data[:len(data) // 2 * 2])
    return max((abs(s) for s in samples), default=0)


def mute_round(player):
    """The device's file is put aside once the muted stream has closed: SDL's
    disk driver makes it afresh whenever the stream opens again, so while
    muted no file may come back, and once unmuted the new file holds the
    next sound alone."""
    game = player.game
    start_pixel = player.refs["mark_ground"]
    player.key("m")
    wait_until("the mute mark in the corner", lambda: player.shot().pixel(*MARK_POINT) != start_pixel, 3)
    size = wait_until("the muted stream to close (its file to stop growing)", lambda: stopped_growing(game), 5)
    os.rename(game.audio_path, game.audio_path + ".before-mute")
    coins = player.coins
    for n in (1, 2, 3):
        player.key(str(n))
    wait_until("the bets to be taken while muted",
               lambda: player.shot().crop(TOTAL_RECT) != player.refs["totals"][coins], 3)
    time.sleep(1.5)
    check(not os.path.exists(game.audio_path), "expected nothing sent to the sound device while muted, "
          "but the stream was opened again")
    player.key("m")
    wait_until("the mute mark to go", lambda: player.shot().pixel(*MARK_POINT) == start_pixel, 3)
    player.key("4")
    wait_until("the step sound of the next bet in the sound device's file",
               lambda: audio_peak(game.audio_path) > LOUD, 5)
    print(f"Muted: the stream closed ({size} bytes written) and stayed closed through three bets; "
          "unmuted, the next bet was heard.", flush=True)


def stopped_growing(game):
    """The file's size, once it stays the same for half a second (a released stream writes nothing)."""
    before = os.path.getsize(game.audio_path)
    time.sleep(0.5)
    return before if os.path.getsize(game.audio_path) == before else None


def keyboard_game(binary, folder, launcher):
    with Xvfb(folder) as server, GameWindow(binary, server, folder, launcher=launcher) as game:
        player = KeyPlayer(game, None, None)
        game.wait_for_window("^Lumeko")
        wait_until("the first picture of the window",
                   lambda: player.shot().pixel(TOTAL_RECT[0] + 20, TOTAL_RECT[1] + 20) == (255, 128, 0), 10)
        player.look_at_start()
        player.refs["mark_ground"] = player.shot().pixel(*MARK_POINT)
        player.box_by_keys()
        player.bet_by_keys()
        player.spin_by_key()
        player.collect_by_key()
        print(f"Played by keys: 9 bets, Shift+9, Space to spin, Space to collect: {player.coins} coins.", flush=True)
        mute_round(player)
        game.press_key("Escape")
        code = game.wait_for_exit(10)
        check(code == 0, f"expected exit code 0 after Esc, got {code}")


def full_screen_game(binary, folder, launcher, manager_name):
    size = f"{FULL_SCREEN[0]}x{FULL_SCREEN[1]}x24"
    with Xvfb(folder, size=size) as server:
        with open(os.path.join(folder, "wm.log"), "wb") as log:
            env = dict(os.environ, **home_of_its_own(folder), DISPLAY=server.display)
            manager = subprocess.Popen([manager_name], env=env, stdout=log, stderr=log, start_new_session=True)
        try:
            time.sleep(1.0)
            with GameWindow(binary, server, folder, launcher=launcher) as game:
                player = KeyPlayer(game, None, None)
                game.wait_for_window("^Lumeko")
                wait_until("the first picture of the window",
                           lambda: player.shot().pixel(TOTAL_RECT[0] + 20, TOTAL_RECT[1] + 20) == (255, 128, 0), 10)
                time.sleep(0.5)
                windowed = player.shot()
                bet00 = windowed.crop(bet_rect(1))
                game.press_key("F11")
                wait_until("the window to fill the screen", lambda: game.geometry()[:2] == FULL_SCREEN, 5)
                scale = min(FULL_SCREEN[0] // CLIENT_SIZE[0], FULL_SCREEN[1] // CLIENT_SIZE[1])
                left = (FULL_SCREEN[0] - scale * CLIENT_SIZE[0]) // 2
                top = (FULL_SCREEN[1] - scale * CLIENT_SIZE[1]) // 2
                points = [(x, y) for x in range(5, CLIENT_SIZE[0], 67) for y in range(5, CLIENT_SIZE[1], 53)]

                def enlarged(image):
                    return all(image.pixel(left + scale * x + dx, top + scale * y + dy) == windowed.pixel(x, y)
                               for x, y in points for dx in range(scale) for dy in range(scale))

                image = wait_until("the game at scale 2 in the middle of the screen",
                                   lambda: (lambda i: i if enlarged(i) else None)(player.shot()), 5)
                image.write_png(os.path.join(folder, "full_screen.png"))
                ground = image.pixel(2, 2)
                corners = [image.pixel(x, y) for x, y in ((2, 2), (FULL_SCREEN[0] - 3, 2), (2, FULL_SCREEN[1] - 3),
                                                         (FULL_SCREEN[0] - 3, FULL_SCREEN[1] - 3))]
                check(all(c == ground for c in corners), f"expected one ground colour around the game, got {corners}")
                r, g, b = ground
                check(r > g > b and r > 150, f"expected an orange ground like the game's background, got {ground}")
                x, y = plus_centre(1)
                game.click(left + scale * x, top + scale * y)
                game.press_key("F11")
                wait_until("the window back at 839 x 681", lambda: game.geometry()[:2] == CLIENT_SIZE, 5)
                hints = game.property_text("WM_NORMAL_HINTS")
                for kind in ("minimum", "maximum"):
                    check(f"program specified {kind} size: 839 by 681" in hints,
                          f"expected the window fixed at 839 by 681 again ({kind} size), got:\n{hints}")
                wait_until("the click on the full screen to have raised the bet on figure 1",
                           lambda: player.shot().crop(bet_rect(1)) != bet00, 3)
                game.press_key("Escape")
                code = game.wait_for_exit(10)
                check(code == 0, f"expected exit code 0 after Esc, got {code}")
                print(f"F11: the screen filled at scale {scale}, the click landed, F11 gave the window back.",
                      flush=True)
        finally:
            end_group(manager)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--binary", required=True)
    parser.add_argument("--window-manager", default=None,
                        help="also play on the full screen, under this window manager")
    parser.add_argument("--artifacts", default=None)
    parser.add_argument("--launcher", choices=("none", "wine"), default="none",
                        help="wine: start the Windows program through Wine")
    args = parser.parse_args()
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("ended by SIGTERM"))
    binary, launcher = os.path.abspath(args.binary), Launcher(args.launcher)

    def body(folder):
        keyboard_game(binary, folder, launcher)
        if args.window_manager:
            full_screen_game(binary, folder, launcher, args.window_manager)

    return run_test("lumeko-keys-", body, keep=keep_in(args.artifacts, only_if_failed=True))


if __name__ == "__main__":
    sys.exit(main())
