#!/usr/bin/env python3
"""End-to-end: every way out of the real program ends it with exit code 0.

- With no sound device at all (the sound library finds no server and no
  card) and, with --busy, both cores kept busy by other processes: rounds of
  GO with nothing to repeat, its box closed with Return, a move, a bet and
  Esc; and plain Esc on the idle screen. Before, an X error from a wake-up
  sent to the window as it was destroyed could end such a game with 1.
- SIGTERM, SIGINT and SIGHUP while the message box waits for OK: the game
  ends at once, box and all, with 0.
- The standard error into a pipe nobody reads any more, on an 800 x 600
  screen (where the game writes a line that it is drawn smaller): the game
  plays on and Esc ends it with 0, not by SIGPIPE.

    test_exits.py --binary build/lumeko [--rounds 3] [--esc-exits 3] [--busy] [--artifacts folder]

CTest runs a few rounds; `--rounds 100 --esc-exits 100 --busy` is the long
run whose figures bench/RESULTS.md gives.
"""
import argparse
import multiprocessing
import os
import signal
import subprocess
import sys
import time

from boxes import Round, box_shown
from checks import check, keep_in, run_test, wait_until
from desktop import GameWindow, Xvfb, end_group
from layout import GO_CENTRE

# No PulseAudio (its server address leads nowhere) and no ALSA card.
NO_SOUND = dict(SDL_AUDIODRIVER="pulseaudio,alsa", PULSE_SERVER="unix:/nonexistent", ALSA_CONFIG_PATH="/dev/null")


def busy_loop():
    while True:
        pass


def box_round(binary, server, folder):
    with GameWindow(binary, server, folder, audio_env=NO_SOUND) as game:
        r = Round(game)
        r.open()
        game.click(*GO_CENTRE)
        r.box_comes_up("nothing to repeat")
        r.close_box(by_click=False)
        r.bet_text_changes()
        r.quit()


def esc_exit(binary, server, folder):
    with GameWindow(binary, server, folder, audio_env=NO_SOUND) as game:
        Round(game).open()
        game.press_key("Escape")
        code = game.wait_for_exit(10)
        check(code == 0, f"Esc on the idle screen with no sound device ended the game with {code}; see game.log")


def signal_during_box(binary, server, folder, number):
    with GameWindow(binary, server, folder) as game:
        r = Round(game)
        r.open()
        game.click(*GO_CENTRE)
        r.box_comes_up("nothing to repeat")
        sent = time.monotonic()
        os.kill(game.process.pid, number)
        code = game.wait_for_exit(5)
        took = time.monotonic() - sent
        check(code == 0, f"{signal.Signals(number).name} during the box ended the game with {code}")
    return took


def broken_standard_error(binary, folder):
    with Xvfb(folder, size="800x600x24") as server:
        game = GameWindow(binary, server, folder, audio_env=NO_SOUND)
        reader, writer = os.pipe()
        os.close(reader)  # nobody reads what the game writes there
        try:
            game.process = subprocess.Popen(game.launcher.command(binary), env=game.game_env, stdout=writer,
                                            stderr=writer, stdin=subprocess.DEVNULL, start_new_session=True)
        finally:
            os.close(writer)
        try:
            game.wait_for_window("^Lumeko")
            wait_until("the game's first frame", lambda: not box_shown(game.screenshot()), 5)
            check(game.process.poll() is None, f"the game ended with {game.process.returncode} at its first line")
            game.press_key("Escape")
            code = game.wait_for_exit(10)
            check(code == 0, f"with its standard error into a closed pipe the game ended with {code}")
        finally:
            end_group(game.process)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--binary", required=True)
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--esc-exits", type=int, default=3)
    parser.add_argument("--busy", action="store_true", help="keep every core busy with other processes meanwhile")
    parser.add_argument("--artifacts", default=None)
    args = parser.parse_args()

    def ways_out(folder):
        hogs = [multiprocessing.Process(target=busy_loop, daemon=True)
                for _ in range(os.cpu_count() if args.busy else 0)]
        for hog in hogs:
            hog.start()
        started = time.monotonic()
        try:
            with Xvfb(folder) as server:
                for _ in range(args.rounds):
                    box_round(args.binary, server, folder)
                for _ in range(args.esc_exits):
                    esc_exit(args.binary, server, folder)
                took = {number.name: signal_during_box(args.binary, server, folder, number)
                        for number in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP)}
        finally:
            for hog in hogs:
                hog.kill()
        broken_standard_error(args.binary, folder)
        print(f"{args.rounds} box rounds and {args.esc_exits} Esc exits with no sound device"
              f"{' and every core busy' if args.busy else ''}: all exit code 0 "
              f"({time.monotonic() - started:.0f} s); a signal during the box ends the game with 0 in "
              + ", ".join(f"{name} {seconds * 1000:.0f} ms" for name, seconds in took.items())
              + "; a closed standard error on an 800 x 600 screen: Esc, 0")

    return run_test("lumeko-exits-", ways_out, keep=keep_in(args.artifacts))


if __name__ == "__main__":
    sys.exit(main())
