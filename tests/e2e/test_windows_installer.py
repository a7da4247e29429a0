#!/usr/bin/env python3
"""End-to-end: the Windows installer under Wine, as a player meets it.

Checks the installer's own version information and icon (the game's, as
the uninstaller's is), and its pages: started
without /S, its first page shows the game's side picture and the next one
(the licence, for reading) the game's header picture, found pixel for pixel
in the screenshots (packaging/windows/installer_*.bmp). Then, in turn:

- for everyone (/S /AllUsers) at the desktop's plain 96 dpi: the program,
  NOTICE.txt and the uninstaller in Program Files, the Start-menu shortcut
  for all users, the entry in HKLM's list of installed programs; the game
  started from that shortcut has its own 839 x 681 window, its labels drawn
  with the font it carries, and Esc ends it;
- for this user only (/S /CurrentUser /DesktopShortcut) with the desktop at
  192 dpi (LogPixels): everything in the user's own places (AppData\Local\
  Programs\Lumeko, the user's Start menu and desktop, HKCU's list), no
  administrator needed; the game started from the desktop shortcut is
  1678 x 1362, its pictures drawn from their twins at twice the size (their
  edges as sharp as at 96 dpi), and a round is played there: a click on a bet
  arrow at its doubled place raises that bet, GO runs the light, and the
  spin ends with the bets cleared;

each time checking the list's entry (version, folder, size, QuietUninstallString,
NoModify and NoRepair as numbers, and no web address, as the game has none),
then running the uninstaller by the entry's QuietUninstallString and finding
nothing of the game left: no file or folder in drive C: it did not hold
before, no key in the registry.

    test_windows_installer.py --installer build-windows/lumeko-<version>-windows-x64.exe --version 1.0 \
        --pictures packaging/windows
"""
import argparse
import getpass
import os
import re
import shutil
import signal
import struct
import subprocess
import sys

import numpy as np

import test_screens
from checks import check, run_test, wait_until
from desktop import GameWindow, Launcher, Xvfb
from layout import CLIENT_SIZE, GO_CENTRE, RING_RECT, TOTAL_RECT, bet_rect, plus_centre
from pe_file import RT_ICON, PeFile, check_version

INSTALLED_FILES = ("lumeko.exe", "NOTICE.txt", "Uninstall.exe")
SHORTCUT = "Lumeko大转盘.lnk"
UNINSTALL_KEY = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Lumeko"
ORANGE = (255, 128, 0)
SCREEN = "1920x1440x24"        # room for the window at 200 %
SETUP_TITLE = "^Lumeko大转盘 Setup$"
# How far a picture the installer enlarged to its page may differ from the
# file, on average over blocks of 4 x 4 pixels (0 to 255): under Wine the
# game's pictures come within 7 to 9; another of them in their place, or one
# turned over, differs by 42 or more.
PICTURE_TOLERANCE = 15


class InstallMode:
    """Where one way of installing puts the game, as Windows paths."""

    def __init__(self, name, option, hive, folder, start_menu, desktop=None):
        self.name, self.option, self.hive = name, option, hive
        self.folder, self.start_menu, self.desktop = folder, start_menu, desktop

    @property
    def key(self):
        return f"{self.hive}\\{UNINSTALL_KEY}"


def install_modes(user):
    profile = f"C:\\users\\{user}"
    return (InstallMode("for everyone", "/AllUsers", "HKLM", "C:\\Program Files\\Lumeko",
                        "C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs"),
            InstallMode("for this user", "/CurrentUser", "HKCU", f"{profile}\\AppData\\Local\\Programs\\Lumeko",
                        f"{profile}\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs",
                        desktop=f"{profile}\\Desktop"))


def check_installer_version(installer, version, icon):
    with open(installer, "rb") as f:
        resources = PeFile(f.read()).resources()
    numbers = check_version(resources, version, {"ProductName": "Lumeko大转盘", "ProductVersion": version,
                                                 "CompanyName": "Lumeko maintainers"})
    check_program_icon(resources, icon, "the installer")
    print(f"the installer's version information: {numbers}, product 'Lumeko大转盘'; the game's icon", flush=True)


def icon_images(icon):
    """The bytes of every image of an .ico file."""
    with open(icon, "rb") as f:
        ico = f.read()
    count, = struct.unpack_from("<H", ico, 4)
    entries = [struct.unpack_from("<8xII", ico, 6 + 16 * i) for i in range(count)]
    return [ico[at:at + size] for size, at in entries]


