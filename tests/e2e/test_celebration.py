#!/usr/bin/env python3
"""End-to-end: a big win's celebration in a real window, the same game under
reduced motion, and large coin totals shown whole.

Celebration: the real program in a real window under Xvfb, seeded
(LUMEKO_TEST_SEED) so that the light stops on a tile of figure 1: two coins on
figure 1 (key 1), Space to spin, and once 100 coins are pending Space to
collect them. While the coins count, successive screenshots differ over the
ring (outside the pending win's number): coins fly there.

Reduced motion (LUMEKO_REDUCED_MOTION=1): the same game; while the win is
pending the winning figure stands still (lit, not blinking), and while the
coins count the ring's pixels outside the pending win's number do not change
at all.

Totals: the game started with 12673, 123456 and 9999999 coins
(LUMEKO_TEST_COINS) shows every figure of the coin total with two pixels of
the label clear around it, and the figures read back by OCR (tesseract) are
the total.

    test_celebration.py --binary build/lumeko [--artifacts folder] [--launcher wine] [--totals-only]
"""
import argparse
import os
import sys
import time

from checks import check, keep_in, run_test, wait_until
from desktop import GameWindow, Launcher, Xvfb
from layout import PENDING_RECT, RING_RECT, TOTAL_RECT, slot_button_rect
from number_reading import LARGE_TOTALS, check_total, wait_for_total

BIG_WIN_SEED = "1009"        # the light stops on a tile of figure 1: two coins on it win 100, a payout of 5 s
WATCH_S = 4.0                # how long the payout is watched


def game_with(binary, server, folder, launcher, **env):
    game = GameWindow(binary, server, folder, launcher=launcher)
    game.game_env.update(env)
    return game


def open_and_wait(game):
    game.wait_for_window("^Lumeko大转盘1\\.0$")
    wait_until("the first picture of the window",
               lambda: game.screenshot().pixel(TOTAL_RECT[0] + 3, TOTAL_RECT[1] + 3) == (255, 128, 0), 10)


def ring_outside_number(image):
    """The ring's pixels, the pending win's number left out (it counts down)."""
    x0, y0, w, h = RING_RECT
    px, py, pw, ph = PENDING_RECT
    return [image.pixel(x, y) for y in range(y0, y0 + h) for x in range(x0, x0 + w)
            if not (px <= x < px + pw and py <= y < py + ph)]


def differing(a, b):
    return sum(1 for p, q in zip(a, b) if p != q)


def win_and_watch(game, folder, name):
    """Plays to the win of 100 coins; returns the figure's looks while pending
    and the ring's looks while the coins count."""
    open_and_wait(game)
    zero = game.screenshot().crop(PENDING_RECT)
    game.press_key("1")
    game.press_key("1")
    time.sleep(0.3)
    game.press_key("space")
    wait_until("the win of 100 coins after the spin", lambda: game.screenshot().crop(PENDING_RECT) != zero, 12)
    time.sleep(0.5)
    figure = []
    for _ in range(6):
        figure.append(game.screenshot().crop(slot_button_rect(1)))
        time.sleep(0.07)
    game.press_key("space")
    ring = []
    started = time.monotonic()
    while time.monotonic() - started < WATCH_S:
        image = game.screenshot()
        ring.append(ring_outside_number(image))
        if len(ring) == 3:
            image.write_png(os.path.join(folder, f"payout_{name}.png"))
    return figure, ring


def celebrate(binary, folder, launcher):
    with Xvfb(folder) as server, game_with(binary, server, folder, launcher, LUMEKO_TEST_SEED=BIG_WIN_SEED,
                                           LUMEKO_REDUCED_MOTION="0") as game:
        _, ring = win_and_watch(game, folder, "moving")
    changes = [differing(a, b) for a, b in zip(ring, ring[1:])]
    print(f"celebration: {len(ring)} screenshots in {WATCH_S:.0f} s; ring pixels changed between them: {changes}",
          flush=True)
    check(len(ring) >= 3, f"expected at least 3 screenshots in {WATCH_S:.0f} s of the payout, took {len(ring)}")
    moving = sum(1 for n in changes if n > 50)
    check(moving >= len(changes) - 1, f"expected coins flying over the ring between the screenshots, saw {changes}")


def stay_still(binary, folder, launcher):
    with Xvfb(folder) as server, game_with(binary, server, folder, launcher, LUMEKO_TEST_SEED=BIG_WIN_SEED,
                                           LUMEKO_REDUCED_MOTION="1") as game:
        figure, ring = win_and_watch(game, folder, "still")
    check(all(look == figure[0] for look in figure),
          "expected the winning figure to stand lit and still under reduced motion, it changed")
    changes = [differing(a, b) for a, b in zip(ring, ring[1:])]
    print(f"reduced motion: {len(ring)} screenshots; ring pixels changed between them: {changes}", flush=True)
    check(len(ring) >= 3, f"expected at least 3 screenshots in {WATCH_S:.0f} s of the payout, took {len(ring)}")
    check(all(n == 0 for n in changes), f"expected nothing to move over the ring under reduced motion, saw {changes}")


def totals(binary, folder, launcher):
    for total in LARGE_TOTALS:
        with Xvfb(folder) as server, game_with(binary, server, folder, launcher, LUMEKO_TEST_COINS=str(total)) as game:
            open_and_wait(game)
            image = wait_for_total(game.screenshot, TOTAL_RECT, total)
        check_total(image, TOTAL_RECT, folder, total)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--binary", required=True)
    parser.add_argument("--artifacts")
    parser.add_argument("--launcher", default="none", choices=("none", "wine"))
    parser.add_argument("--totals-only", action="store_true",
                        help="only the large coin totals (the Windows stage: the celebration is the same program's)")
    args = parser.parse_args()
    binary = os.path.abspath(args.binary)
    launcher = Launcher(args.launcher)

    def body(folder):
        if not args.totals_only:
            celebrate(binary, folder, launcher)
            stay_still(binary, folder, launcher)
        totals(binary, folder, launcher)

    return run_test("lumeko-celebration-", body, keep=keep_in(args.artifacts))


if __name__ == "__main__":
    sys.exit(main())
