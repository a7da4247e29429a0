#!/usr/bin/python3
"""The processor time the real program takes while a big win is counted in,
with its celebration and without it (LUMEKO_REDUCED_MOTION=1), and while it
sits idle afterwards: the real program in a real window under Xvfb at scale
1, its time read from /proc/PID/stat.

The game is seeded (LUMEKO_TEST_SEED) so that the light stops on a tile of
figure 1; five coins on figure 1 win 250 coins, a payout of 12.5 s.

    celebration_cpu.py --binary build/lumeko
"""
import argparse
import os
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from checks import wait_until                       # noqa: E402
from desktop import GameWindow, Xvfb                # noqa: E402
from layout import PENDING_RECT, TOTAL_RECT         # noqa: E402

TICKS = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS   # utime, stime


def share(pid, seconds):
    before, start = cpu_seconds(pid), time.monotonic()
    time.sleep(seconds)
    return (cpu_seconds(pid) - before) / (time.monotonic() - start)


def measure(binary, reduced):
    with tempfile.TemporaryDirectory() as folder, Xvfb(folder) as server:
        game = GameWindow(binary, server, folder)
        game.game_env.update(LUMEKO_TEST_SEED="1009", LUMEKO_REDUCED_MOTION="1" if reduced else "0",
                             LUMEKO_SCALE="1")
        with game:
            game.wait_for_window("^Lumeko大转盘1\\.0$")
            wait_until("the first picture", lambda: game.screenshot().pixel(TOTAL_RECT[0] + 3, TOTAL_RECT[1] + 3)
                       == (255, 128, 0), 10)
            zero = game.screenshot().crop(PENDING_RECT)
            for _ in range(5):
                game.press_key("1")
            game.press_key("space")
            wait_until("the win", lambda: game.screenshot().crop(PENDING_RECT) != zero, 12)
            time.sleep(0.5)
            game.press_key("space")
            time.sleep(1.0)
            payout = share(game.process.pid, 10.0)
            time.sleep(2.5)
            idle = share(game.process.pid, 5.0)
    return payout, idle


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--binary", required=True)
    args = parser.parse_args()
    binary = os.path.abspath(args.binary)
    print("| payout of 250 coins, scale 1 | processor while counting (10 s) | idle afterwards (5 s) |")
    print("|---|---|---|")
    for reduced in (False, True):
        payout, idle = measure(binary, reduced)
        name = "reduced motion: no celebration" if reduced else "with the celebration"
        print(f"| {name} | {payout * 100:.1f} % of a core | {idle * 100:.2f} % |", flush=True)


if __name__ == "__main__":
    main()
