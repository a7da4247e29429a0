#!/usr/bin/env python3
"""End-to-end: the Windows installer under Wine, as a player meets it.

Checks the installer's own version information; runs it silently (/S) in
the Wine prefix of WINEPREFIX, finds the program, its fonts, NOTICE.txt and
the uninstaller in Program Files, the Start-menu entry that starts the
program and the entry in Windows' list of installed programs (its version,
folder and size, and no web address, as the game has none); starts the
installed program on an Xvfb of its own (its title, its size, its labels
drawn with the font it carries) and ends it with Esc; then runs the
uninstaller silently and finds nothing of the game left: no file or folder
in drive C:, no key in the registry.

    test_windows_installer.py --installer build-windows/lumeko-<version>-windows-x64.exe --version 1.0
"""
import argparse
import os
import re
import shutil
import signal
import subprocess
import sys

from checks import check, run_test, wait_until
from desktop import GameWindow, Launcher, Xvfb
from layout import CLIENT_SIZE, TOTAL_RECT
from pe_file import PeFile, check_version

INSTALL_DIR = "C:\\Program Files\\Lumeko"
INSTALLED_FILES = ("lumeko.exe", "NOTICE.txt", "Uninstall.exe")
MENU_FOLDER = "ProgramData/Microsoft/Windows/Start Menu/Programs/Lumeko大转盘"
MENU_ENTRY = "Lumeko大转盘.lnk"
UNINSTALL_KEY = "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Lumeko"
PUBLISHER_KEY = "HKLM\\Software\\Lumeko maintainers"
ORANGE = (255, 128, 0)


def check_installer_version(installer, version):
    with open(installer, "rb") as f:
        resources = PeFile(f.read()).resources()
    numbers = check_version(resources, version, {"ProductName": "Lumeko大转盘", "ProductVersion": version,
                                                 "CompanyName": "Lumeko maintainers"})
    print(f"the installer's version information: {numbers}, product 'Lumeko大转盘'", flush=True)


def unix_path(windows_path):
    """Where a path of Wine's drive C: is on this machine."""
    drive_c = os.path.join(os.environ["WINEPREFIX"], "drive_c")
    return os.path.join(drive_c, *windows_path[3:].split("\\"))


def wine(launcher, *args, timeout=60):
    done = subprocess.run([launcher.wine, *args], stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=timeout)
    return done.returncode, done.stdout.decode(errors="replace")


def install(launcher, installer, version):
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
    check_uninstall_entry(launcher, folder, version)
    # What the last check after the uninstaller looks for is there now, on
    # the disk and in the registry's files.
    end_wine()
    traces = traces_of_the_game()
    check(any(".reg: [" in trace for trace in traces) and unix_path(INSTALL_DIR) in traces,
          f"the game's folder and keys are not where the last check looks for them: {traces}")
    print(f"installed: {', '.join(INSTALLED_FILES)} in {INSTALL_DIR}; {MENU_ENTRY} in the Start menu", flush=True)


def registry_values(said):
    """The values of one key as `reg query` lists them: name -> (type, data)."""
    values = {}
    for line in said.splitlines():
        found = re.match(r"^\s+(\S+)\s+(REG_\w+)\s+(.*?)\s*$", line)
        if found:
            values[found.group(1)] = (found.group(2), found.group(3))
    return values


def check_uninstall_entry(launcher, folder, version):
    """The entry in the list of installed programs: how to take the game
    away, its icon, version, folder and size, and no web address."""
    code, said = wine(launcher, "reg", "query", UNINSTALL_KEY)
    check(code == 0, f"no entry in the list of installed programs: {said}")
    values = registry_values(said)
    for name in ("UninstallString", "DisplayIcon", "DisplayVersion", "InstallLocation", "EstimatedSize"):
        check(name in values, f"the list's entry has no {name}: {said}")
    check(values["DisplayVersion"][1] == version, f"expected DisplayVersion {version}, got {values['DisplayVersion']}")
    check(values["InstallLocation"][1].rstrip("\\") == INSTALL_DIR,
          f"expected InstallLocation {INSTALL_DIR}, got {values['InstallLocation']}")
    kind, size = values["EstimatedSize"]
    on_disk = sum(os.path.getsize(os.path.join(folder, name)) for name in os.listdir(folder)) // 1024
    check(kind == "REG_DWORD" and abs(int(size, 16) - on_disk) <= on_disk // 10 + 4,
          f"expected EstimatedSize as a number near {on_disk} (KB), got {kind} {size}")
    addresses = [name for name in values if name in ("URLInfoAbout", "HelpLink", "URLUpdateInfo")]
    check(not addresses, f"the list's entry gives web addresses the game does not have: {addresses}")
    print(f"the list of installed programs: version {version}, in {INSTALL_DIR}, {int(size, 16)} KB", flush=True)


