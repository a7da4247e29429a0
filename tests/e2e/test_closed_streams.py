#!/usr/bin/env python3
"""End-to-end: the real program started with its standard streams closed, as
some launchers start programs.

With standard error closed (2>&-), and with standard output and error both
closed (>&- 2>&-), the game must open its window, take a bet and end with
exit code 0 on Esc within a few seconds.

    test_closed_streams.py --binary build/lumeko
"""
import argparse
import subprocess
import sys

from checks import check, run_test, wait_until
from desktop import GameWindow, TestFailure, Xvfb
from layout import bet_rect, plus_centre

CASES = [("standard error closed", "2>&-"), ("standard output and error closed", ">&- 2>&-")]


class GameWithClosedStreams(GameWindow):
    """The game started by a shell that closes the streams before exec."""

    def __init__(self, binary, server, folder, redirections):
        super().__init__(binary, server, folder)
        self.redirections = redirections

    def __enter__(self):
        command = f'exec "$0" {self.redirections}'
        self.process = subprocess.Popen(["sh", "-c", command, self.binary], env=self.game_env,
                                        stdin=subprocess.DEVNULL, start_new_session=True)
        return self


def play(binary, server, folder, redirections):
    with GameWithClosedStreams(binary, server, folder, redirections) as game:
        game.wait_for_window("^Lumeko", timeout=10)
        before = wait_until("the game's first frame", lambda: game.screenshot().crop(bet_rect(1)), 5)
        game.click(*plus_centre(1))
        wait_until("the bet to change", lambda: game.screenshot().crop(bet_rect(1)) != before, 5)
        game.press_key("Escape")
        code = game.wait_for_exit(5)
        check(code == 0, f"expected exit code 0 after Esc, got {code}")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--binary", required=True)
    args = parser.parse_args()

    def every_case(folder):
        with Xvfb(folder) as server:
            for name, redirections in CASES:
                try:
                    play(args.binary, server, folder, redirections)
                except TestFailure as failure:
                    raise TestFailure(f"{name}: {failure}")
                print(f"{name}: the game played and ended with exit code 0")

    return run_test("lumeko-streams-", every_case)


if __name__ == "__main__":
    sys.exit(main())
