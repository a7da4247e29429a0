#!/usr/bin/env python3
"""End-to-end under a sanitizer: the game of test_play.py, played by the real
program of a sanitizer tree (AddressSanitizer with UndefinedBehaviorSanitizer,
or ThreadSanitizer), with a message box on the way.

The game runs under Xvfb with its sound through SDL's disk driver into the
test's pipe, so SDL's own audio thread mixes beside the game's thread; with
--sound pulse it plays into a PulseAudio server of its own instead (a null
sink), so that libpulse's threads, SDL's device detection and the opening
and releasing of the stream run beside it too, and the sound is not judged
(test_pulse.py judges it through the same server). The
player looks at the start, presses GO with nothing to repeat and closes the
box that comes up with Return, bets a coin on every slot, spins, watches the
win blink, collects the payout and presses Esc. Every check of test_play.py
of what is seen and heard is made; only the timing tolerances of the sound
are wider by --slack milliseconds, since instrumented code runs slower, and a
sound that cannot be judged is told, not failed.

Any finding of a sanitizer ends the game with an exit code of its own (or
LeakSanitizer's at exit), and the test fails with the report from the game's
log. The sanitizers' options are set here; the suppressions of findings
inside system libraries are the files of cmake/ given by --suppressions.

    test_sanitized.py --binary build-asan/lumeko --sanitizer address [--sound disk|pulse]
                      [--suppressions cmake] [--slack MS] [--artifacts folder]
"""
import argparse
import os
import shutil
import signal
import sys

from boxes import box_shown
from capture import PipeCapture
from checks import check, keep_in, run_test, wait_until
from desktop import GameWindow, TestFailure, Xvfb
import hearing
from layout import AWAY, GO_CENTRE, TOTAL_RECT
from player import Player, hear
from pulse_server import PulseServer
from rules import START_HEAD

# Instrumented code runs slower, and the test command plays these games while
# its background builds, or another job on the machine, take the processor:
# under AddressSanitizer beside a busy core and a build, a first coin came
# 317 ms after its time. What these games are for is the sanitizers' findings;
# the sound's timing is judged closely by test_play.py on the plain build.
SLACK_MS = {"address": 400, "thread": 400}
REPORT_MARKS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:", "WARNING: ThreadSanitizer",
                "ThreadSanitizer:", "SUMMARY: ")


def sanitizer_env(sanitizer, suppressions):
    """The options of the sanitizer the program was built with: every finding fatal."""
    path = lambda name: os.path.join(suppressions, name)
    if sanitizer == "address":
        return {
            # The slow unwinder: the system libraries keep no frame pointers,
            # and a suppression is matched by a frame inside one of them.
            "ASAN_OPTIONS": "detect_leaks=1:halt_on_error=1:fast_unwind_on_malloc=0:abort_on_error=0",
            "LSAN_OPTIONS": f"suppressions={path('lsan-suppressions.txt')}:print_suppressions=1",
            "UBSAN_OPTIONS": "halt_on_error=1:print_stacktrace=1",
        }
    return {"TSAN_OPTIONS": f"halt_on_error=1:suppressions={path('tsan-suppressions.txt')}:print_suppressions=1"}


def play_game(game, sanitizer, artifacts):
    """Plays the game and returns the player, with what it saw and when it acted."""
    print(f"Xvfb on {game.server.display}; {os.path.basename(game.binary)} built with {sanitizer}", flush=True)
    player = Player(game, None, artifacts)

    def refused_go():
        # GO with no bets and nothing to repeat: the box comes up over the
        # game, and Return closes it.
        player.click("box", *GO_CENTRE)
        wait_until("the box saying there is nothing to repeat", lambda: box_shown(player.shot()), 10)
        game.press_key("Return")
        wait_until("the box to go after Return", lambda: not box_shown(player.shot()), 10)
        game.move(*AWAY)
        check(player.shot().crop(TOTAL_RECT) == player.refs["totals"][100],
              "the coin total still reads 100 after the box")

    player.play_game(refused_go)
    return player