def check_program_icon(resources, icon, what):
    """The program file carries every image of the game's icon."""
    carried = {data for (kind, _), data in resources.items() if kind == RT_ICON}
    missing = sum(1 for image in icon_images(icon) if image not in carried)
    check(not missing, f"{what} lacks {missing} of the images of {icon}")


def unix_path(windows_path):
    """Where a path of Wine's drive C: is on this machine."""
    drive_c = os.path.join(os.environ["WINEPREFIX"], "drive_c")
    return os.path.join(drive_c, *windows_path[3:].split("\\"))


def wine(launcher, *args, timeout=60):
    done = subprocess.run([launcher.wine, *args], stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=timeout)
    return done.returncode, done.stdout.decode(errors="replace")


# ---- The installer's pages ------------------------------------------------

def read_bmp(path):
    """A 24-bit BMP as an array of rows of RGB."""
    with open(path, "rb") as f:
        data = f.read()
    check(data[:2] == b"BM", f"{path} is not a BMP")
    offset, = struct.unpack_from("<I", data, 10)
    width, height, _, bits = struct.unpack_from("<iiHH", data, 18)
    check(bits == 24, f"{path} has {bits} bits a pixel, not 24")
    stride = (width * 3 + 3) & ~3
    rows = np.frombuffer(data, np.uint8, stride * abs(height), offset).reshape(abs(height), stride)
    pixels = rows[:, :width * 3].reshape(abs(height), width, 3)[:, :, ::-1]
    return pixels[::-1] if height > 0 else pixels


def shown_area(shot, anchor):
    """Where the installer drew a picture into a corner of its page: from
    the corner (top left or top right) to where the page's own white or
    grey begins, along its top row and down its outer column (the game's
    ground there, never white)."""
    height, width = shot.shape[:2]
    step = 1 if anchor == "left" else -1
    edge = 0 if anchor == "left" else width - 1
    plain = lambda p: int(p.min()) >= 235 and int(p.max()) - int(p.min()) <= 6   # white, or the dialog's grey
    column = edge + 4 * step
    bottom = next((y for y in range(height) if plain(shot[y, column])), height)
    across = next((i for i in range(width) if plain(shot[2, edge + i * step])), width)
    left = 0 if anchor == "left" else width - across
    return left, 0, across, bottom