def start_installed_game(launcher, folder):
    with Xvfb(folder) as server, GameWindow(INSTALL_DIR + "\\lumeko.exe", server, folder,
                                            launcher=launcher) as game:
        game.wait_for_window("^Lumeko大转盘1\\.0$", timeout=30)
        width, height, _, _ = game.geometry()
        check((width, height) == CLIENT_SIZE, f"expected a window of 839 x 681, got {width} x {height}")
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
    # The uninstaller copies itself away and lets the copy do the work; the
    # publisher's key is the last thing it takes away.
    code, said = wine(launcher, INSTALL_DIR + "\\Uninstall.exe", "/S")
    check(code == 0, f"the uninstaller ended with {code}: {said}")
    menu = os.path.join(os.environ["WINEPREFIX"], "drive_c", MENU_FOLDER)
    wait_until("the uninstaller to take the game away",
               lambda: not os.path.exists(unix_path(INSTALL_DIR)) and not os.path.exists(menu), 30, interval=0.2)
    wait_until("the uninstaller to take the publisher's key away",
               lambda: wine(launcher, "reg", "query", PUBLISHER_KEY)[0] != 0, 30, interval=0.5)
    code, said = wine(launcher, "reg", "query", UNINSTALL_KEY)
    check(code != 0, f"the list of installed programs still has the game: {said}")
    print("uninstalled: the program folder, the Start-menu entry and the list's entry are gone", flush=True)


def end_wine():
    """Ends the prefix's Wine, which writes the registry to its files."""
    wineserver = shutil.which("wineserver") or "/usr/lib/wine/wineserver64"
    subprocess.run([wineserver, "-k"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60)
    subprocess.run([wineserver, "-w"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60)


def files_of_drive_c():
    """Every file and folder of drive C:, but those in the temporary
    folders, where the uninstaller's own copy waits for Windows' next start
    to be deleted, as on Windows."""
    drive_c = os.path.join(os.environ["WINEPREFIX"], "drive_c")
    found = set()
    for root, folders, files in os.walk(drive_c):
        folders[:] = [name for name in folders if name.lower() != "temp"]
        found.update(os.path.relpath(os.path.join(root, name), drive_c) for name in folders + files)
    return found


def traces_of_the_game():
    """Every file or folder of drive C: and every registry key whose name
    speaks of the game or its publisher."""
    pattern = re.compile(r"lumeko", re.IGNORECASE)
    prefix = os.environ["WINEPREFIX"]
    traces = [os.path.join(prefix, "drive_c", path) for path in files_of_drive_c()
              if pattern.search(os.path.basename(path))]
    for hive in ("system.reg", "user.reg", "userdef.reg"):
        with open(os.path.join(prefix, hive), encoding="utf-8", errors="replace") as f:
            traces += [f"{hive}: {line.strip()}" for line in f if line.startswith("[") and pattern.search(line)]
    return sorted(traces)


def check_nothing_left(files_before):
    end_wine()
    traces = traces_of_the_game()
    check(not traces, "the uninstaller left " + "; ".join(traces))
    new = sorted(files_of_drive_c() - files_before)
    check(not new, f"drive C: holds files and folders it did not hold before the installer ran: {new}")
    print("nothing left: drive C: holds what it held before the installer ran, the registry no key of the game's",
          flush=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--installer", required=True, help="the installer (lumeko-<version>-windows-x64.exe)")
    parser.add_argument("--version", required=True, help="the game's version, as 1.0")
    args = parser.parse_args()
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("ended by SIGTERM"))

    def install_play_uninstall(folder):
        check("WINEPREFIX" in os.environ, "WINEPREFIX names no Wine prefix to install into")
        launcher = Launcher("wine")
        end_wine()
        check(not traces_of_the_game(), f"the game is in the prefix before the installer ran: {traces_of_the_game()}")
        files_before = files_of_drive_c()
        check_installer_version(args.installer, args.version)
        install(launcher, os.path.abspath(args.installer), args.version)
        start_installed_game(launcher, folder)
        uninstall(launcher)
        check_nothing_left(files_before)

    return run_test("lumeko-installer-", install_play_uninstall)


if __name__ == "__main__":
    sys.exit(main())