def play_through_pulse(binary, sanitizer, suppressions, folder, artifacts):
    with Xvfb(folder) as server, PulseServer(folder) as pulse:
        window = GameWindow(binary, server, folder, audio_env=pulse.client_env())
        window.game_env.update(sanitizer_env(sanitizer, suppressions))
        with window as game:
            play_game(game, sanitizer, artifacts)


def play(binary, assets, sanitizer, suppressions, folder, artifacts):
    capture = PipeCapture(folder)
    with Xvfb(folder) as server:
        window = GameWindow(binary, server, folder, audio_path=capture.path)
        window.game_env.update(sanitizer_env(sanitizer, suppressions))
        with window as game:
            player = play_game(game, sanitizer, artifacts)
    heard = hear(capture, player, folder, assets)
    try:
        heard.check_all(player.stop, player.win, START_HEAD)
    except TestFailure as failure:
        # A sanitizer slows the game several times over, and the test command
        # plays these games beside its background builds: the audio thread can
        # then fall behind the disk driver's pace, and once in many games the
        # taking apart of the sound fails (under AddressSanitizer, beside two
        # builds, it counted 197 coin sounds in a payout of 5). These games are
        # here for the sanitizers' findings, which end the game above; the
        # sound is judged by the plain build's games, so here a misjudged sound
        # is told, not failed.
        print(f"note: the sound was not judged under the {sanitizer} sanitizer: {failure}", flush=True)


def sanitizer_report(folder):
    """The lines of the game's log that a sanitizer wrote, if any."""
    path = os.path.join(folder, "game.log")
    if not os.path.exists(path):
        return ""
    with open(path, errors="replace") as f:
        text = f.read()
    # The count of suppressed findings that print_suppressions adds is no finding.
    found = [line for line in text.splitlines()
             if any(mark in line for mark in REPORT_MARKS) and "Matched" not in line]
    return text if found else ""


def loosen_timing(slack):
    """The tolerances of hearing.py, later by slack ms: a sound may come that
    much later than its time, and the medians of the rhythms and the gaps of
    the fastest steps be that far off."""
    hearing.LATE_MS += slack
    hearing.MEDIAN_MS += slack
    hearing.RHYTHM_MS += slack


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--binary", required=True, help="the game program of a sanitizer tree")
    parser.add_argument("--sanitizer", required=True, choices=("address", "thread"))
    parser.add_argument("--suppressions", default=os.path.join(here, "..", "..", "cmake"),
                        help="the folder of lsan-suppressions.txt and tsan-suppressions.txt")
    parser.add_argument("--assets", default=os.path.join(here, "..", "..", "assets"))
    parser.add_argument("--slack", type=float, default=None,
                        help="ms added to the sound's timing tolerances (400 under either sanitizer)")
    parser.add_argument("--sound", choices=("disk", "pulse"), default="disk",
                        help="the sound through SDL's disk driver into a pipe (judged), or a PulseAudio of its own")
    parser.add_argument("--artifacts", help="a folder to keep the screenshots, logs and audio in")
    args = parser.parse_args()
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("ended by SIGTERM"))
    loosen_timing(args.slack if args.slack is not None else SLACK_MS[args.sanitizer])
    if args.artifacts:
        shutil.rmtree(args.artifacts, ignore_errors=True)
        os.makedirs(args.artifacts)
    binary, suppressions = os.path.abspath(args.binary), os.path.abspath(args.suppressions)

    def body(folder):
        try:
            if args.sound == "pulse":
                play_through_pulse(binary, args.sanitizer, suppressions, folder, args.artifacts)
            else:
                play(binary, args.assets, args.sanitizer, suppressions, folder, args.artifacts)
        finally:
            # A finding is what went wrong, whatever failed after it.
            report = sanitizer_report(folder)
            if report:
                raise TestFailure(f"{args.sanitizer} sanitizer found something; the game's log:\n{report}")
        print(f"the sanitized game ({args.sanitizer}, sound {args.sound}) played clean", flush=True)

    return run_test("lumeko-sanitized-", body, keep=keep_in(args.artifacts))


if __name__ == "__main__":
    sys.exit(main())