def picture_difference(image, picture, anchor):
    """The mean difference (0 to 255) between the picture, enlarged or
    shrunk to the area it was drawn in, and that area of the screenshot;
    and the area."""
    shot = np.frombuffer(image.rgb, np.uint8).reshape(image.height, image.width, 3)
    x, y, w, h = shown_area(shot, anchor)
    if w < 16 or h < 16:
        return 255.0, (x, y, w, h)
    rows = (np.arange(h) * picture.shape[0]) // h
    columns = (np.arange(w) * picture.shape[1]) // w
    resized = picture[rows][:, columns].astype(np.float64)
    shown = shot[y:y + h, x:x + w].astype(np.float64)
    # Compared in blocks of 4 x 4 pixels, so that how the installer smoothed
    # the edges does not count, while the picture's shapes and colours do.
    h4, w4 = h // 4 * 4, w // 4 * 4
    blocks = lambda a: a[:h4, :w4].reshape(h4 // 4, 4, w4 // 4, 4, 3).mean(axis=(1, 3))
    return float(np.abs(blocks(shown) - blocks(resized)).mean()), (x, y, w, h)


def check_picture(setup, picture, anchor, what, where):
    """Waits until the page shows the picture in its corner."""
    found = {}

    def shown():
        image = setup.screenshot()
        found["difference"], found["area"] = picture_difference(image, picture, anchor)
        found["image"] = image
        return found["difference"] <= PICTURE_TOLERANCE

    try:
        wait_until(what, shown, 15, interval=0.3)
    except Exception:
        found["image"].write_png(os.path.join(where, "page.png"))
        raise AssertionError(f"{what}: the {anchor} corner's area {found['area']} differs from the picture by "
                             f"{found['difference']:.1f} on average (at most {PICTURE_TOLERANCE})")
    return found


def check_pages(launcher, installer, pictures, folder):
    """The installer as a player starts it: its first page with the side
    picture, Next, then the licence page with the header picture; it is
    then ended, before anything is installed."""
    side = read_bmp(os.path.join(pictures, "installer_side.bmp"))
    header = read_bmp(os.path.join(pictures, "installer_header.bmp"))
    where = os.path.join(folder, "pages")
    os.makedirs(where)
    with Xvfb(where, "1024x768x24") as server, GameWindow(installer, server, where, launcher=launcher) as setup:
        setup.wait_for_window(SETUP_TITLE, timeout=30)
        side_found = check_picture(setup, side, "left", "the game's side picture on the installer's first page", where)
        setup.press_key("Return")
        header_found = check_picture(setup, header, "right", "the game's header picture on the licence page", where)
    end_wine()
    print(f"the installer's pages: the game's side picture on the first (drawn at {side_found['area'][2:]}, "
          f"{side_found['difference']:.1f} from the picture on average), its header picture on the licence page "
          f"(at {header_found['area'][2:]}, {header_found['difference']:.1f})", flush=True)


# ---- Installing -------------------------------------------------------------

def install(launcher, installer, version, mode, icon):
    options = [mode.option] + (["/DesktopShortcut"] if mode.desktop else [])
    code, said = wine(launcher, installer, "/S", *options)
    check(code == 0, f"the installer {mode.name} ended with {code}: {said}")
    folder = unix_path(mode.folder)
    missing = [name for name in INSTALLED_FILES if not os.path.isfile(os.path.join(folder, name))]
    check(not missing, f"installed {mode.name}, yet these files are missing from {mode.folder}: {missing}")
    for place in (mode.start_menu, mode.desktop):
        if place:
            check_shortcut(place, mode)
    with open(os.path.join(folder, "Uninstall.exe"), "rb") as f:
        check_program_icon(PeFile(f.read()).resources(), icon, "the uninstaller")
    quiet = check_uninstall_entry(launcher, folder, version, mode)
    # What the last check after the uninstaller looks for is there now, on
    # the disk and in the registry's files.
    end_wine()
    traces = traces_of_the_game()
    check(any(".reg: [" in trace for trace in traces) and folder in traces,
          f"the game's folder and keys are not where the last check looks for them: {traces}")
    print(f"installed {mode.name}: {', '.join(INSTALLED_FILES)} in {mode.folder}; {SHORTCUT} in "
          + " and ".join(p for p in (mode.start_menu, mode.desktop) if p), flush=True)
    return quiet


def check_shortcut(place, mode):
    path = unix_path(f"{place}\\{SHORTCUT}")
    check(os.path.isfile(path), f"no shortcut {place}\\{SHORTCUT}")
    with open(path, "rb") as f:
        link = f.read()
    check(mode.folder.encode() + b"\\" in link and b"lumeko.exe" in link,
          f"the shortcut {place}\\{SHORTCUT} does not start {mode.folder}\\lumeko.exe")


def registry_values(said):
    """The values of one key as `reg query` lists them: name -> (type, data)."""
    values = {}
    for line in said.splitlines():
        found = re.match(r"^\s+(\S+)\s+(REG_\w+)\s+(.*?)\s*$", line)
        if found:
            values[found.group(1)] = (found.group(2), found.group(3))
    return values


def check_uninstall_entry(launcher, folder, version, mode):
    """The entry in the list of installed programs: how to take the game
    away (also quietly), its icon, version, folder and size, nothing to
    modify or repair, and no web address. Gives the quiet command line."""
    code, said = wine(launcher, "reg", "query", mode.key)
    check(code == 0, f"no entry in the list of installed programs in {mode.hive}: {said}")
    values = registry_values(said)
    for name in ("UninstallString", "QuietUninstallString", "DisplayIcon", "DisplayVersion", "InstallLocation",
                 "EstimatedSize", "NoModify", "NoRepair"):
        check(name in values, f"the list's entry has no {name}: {said}")
    check(values["DisplayVersion"][1] == version, f"expected DisplayVersion {version}, got {values['DisplayVersion']}")
    check(values["InstallLocation"][1].rstrip("\\") == mode.folder,
          f"expected InstallLocation {mode.folder}, got {values['InstallLocation']}")
    uninstaller = f'"{mode.folder}\\Uninstall.exe"'
    check(values["UninstallString"][1] == f"{uninstaller} {mode.option}",
          f"expected UninstallString {uninstaller} {mode.option}, got {values['UninstallString']}")
    quiet = values["QuietUninstallString"][1]
    check(quiet == f"{uninstaller} /S {mode.option}",
          f"expected QuietUninstallString {uninstaller} /S {mode.option}, got {quiet}")
    for name in ("NoModify", "NoRepair"):
        check(values[name] == ("REG_DWORD", "0x1"), f"expected {name} as the number 1 (REG_DWORD), got {values[name]}")
    kind, size = values["EstimatedSize"]
    on_disk = sum(os.path.getsize(os.path.join(folder, name)) for name in os.listdir(folder)) // 1024
    check(kind == "REG_DWORD" and abs(int(size, 16) - on_disk) <= on_disk // 10 + 4,
          f"expected EstimatedSize as a number near {on_disk} (KB), got {kind} {size}")
    addresses = [name for name in values if name in ("URLInfoAbout", "HelpLink", "URLUpdateInfo")]
    check(not addresses, f"the list's entry gives web addresses the game does not have: {addresses}")
    print(f"the list of installed programs ({mode.hive}): version {version}, in {mode.folder}, {int(size, 16)} KB, "
          f"quietly taken away by {quiet}", flush=True)
    return quiet


# ---- Playing from the shortcut -------------------------------------------------

class InstalledGame(GameWindow):
    """The installed game started as a player starts it, from a shortcut:
    Wine's start opens the shortcut as Explorer does (its program, in its
    folder) and leaves the game running on its own; the game is known by
    its window, and its end by the window going away."""
    size = test_screens.Game.size
    at = test_screens.Game.at
    rect = test_screens.Game.rect

    def __init__(self, shortcut, server, folder):
        super().__init__(None, server, folder, launcher=Launcher("wine"))
        self.shortcut = shortcut

    def __enter__(self):
        with open(os.path.join(self.folder, "game.log"), "wb") as log:
            started = subprocess.run([self.launcher.wine, "start", "/unix", self.shortcut], env=self.game_env,
                                     stdout=log, stderr=log, stdin=subprocess.DEVNULL, timeout=60)
        check(started.returncode == 0, f"Wine's start could not open {self.shortcut} ({started.returncode})")
        found = wait_until("the game's window, opened from the shortcut",
                           lambda: self.search("^Lumeko大转盘1\\.0$"), 30, interval=0.1)
        self.window = found[0]
        inside_total = self.at((TOTAL_RECT[0] + 20, TOTAL_RECT[1] + 20))
        wait_until("the first picture of the window", lambda: self.screenshot().pixel(*inside_total) == ORANGE, 10)
        return self

    def __exit__(self, *exc):
        end_wine()   # the game, if a failed check left it running
        return False

    def end_with_escape(self):
        self.press_key("Escape")
        wait_until("the game to end after Esc", lambda: not self.search("^Lumeko大转盘1\\.0$"), 15, interval=0.1)


def play_at_plain_dpi(mode, folder):
    """The game from the Start menu at 96 dpi: its own size, its labels drawn
    in the font it carries. Gives its screenshot."""
    where = os.path.join(folder, "plain")
    os.makedirs(where)
    with Xvfb(where, SCREEN) as server, InstalledGame(unix_path(f"{mode.start_menu}\\{SHORTCUT}"), server,
                                                       where) as game:
        check(game.size() == CLIENT_SIZE, f"at 96 dpi expected a window of 839 x 681, got {game.size()}")
        image = game.screenshot()
        ink = sum(1 for _, _, rgb in image.pixels(TOTAL_RECT) if min(rgb) > 200)
        check(ink > 200, f"expected the coin total drawn in white, found {ink} white pixels")
        game.end_with_escape()
    print(f"played installed {mode.name} from the Start menu at 96 dpi: 839 x 681, labels drawn; Esc ends it",
          flush=True)
    return image


def play_at_double_dpi(mode, folder, plain):
    """A round from the desktop shortcut with the desktop at 192 dpi: the
    window twice the size, its pictures as sharp as at 96 dpi, a click on a
    bet arrow at its doubled place raising that bet, GO, and the spin's end."""
    where = os.path.join(folder, "double")
    os.makedirs(where)
    with Xvfb(where, SCREEN) as server, InstalledGame(unix_path(f"{mode.desktop}\\{SHORTCUT}"), server,
                                                       where) as game:
        check(game.size() == (1678, 1362), f"at 192 dpi expected a window of 1678 x 1362, got {game.size()}")
        before = game.screenshot()
        before.write_png(os.path.join(where, "window-192dpi.png"))
        for what, rect in test_screens.SHARP_PLACES.items():
            at_one, at_two = test_screens.sharpness(plain, rect, 1), test_screens.sharpness(before, rect, 2)
            check(at_two >= test_screens.SHARPNESS_KEPT * at_one,
                  f"at 192 dpi {what} keeps only {at_two / max(at_one, 1e-9):.0%} of its edge sharpness at 96 dpi "
                  f"({at_two:.0f} against {at_one:.0f}): not drawn from the pictures at twice the size")
        slot = 3
        label = lambda image: image.crop(game.rect(bet_rect(slot)))
        game.click(*game.at(plus_centre(slot)))
        wait_until(f"bet {slot} to rise after its arrow was clicked", lambda: label(game.screenshot()) != label(before),
                   5)
        betted = game.screenshot()
        others = [n for n in range(1, 10) if n != slot and betted.crop(game.rect(bet_rect(n))) !=
                  before.crop(game.rect(bet_rect(n)))]
        check(not others, f"bets {others} changed, though only the arrow of bet {slot} was clicked")
        ring = betted.crop(game.rect(RING_RECT))
        game.click(*game.at(GO_CENTRE))
        wait_until("the light to run after GO", lambda: game.screenshot().crop(game.rect(RING_RECT)) != ring, 5)
        # The spin ends with the bet taken off its label (cleared, or the
        # winner's marker over it).
        wait_until("the spin to end", lambda: label(game.screenshot()) != label(betted), 20, interval=0.3)
        game.end_with_escape()
    print(f"played installed {mode.name} from the desktop at 192 dpi: 1678 x 1362, pictures as sharp as at 96 dpi, "
          f"bet {slot} raised at its doubled place, GO, the spin ended; Esc ends it", flush=True)


def set_desktop_dpi(launcher, dpi):
    """The desktop's resolution as Windows keeps it for the user; Wine reads
    it when its server starts."""
    for key in ("HKCU\\Control Panel\\Desktop", "HKCC\\Software\\Fonts"):
        if dpi is None:
            wine(launcher, "reg", "delete", key, "/v", "LogPixels", "/f")
        else:
            code, said = wine(launcher, "reg", "add", key, "/v", "LogPixels", "/t", "REG_DWORD", "/d", str(dpi), "/f")
            check(code == 0, f"cannot set LogPixels in {key}: {said}")
    end_wine()


# ---- Uninstalling -----------------------------------------------------------------

def uninstall(launcher, quiet, mode):
    """Runs the list's quiet command line as Windows' tools do."""
    found = re.match(r'^"([^"]+)"\s*(.*)$', quiet)
    check(found, f"the QuietUninstallString {quiet!r} does not name a program in quotes")
    code, said = wine(launcher, found.group(1), *found.group(2).split())
    check(code == 0, f"the uninstaller ended with {code}: {said}")
    # The uninstaller copies itself away and lets the copy do the work.
    places = [unix_path(mode.folder)] + [unix_path(f"{p}\\{SHORTCUT}") for p in (mode.start_menu, mode.desktop) if p]
    wait_until("the uninstaller to take the game away", lambda: not any(map(os.path.lexists, places)), 30,
               interval=0.2)
    wait_until("the uninstaller to take the list's entry away",
               lambda: wine(launcher, "reg", "query", mode.key)[0] != 0, 30, interval=0.5)
    print(f"uninstalled {mode.name}: the program folder, the shortcuts and the list's entry are gone", flush=True)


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
    parser.add_argument("--pictures", required=True,
                        help="the folder of installer_side.bmp, installer_header.bmp and the game's icon, lumeko.ico")
    args = parser.parse_args()
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("ended by SIGTERM"))

    def install_play_uninstall(folder):
        check("WINEPREFIX" in os.environ, "WINEPREFIX names no Wine prefix to install into")
        launcher = Launcher("wine")
        installer = os.path.abspath(args.installer)
        end_wine()
        check(not traces_of_the_game(), f"the game is in the prefix before the installer ran: {traces_of_the_game()}")
        files_before = files_of_drive_c()
        icon = os.path.join(args.pictures, "lumeko.ico")
        check_installer_version(args.installer, args.version, icon)
        check_pages(launcher, installer, args.pictures, folder)
        everyone, one_user = install_modes(getpass.getuser())

        quiet = install(launcher, installer, args.version, everyone, icon)
        plain = play_at_plain_dpi(everyone, folder)
        uninstall(launcher, quiet, everyone)
        check_nothing_left(files_before)

        set_desktop_dpi(launcher, 192)
        try:
            files_before = files_of_drive_c()
            quiet = install(launcher, installer, args.version, one_user, icon)
            play_at_double_dpi(one_user, folder, plain)
            uninstall(launcher, quiet, one_user)
            check_nothing_left(files_before)
        finally:
            set_desktop_dpi(launcher, None)

    return run_test("lumeko-installer-", install_play_uninstall)


if __name__ == "__main__":
    sys.exit(main())
