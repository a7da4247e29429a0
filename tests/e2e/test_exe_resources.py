#!/usr/bin/env python3
"""The Windows program file, taken apart: what Explorer and the taskbar read
from it, and what it needs to start.

Checks in lumeko.exe's resources the program icon with every image of
assets/icon.ico, byte for byte (Explorer, the taskbar and the Start-menu
entry take it from there); the version information with the game's name and
version (Properties, Details); the manifest (no administrator, drawn at the
desktop's resolution); and in its import table that it needs no DLL but
Windows' own, so that the zip's folder runs on any Windows as it is.

With --zip, the program is the one in the zip, which must hold one folder
with the program and NOTICE.txt (the notices of the game and
of everything built into it or shipped with it).

    test_exe_resources.py --exe build-windows/lumeko.exe --icon assets/icon.ico
    test_exe_resources.py --zip build-windows/lumeko-1.0-windows-x64.zip --icon assets/icon.ico
"""
import argparse
import os
import struct
import sys
import zipfile

from checks import check, run_test
from pe_file import RT_GROUP_ICON, RT_ICON, RT_MANIFEST, PeFile, check_version

# Windows' own DLLs: what every Windows has in its system folder.
SYSTEM_DLLS = {"advapi32.dll", "gdi32.dll", "imm32.dll", "kernel32.dll", "msvcrt.dll", "ole32.dll",
               "oleaut32.dll", "setupapi.dll", "shell32.dll", "user32.dll", "version.dll", "winmm.dll"}
TITLE = "Lumeko大转盘1.0"
ZIP_FILES = {"lumeko.exe", "NOTICE.txt"}
# What NOTICE.txt must speak of: the game, then everything in the program or beside it.
NOTICED = ("Lumeko大转盘", "libsdl2", "libsdl2-image", "libsdl2-ttf", "freetype", "MinGW-w64", "winpthreads",
           "libstdc++", "Roboto", "WenQuanYi Zen Hei")


def icon_images(ico):
    """(width, height, colours, planes, bits, bytes) of every image of an .ico file."""
    reserved, kind, count = struct.unpack_from("<HHH", ico, 0)
    check(reserved == 0 and kind == 1, "assets/icon.ico is not an icon file")
    images = []
    for i in range(count):
        w, h, colours, _, planes, bits, size, at = struct.unpack_from("<BBBBHHII", ico, 6 + 16 * i)
        images.append(((w, h, colours, planes, bits, size), ico[at:at + size]))
    return images


def check_icon(resources, ico):
    groups = sorted(key for key in resources if key[0] == RT_GROUP_ICON)
    check(groups, "no icon among the program's resources")
    group = resources[groups[0]]     # the first group is the one Explorer shows
    count = struct.unpack_from("<H", group, 4)[0]
    wanted = icon_images(ico)
    check(count == len(wanted), f"expected the program icon with {len(wanted)} images, got {count}")
    for i, (header, pixels) in enumerate(wanted):
        w, h, colours, _, planes, bits, size, image_id = struct.unpack_from("<BBBBHHIH", group, 6 + 14 * i)
        check((w, h, colours, planes, bits, size) == header,
              f"image {i + 1} of the program icon is {(w, h, bits, size)}, the icon file's is {header}")
        check(resources.get((RT_ICON, image_id)) == pixels,
              f"image {i + 1} of the program icon ({w or 256} x {h or 256}) differs from the icon file's")
    print(f"icon: {count} images, as in the icon file: "
          + ", ".join(f"{(h[0] or 256)} x {(h[1] or 256)} at {h[4]} bits" for h, _ in wanted), flush=True)


def check_manifest(resources):
    found = [data for (kind, _), data in resources.items() if kind == RT_MANIFEST]
    check(found, "no manifest among the program's resources")
    text = found[0].decode("utf-8", errors="replace")
    check('level="asInvoker"' in text, "the manifest should ask for no administrator")
    check("<dpiAware" in text and ">true<" in text, "the manifest should say the program draws at any resolution")
    print("manifest: as invoker, aware of the desktop's resolution", flush=True)


def program_from_zip(path):
    """The program's bytes from the zip, whose one folder holds exactly what the game needs."""
    with zipfile.ZipFile(path) as archive:
        names = [n for n in archive.namelist() if not n.endswith("/")]
        folder = os.path.splitext(os.path.basename(path))[0]
        check(sorted(names) == sorted(f"{folder}/{n}" for n in ZIP_FILES),
              f"expected the zip to hold {sorted(ZIP_FILES)} in {folder}/, got {names}")
        notice = archive.read(f"{folder}/NOTICE.txt").decode("utf-8")
        missing = [name for name in NOTICED if name not in notice]
        check(not missing, f"NOTICE.txt says nothing of {missing}")
        print(f"zip: {folder}/ with {', '.join(sorted(ZIP_FILES))}; NOTICE.txt names {len(NOTICED)} parts", flush=True)
        return archive.read(f"{folder}/lumeko.exe")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    where = parser.add_mutually_exclusive_group(required=True)
    where.add_argument("--exe", help="the program file")
    where.add_argument("--zip", help="the zip that holds it")
    parser.add_argument("--icon", required=True)
    parser.add_argument("--version", default="1.0")
    args = parser.parse_args()

    def take_apart(_folder):
        if args.zip:
            pe = PeFile(program_from_zip(args.zip))
        else:
            with open(args.exe, "rb") as f:
                pe = PeFile(f.read())
        with open(args.icon, "rb") as f:
            ico = f.read()
        resources = pe.resources()
        check_icon(resources, ico)
        numbers = check_version(resources, args.version, {"ProductName": TITLE, "FileDescription": "Lumeko大转盘",
                                                          "OriginalFilename": "lumeko.exe"})
        print(f"version: {numbers}, product {TITLE!r}", flush=True)
        check_manifest(resources)
        dlls = pe.imports()
        others = [name for name in dlls if name.lower() not in SYSTEM_DLLS]
        check(not others, f"the program needs DLLs that are not Windows' own: {others}")
        print(f"imports: only Windows' own DLLs ({', '.join(sorted(dlls))})", flush=True)

    return run_test("lumeko-exe-", take_apart)


if __name__ == "__main__":
    sys.exit(main())
