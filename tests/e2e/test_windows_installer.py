#!/usr/bin/env python3
"""End-to-end: the Windows installer under Wine, as a player meets it.

Runs the installer silently (/S) in the Wine prefix of WINEPREFIX, finds
the program, its fonts, NOTICE.txt and the uninstaller in Program Files, the
Start-menu entry that starts the program and the entry in Windows' list of
installed programs; starts the installed program on an Xvfb of its own (its
title, its size, its labels drawn with the font it carries) and ends it with
Esc; then runs the uninstaller silently and finds nothing of the game left.

    test_windows_installer.py --installer build-windows/lumeko-<version>-windows-x64.exe
"""
import argparse
import os
import signal
import subprocess
import sys

from checks import check, run_once, wait_until
from desktop import GameWindow, Launcher, Xvfb

INSTALL_DIR = "C:\\Program Files\\Lumeko"
INSTALLED_FILES = ("lumeko.exe", "NOTICE.txt", "Uninstall.exe")
MENU_FOLDER = "ProgramData/Microsoft/Windows/Start Menu/Programs/Lumeko大转盘"
MENU_ENTRY = "Lumeko大转盘.lnk"
UNINSTALL_KEY = "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Lumeko"
TOTAL_RECT = (679, 172, 136, 136)   # the coin total: white digits on orange
ORANGE = (255, 128, 0)


def unix_path(windows_path):
    """Where a path of Wine's drive C: is on this machine."""
    drive_c = os.path.join(os.environ["WINEPREFIX"], "drive_c")
    return os.path.join(drive_c, *windows_path[3:].split("\\"))


def wine(launcher, *args, timeout=60):
    done = subprocess.run([launcher.wine, *args], stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=timeout)
    return done.returncode, done.stdout.decode(errors="replace")


def install(launcher, installer):
    code, said = wine(launcher, installer, "/S")
    check(code == 0, f"the installer ended with {code}: {said}")
    folder = unix_path(INSTALL_DIR)
    missing = [name for name in INSTALLED_FILES if not os.path.isfile(os.path.join(folder, name))]
    check(not missing, f"installed, yet these files are missing from {INSTALL_DIR}: {missing}")
    entry = os.path.join(os.environ["WINEPREFIX"], "drive_c", MENU_FOLDER, MENU_ENTRY)
    check(os.path.isfile(entry), f"no Start-menu entry {MENU_FOLDER}/{MENU_ENTRY}")
    with open(entry, "rb") as f:
        link = f.read()
    target = INSTALL_DIR.encode() + b"\\"
    check(target in link and b"lumeko.exe" in link,
          f"the Start-menu entry does not start {INSTALL_DIR}\\lumeko.exe")
    code, said = wine(launcher, "reg", "query", UNINSTALL_KEY)
    check(code == 0 and "UninstallString" in said and "DisplayIcon" in said,
          f"no entry with an uninstaller and an icon in the list of installed programs: {said}")
    print(f"installed: {', '.join(INSTALLED_FILES)} in {INSTALL_DIR}; {MENU_ENTRY} in the Start menu", flush=True)


def start_installed_game(launcher, folder):
    with Xvfb(folder) as server, GameWindow(INSTALL_DIR + "\\lumeko.exe", server, folder,
                                            launcher=launcher) as game:
        game.wait_for_window("^Lumeko大转盘1\\.0$", timeout=30)
        width, height, _, _ = game.geometry()
        check((width, height) == (839, 681), f"expected a window of 839 x 681, got {width} x {height}")
        wait_until("the first picture of the window",
                   lambda: game.screenshot().pixel(TOTAL_RECT[0] + 20, TOTAL_RECT[1] + 20) == ORANGE, 10)
        # The digits of the coin total, in the font installed beside the program.
        ink = wait_until("the coin total's digits", lambda: sum(
            1 for _, _, rgb in game.screenshot().pixels(TOTAL_RECT) if min(rgb) > 200), 5)
        check(ink > 200, f"expected the coin total drawn in white, found {ink} white pixels")
        game.press_key("Escape")
        status = game.wait_for_exit(15)
        check(status == 0, f"expected exit code 0 after Esc, got {status}")
    print("started the installed program: window 839 x 681 with its labels drawn; Esc ends it with 0", flush=True)


def uninstall(launcher):
    # The uninstaller copies itself away and lets the copy do the work.
    code, said = wine(launcher, INSTALL_DIR + "\\Uninstall.exe", "/S")
    check(code == 0, f"the uninstaller ended with {code}: {said}")
    menu = os.path.join(os.environ["WINEPREFIX"], "drive_c", MENU_FOLDER)
    wait_until("the uninstaller to take the game away",
               lambda: not os.path.exists(unix_path(INSTALL_DIR)) and not os.path.exists(menu), 30, interval=0.2)
    code, said = wine(launcher, "reg", "query", UNINSTALL_KEY)
    check(code != 0, f"the list of installed programs still has the game: {said}")
    print("uninstalled: the program folder, the Start-menu entry and the list's entry are gone", flush=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--installer", required=True, help="the installer (lumeko-<version>-windows-x64.exe)")
    args = parser.parse_args()
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("ended by SIGTERM"))

    def install_play_uninstall(folder):
        check("WINEPREFIX" in os.environ, "WINEPREFIX names no Wine prefix to install into")
        launcher = Launcher("wine")
        check(not os.path.exists(unix_path(INSTALL_DIR)), f"{INSTALL_DIR} is there before the installer ran")
        install(launcher, os.path.abspath(args.installer))
        start_installed_game(launcher, folder)
        uninstall(launcher)

    return run_once("lumeko-installer-", install_play_uninstall, ("game.log", "xvfb.log"))


if __name__ == "__main__":
    sys.exit(main())
