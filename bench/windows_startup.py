#!/usr/bin/env python3
"""How long lumeko.exe takes to start under Wine, and how much of it is Wine's.

Each round starts the program on an Xvfb of its own and times, from the
moment the command is run:

  version   `lumeko.exe --version` to its end: Wine starting a program
            (its server, its DLLs) and the program's own start without a
            window; what no change in the program can shorten;
  window    the game's window mapped on the screen;
  drawn     the window's first frame on the screen (the coin total's orange);

first with Wine's server ended before each start ("first start": as after
logging in, Wine's server and its services start too), then with the
server kept up ("later start"). The last frame less the version's time is
what the program itself takes to put its first frame up. Prints medians and
ranges; nothing passes or fails.

    bench/windows_startup.py --exe build-windows/lumeko.exe [--rounds 5] [--audio system|disk]

WINEPREFIX must name a prepared prefix (scripts/bench-windows.sh makes one).
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from desktop import GameWindow, Launcher, Xvfb  # noqa: E402
from layout import TOTAL_RECT  # noqa: E402

ORANGE = (255, 128, 0)


def wineserver(*args):
    server = shutil.which("wineserver") or "/usr/lib/wine/wineserver64"
    subprocess.run([server, *args], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60)


def end_wine():
    wineserver("-k")
    wineserver("-w")


def time_version(launcher, exe):
    started = time.monotonic()
    subprocess.run([launcher.wine, exe, "--version"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                   timeout=60, check=True)
    return time.monotonic() - started


def time_window(launcher, exe, folder, audio_env):
    """Seconds to the window mapped, and to its first frame."""
    with Xvfb(folder) as server:
        game = GameWindow(exe, server, folder, launcher=launcher, audio_env=audio_env)
        started = time.monotonic()
        with game:
            game.wait_for_window("^Lumeko大转盘1\\.0$", timeout=60)
            mapped = time.monotonic() - started
            inside = (TOTAL_RECT[0] + 20, TOTAL_RECT[1] + 20)
            while game.screenshot().pixel(*inside) != ORANGE:
                if time.monotonic() - started > 60:
                    raise RuntimeError("no first frame within 60 s")
                time.sleep(0.02)
            drawn = time.monotonic() - started
            game.press_key("Escape")
            game.wait_for_exit(15)
    return mapped, drawn


def summary(values):
    return f"{statistics.median(values):5.2f} s ({min(values):.2f} to {max(values):.2f})"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--exe", required=True)
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--audio", choices=("system", "disk"), default="system",
                        help="the sound through Windows' own audio, as a player has it (default), or SDL's disk "
                             "driver, as the tests have it")
    args = parser.parse_args()
    if "WINEPREFIX" not in os.environ:
        sys.exit("windows_startup.py: WINEPREFIX names no Wine prefix")
    launcher = Launcher("wine")
    exe = os.path.abspath(args.exe)
    os.environ.setdefault("WINEDEBUG", "-all")
    audio_env = None if args.audio == "disk" else {"LUMEKO_BENCH_AUDIO": "system"}
    for first in (True, False):
        figures = {"version": [], "window": [], "drawn": []}
        if not first:
            wineserver("-p")
            time_version(launcher, exe)   # the server and its services up
        for _ in range(args.rounds):
            if first:
                end_wine()
            figures["version"].append(time_version(launcher, exe))
            if first:
                end_wine()
            with tempfile.TemporaryDirectory(prefix="lumeko-start-") as folder:
                mapped, drawn = time_window(launcher, exe, folder, audio_env)
            figures["window"].append(mapped)
            figures["drawn"].append(drawn)
        own = [d - v for d, v in zip(figures["drawn"], figures["version"])]
        print(f"{'first start' if first else 'later start'} ({args.rounds} rounds):")
        for what, values in figures.items():
            print(f"  {what:<8}{summary(values)}")
        print(f"  {'own':<8}{summary(own)}   (drawn less version: the program's window and first frame)")
    end_wine()


if __name__ == "__main__":
    main()
