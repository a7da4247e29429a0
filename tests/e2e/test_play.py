#!/usr/bin/env python3
"""End-to-end: one whole game of the real program in a real window.

The test starts its own Xvfb, starts build/lumeko on it with SDL's disk audio
driver writing into a pipe that the test reads (capture.py), and plays as a person would, through xdotool at the window's own
coordinates: one coin on every slot (so any stop wins), GO, the light runs and
stops (after a pause long enough for the game to release its audio stream),
GO again collects the win, Esc ends the game with exit code 0. It
checks the window (title, fixed size), what is seen (screenshots: the labels
against crops of known states, the lit tile by its red, the win marker by the
missing border, the green hover of GO, the blink) and what is heard (the
captured audio taken apart into step and coin sounds: one step sound per bet
and per step of the light at the times of the speed profile, the blink, one
coin sound per coin of the payout, the clinks near 2 kHz, and the stream
released in the pause and opened again). It also checks the looks that make
the game read at a glance: in every frame of the spin a colour test finds
exactly the hidden tiles by their light, in the window and in the window
shrunk to half its size; every lit tile shines red to orange, unlike a tile
shown and the ring frame; the blink flashes (the slot's mean colour, shown and
hidden, at least 2:1 apart); and the window manager has the icon at every
size.

    test_play.py --binary build/lumeko [--assets assets] [--screenshot shot.png]
                 [--artifacts folder] [--launcher wine]

--screenshot (or LUMEKO_E2E_SCREENSHOT) saves the window at the win with the
marker shown. A path with "{state}" in it saves three pictures instead, with
"rest", "spin" and "win" in its place: the window at rest after start, with
the light running at full speed, and at the win. --artifacts keeps the logs,
the screenshots and the audio there. --launcher wine plays the Windows
program (lumeko.exe) through Wine instead, with the same checks, save two
that Windows does its own way: Wine writes WM_NAME as compound text, and the
window icon is the program file's, at the two sizes Windows asks of it.
"""
import argparse
import os
import shutil
import signal
import sys

from capture import PipeCapture
from checks import keep_in, run_test
from desktop import GameWindow, Launcher, Xvfb
from player import Player, hear
from rules import START_HEAD


def play(binary, assets, screenshot_path, folder, artifacts, launcher):
    capture = PipeCapture(folder)
    with Xvfb(folder) as server, GameWindow(binary, server, folder, audio_path=capture.path,
                                            launcher=launcher) as game:
        print(f"Xvfb on {server.display}; the game's audio goes to {game.audio_path}", flush=True)
        player = Player(game, screenshot_path, artifacts)
        player.play_game()
    hear(capture, player, folder, assets).check_all(player.stop, player.win, START_HEAD)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--binary", required=True, help="the game program (build/lumeko)")
    parser.add_argument("--assets", default=os.path.join(here, "..", "..", "assets"), help="the folder of step.wav and coin.wav")
    parser.add_argument("--screenshot", default=os.environ.get("LUMEKO_E2E_SCREENSHOT"),
                        help="where to save a PNG of the window at the win (also LUMEKO_E2E_SCREENSHOT); "
                             "with {state} in it, three: rest, spin and win")
    parser.add_argument("--artifacts", help="a folder to keep the screenshots, logs and audio in")
    parser.add_argument("--launcher", choices=("none", "wine"), default="none",
                        help="wine: start the Windows program through Wine")
    args = parser.parse_args()
    # Ended from outside (CTest's timeout): end Xvfb and the game on the way out.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("ended by SIGTERM"))
    if args.artifacts:
        shutil.rmtree(args.artifacts, ignore_errors=True)
        os.makedirs(args.artifacts)
    return run_test("lumeko-e2e-", lambda folder: play(os.path.abspath(args.binary), args.assets, args.screenshot,
                                                         folder, args.artifacts, Launcher(args.launcher)),
                    keep=keep_in(args.artifacts))


if __name__ == "__main__":
    sys.exit(main())
