#!/usr/bin/env python3
"""End-to-end: the real program ended from outside, each way with the exit
code its manual gives (data/lumeko.6, EXIT STATUS, read by the test):

- SIGTERM 0, 5, 10, 20 and 40 ms after the program started running (seen in
  /proc: its first instruction holds the ending signals back, so its
  blocked or caught signals then include SIGTERM), with the sound going
  through SDL's disk driver: 0 every time, also before its window is up;
- its window destroyed by another program (xdotool windowclose), with sound
  and with no sound card: 0, and nothing on the standard error but, with no
  card, the game's one line that it plays silently (none of ALSA's own);
- its connection to the display killed (xdotool windowkill), and the X
  server ended under it: 3, with one line that says the display was lost;
- a limit on processes that lets the program start no thread, one thread
  and two threads: the signal watcher or the sound does without, each says
  so in one line, and SIGTERM still ends the game with 0.

    test_ends_from_outside.py --binary build/lumeko --manual data/lumeko.6 [--window-closes 3]

CTest closes the window three times with sound and three times without;
`--window-closes 30` is the long run whose figures the README gives.
"""
import argparse
import os
import re
import signal
import subprocess
import sys
import time

from checks import check, run_test
from desktop import GameWindow, Xvfb, end_group

# No PulseAudio (its server address leads nowhere) and no ALSA card: the
# machine's own ALSA looks for one (a test machine has none) or, with
# NO_SOUND, finds no configuration at all.
NO_CARD = dict(SDL_AUDIODRIVER="pulseaudio,alsa", PULSE_SERVER="unix:/nonexistent")
NO_SOUND = dict(NO_CARD, ALSA_CONFIG_PATH="/dev/null")
SIGTERM_BIT = 1 << (signal.SIGTERM - 1)
NOBODY = 65534


def manual_exit_codes(manual):
    """The codes listed under EXIT STATUS in the manual page."""
    with open(manual, encoding="utf-8") as f:
        text = f.read()
    section = re.search(r"^\.SH EXIT STATUS\n(.*?)^\.SH ", text, re.S | re.M)
    check(section, f"{manual} has no EXIT STATUS section")
    return {int(code) for code in re.findall(r"^\.TP\n\.B (\d+)$", section.group(1), re.M)}


def game_log(folder):
    with open(os.path.join(folder, "game.log"), "rb") as log:
        return log.read().decode(errors="replace")


def running_main(pid):
    """Whether the program has run its first instruction: SIGTERM is held back or caught."""
    try:
        with open(f"/proc/{pid}/status") as f:
            fields = dict(line.split(":", 1) for line in f if ":" in line)
    except FileNotFoundError:
        return False
    return bool((int(fields["SigBlk"], 16) | int(fields["SigCgt"], 16)) & SIGTERM_BIT)


class Ends:
    """The exit codes seen, to be held against the manual."""

    def __init__(self, manual):
        self.listed = manual_exit_codes(manual)
        self.seen = set()

    def expect(self, code, wanted, what):
        self.seen.add(code)
        check(code == wanted, f"{what} ended the game with {code}, expected {wanted}")
        check(code in self.listed, f"{what} ended the game with {code}, which the manual does not list "
                                   f"(it lists {sorted(self.listed)})")


def sigterm_after_start(binary, server, folder, ends, after_ms):
    with GameWindow(binary, server, folder) as game:
        deadline = time.monotonic() + 10
        while not running_main(game.process.pid):
            check(game.process.poll() is None, f"the game ended with {game.process.returncode} before it ran")
            check(time.monotonic() < deadline, "the game did not start running within 10 s")
            time.sleep(0.0005)
        started = time.monotonic()
        while time.monotonic() < started + after_ms / 1000:
            pass  # a sleep of a few milliseconds may take many more on a busy machine
        game.process.send_signal(signal.SIGTERM)
        ends.expect(game.wait_for_exit(10), 0, f"SIGTERM {after_ms} ms after start")


def window_closed(binary, server, folder, ends, audio_env):
    with GameWindow(binary, server, folder, audio_env=audio_env) as game:
        game.wait_for_window("^Lumeko")
        game.tool("xdotool", "windowclose", str(game.window))
        ends.expect(game.wait_for_exit(10), 0, "the window destroyed by another program")
        # SDL's disk driver announces itself; the game has no sound without it.
        lines = game_log(folder).splitlines()
        said = [line for line in lines if "plays silently" not in line and not line.startswith("CRITICAL: ")]
        check(not said, f"the window destroyed by another program: the game said {said!r}")
        silent = sum("plays silently" in line for line in lines)
        check(silent == (1 if audio_env else 0), f"expected {1 if audio_env else 'no'} line that the game plays "
                                                 f"silently, got {silent}")


