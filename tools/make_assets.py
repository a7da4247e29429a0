#!/usr/bin/python3
"""Makes every built-in picture and sound of Lumeko大转盘 and writes them to assets/.

It also writes the menu icons, at every size, to data/icons/hicolor/, and the
Windows program's icon and its installer's pictures to packaging/windows/, and
the browser edition's app icons to platform/web/page/ (--web-icons: only those,
which need neither the emoji font nor the other fonts).

Run from the repository root with Debian's Python (python3-pil, python3-numpy):

    /usr/bin/python3 tools/make_assets.py [--preview DIR]

The output is deterministic: the same bytes on every run (fixed seeds, no
timestamps, no dithering noise). The build does not run this script; the files
it writes are committed and embedded by the build.

--preview DIR also writes two PNG pictures into DIR for looking at the artwork:
a mock of the main window with its controls in place, and a contact sheet of
every picture (discs shown over orange with their exact-white surroundings cut
away, as the game shows them).

The work is done by the modules beside this script, each of one purpose;
tools/README.md names them.
"""

import argparse
import os
import sys

import landscape_background
import portrait_background
import sounds
from check_assets import check_all
from check_formats import check_png_icon
from encoders import jpeg_bytes
from icon import DESKTOP_ICONS, ICO_SIZES, ICON_SIZES, WEB_ICONS, desktop_icons, icon_bytes, icon_png, web_icons
from windows_pictures import WINDOWS_FOLDER, windows_files
from layout import SHARP, sharp_name
from pictures import pictures
from preview import preview

ASSETS = "assets"


def make_all():
    """Every asset as {file name: bytes}."""
    files = pictures(1)
    for name, data in pictures(SHARP).items():
        files[sharp_name(name)] = data
    # The upright phone's window background: one size only (a phone draws at
    # scale 2 or 3 and enlarges it smoothly).
    files["portrait_background.jpg"] = jpeg_bytes(portrait_background.portrait_background())
    files["landscape_background.jpg"] = jpeg_bytes(landscape_background.landscape_background())
    files["icon.ico"] = icon_bytes()
    for size in ICON_SIZES:
        if size not in ICO_SIZES:
            files[f"icon_{size}.png"] = icon_png(size)
    files["step.wav"] = sounds.step_sound()
    files["coin.wav"] = sounds.coin_sound()
    return files


def write_assets(files):
    """Writes the assets, then reads them back and checks them as written."""
    for name, data in files.items():
        with open(os.path.join(ASSETS, name), "wb") as out:
            out.write(data)
    written = {}
    for name in files:
        with open(os.path.join(ASSETS, name), "rb") as f:
            written[name] = f.read()
    assert written == files
    check_all(written)


def write_desktop_icons():
    for path, data in desktop_icons().items():
        check_png_icon(data, int(path.split("x")[0]))
        target = os.path.join(DESKTOP_ICONS, path)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, "wb") as out:
            out.write(data)


def write_windows_files():
    """The Windows program's icon and its installer's pictures."""
    files = windows_files()
    for name, data in files.items():
        with open(os.path.join(WINDOWS_FOLDER, name), "wb") as out:
            out.write(data)
    return files


def write_web_icons():
    for name, data in web_icons().items():
        if "maskable" not in name:
            check_png_icon(data, int(name.split("-")[1].split(".")[0]))
        with open(os.path.join(WEB_ICONS, name), "wb") as out:
            out.write(data)


def print_table(files, dims):
    print(f"{'file':<26}{'pixels / frames':<22}{'bytes':>8}")
    for name, data in files.items():
        size = dims[name]
        shown = f"{size[0]}x{size[1]}" if isinstance(size, tuple) else size
        print(f"{name:<26}{shown:<22}{len(data):>8}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--preview", metavar="DIR",
                        help="also write window_mock.png and contact_sheet.png into DIR")
    parser.add_argument("--web-icons", action="store_true", help="write only the browser edition's app icons")
    args = parser.parse_args()
    if args.web_icons:
        write_web_icons()
        return
    if not os.path.isdir(ASSETS) or not os.path.isdir(DESKTOP_ICONS):
        sys.exit("run from the repository root: assets/ or data/icons/hicolor/ not found")

    files = make_all()
    dims = check_all(files)
    write_assets(files)
    write_desktop_icons()
    windows = write_windows_files()
    write_web_icons()
    print_table(files, dims)
    for name, data in windows.items():
        print(f"{WINDOWS_FOLDER + '/' + name:<48}{len(data):>8}")
    if args.preview:
        os.makedirs(args.preview, exist_ok=True)
        preview(files, args.preview)


if __name__ == "__main__":
    main()
