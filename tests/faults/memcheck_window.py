#!/usr/bin/env python3
"""The real program under valgrind's memcheck on a display of its own
(Xvfb): its window opens, GO with nothing to repeat brings up the message
box, Return closes it and Esc ends the game. memcheck must find no error and
nothing lost for certain, with its default stack depth and the suppressions
of tests/faults/valgrind.supp (the leaks of fontconfig, libdbus and libpulse
that are theirs, not the game's). This is the run the README gives for
valgrind. With --sound pulse the game plays into a PulseAudio server of its
own (a null sink), so that libpulse's threads and SDL's device detection run
under memcheck too, and a bet's sound goes through it.

    memcheck_window.py --binary build/lumeko --suppressions tests/faults/valgrind.supp [--sound dummy|pulse]
"""
import argparse
import os
import shutil
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "e2e"))

from checks import check, run_test, wait_until  # noqa: E402
from boxes import box_shown  # noqa: E402
from desktop import GameWindow, Launcher, TestFailure, Xvfb  # noqa: E402
from layout import GO_CENTRE, plus_centre  # noqa: E402
from pulse_server import PulseServer  # noqa: E402

MEMCHECK_FAILED = 99


class UnderMemcheck(Launcher):
    def __init__(self, suppressions):
        super().__init__()
        self.valgrind = shutil.which("valgrind")
        if not self.valgrind:
            raise TestFailure("valgrind is missing: scripts/install-deps.sh --tests installs it")
        self.suppressions = suppressions

    def command(self, binary):
        return [self.valgrind, "--quiet", "--leak-check=full", "--errors-for-leak-kinds=definite",
                f"--error-exitcode={MEMCHECK_FAILED}", f"--suppressions={self.suppressions}", binary]


def play_under_memcheck(binary, suppressions, folder, sound):
    if sound == "pulse":
        with PulseServer(folder) as pulse:
            play(binary, suppressions, folder, pulse.client_env(), pulse)
    else:
        play(binary, suppressions, folder, dict(SDL_AUDIODRIVER="dummy"))


def play(binary, suppressions, folder, audio_env, pulse=None):
    launcher = UnderMemcheck(suppressions)
    with Xvfb(folder) as server, GameWindow(binary, server, folder, audio_env=audio_env, launcher=launcher) as game:
        game.wait_for_window("^Lumeko", timeout=90)
        wait_until("the game's first frame", lambda: not box_shown(game.screenshot()), 30)
        game.click(*GO_CENTRE)
        wait_until("the message box", lambda: box_shown(game.screenshot()), 30)
        game.press_key("Return")
        wait_until("the box to go", lambda: not box_shown(game.screenshot()), 30)
        if pulse:
            game.click(*plus_centre(1))  # a bet's sound, through the server
            wait_until("the game's sound stream on the server", pulse.streams, 30)
        game.press_key("Escape")
        code = game.wait_for_exit(120)
        if code == MEMCHECK_FAILED:
            with open(os.path.join(folder, "game.log"), errors="replace") as log:
                raise TestFailure("memcheck found something:\n" + log.read())
        check(code == 0, f"the game under memcheck ended with {code}")
    print(f"the real program under memcheck{' through PulseAudio' if pulse else ''} (a box, then Esc): "
          "no error, nothing lost for certain")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--binary", required=True)
    parser.add_argument("--suppressions", required=True)
    parser.add_argument("--sound", choices=("dummy", "pulse"), default="dummy")
    args = parser.parse_args()
    return run_test("lumeko-memcheck-",
                    lambda folder: play_under_memcheck(args.binary, os.path.abspath(args.suppressions), folder,
                                                       args.sound), logs=("game.log", "xvfb.log", "pulse.log"))


if __name__ == "__main__":
    sys.exit(main())