def display_lost(binary, folder, ends, how):
    with Xvfb(folder) as server, GameWindow(binary, server, folder, audio_env=NO_SOUND) as game:
        game.wait_for_window("^Lumeko")
        if how == "windowkill":
            game.tool("xdotool", "windowkill", str(game.window))
        else:
            end_group(server.process)
        ends.expect(game.wait_for_exit(10), 3, f"the display lost ({how})")
        said = game_log(folder)
        check(said.count("the connection to the display") == 1 and said.count("was lost") == 1,
              f"the display lost ({how}): expected one line that says so, got {said!r}")


def reachable_by_nobody(binary):
    """A copy of the game where nobody may run it: the tree may lie in a
    folder only its owner enters (a clone in a mktemp folder)."""
    import atexit, shutil, tempfile
    folder = tempfile.mkdtemp(prefix="lumeko-nobody-")
    atexit.register(shutil.rmtree, folder, True)
    os.chmod(folder, 0o755)
    copy = os.path.join(folder, os.path.basename(binary))
    shutil.copy2(binary, copy)
    return copy


def limit_command(binary, threads):
    """The game's command with at most `threads` threads of its own beside its main thread."""
    if os.geteuid() == 0:  # root has no limit on processes: the game runs as nobody, who has none running
        owned = subprocess.run(["pgrep", "-c", "-u", str(NOBODY)], stdout=subprocess.PIPE).stdout.strip() or b"0"
        check(int(owned) == 0, "the user nobody has processes running: the limit cannot be counted")
        return ["setpriv", f"--reuid={NOBODY}", f"--regid={NOBODY}", "--clear-groups", "--",
                "prlimit", f"--nproc={threads + 1}", reachable_by_nobody(binary)]
    # The user's own processes and threads count too.
    owned = int(subprocess.run(["ps", "-L", "-U", str(os.getuid()), "--no-headers"], stdout=subprocess.PIPE)
                .stdout.count(b"\n"))
    return ["prlimit", f"--nproc={owned + threads + 1}", binary]


def few_threads(binary, server, folder, ends, threads, expected):
    game = GameWindow(binary, server, folder, audio_env=dict(SDL_AUDIODRIVER="dummy"))
    with open(os.path.join(folder, "game.log"), "wb") as log:
        game.process = subprocess.Popen(limit_command(os.path.abspath(binary), threads), env=game.game_env,
                                        stdout=log, stderr=log,
                                        stdin=subprocess.DEVNULL, start_new_session=True, cwd="/")
    try:
        game.wait_for_window("^Lumeko")
        game.process.send_signal(signal.SIGTERM)
        ends.expect(game.wait_for_exit(10), 0, f"SIGTERM with {threads} threads allowed")
        said = game_log(folder).splitlines()
        check(len(said) == len(expected) and all(want in line for want, line in zip(expected, said)),
              f"with {threads} threads allowed: expected lines with {expected}, got {said!r}")
    finally:
        end_group(game.process)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--binary", required=True)
    parser.add_argument("--manual", required=True)
    parser.add_argument("--window-closes", type=int, default=3)
    args = parser.parse_args()
    ends = Ends(args.manual)

    def ways_out(folder):
        started = time.monotonic()
        with Xvfb(folder) as server:
            for after_ms in (0, 5, 10, 20, 40):
                sigterm_after_start(args.binary, server, folder, ends, after_ms)
            for audio_env in (None, NO_CARD):
                for _ in range(args.window_closes):
                    window_closed(args.binary, server, folder, ends, audio_env)
            watcher, sound = "to watch for SIGTERM", "no sound (Couldn't create audio thread)"
            keeper = "no sound (cannot start a thread"
            for threads, expected in ((0, (watcher, sound)), (1, (sound,)), (2, (keeper,))):
                few_threads(args.binary, server, folder, ends, threads, expected)
        for how in ("windowkill", "the X server ended"):
            display_lost(args.binary, folder, ends, how)
        print(f"SIGTERM 0 to 40 ms after start: 0; the window destroyed by another program {args.window_closes} "
              f"times with sound and without: 0; the display lost: 3; no thread, one and two allowed: 0; "
              f"codes seen {sorted(ends.seen)}, all in the manual ({time.monotonic() - started:.0f} s)")

    return run_test("lumeko-ends-", ways_out)


if __name__ == "__main__":
    sys.exit(main())
