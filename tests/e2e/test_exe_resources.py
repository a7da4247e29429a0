#!/usr/bin/env python3
"""The Windows program file, taken apart: what Explorer and the taskbar read
from it, and what it needs to start.

Checks in lumeko.exe's resources the program icon with every image of
packaging/windows/lumeko.ico, byte for byte (Explorer, the taskbar and the
Start-menu entry take it from there): 16, 24, 32, 48, 64 and 256 px, the 256
one a PNG, and the window icon's six images (assets/icon.ico) among them;
the version information with the game's name and version (Properties,
Details); the manifest (no administrator, drawn at each monitor's
resolution); and in its import table that it needs no DLL but Windows' own,
so that the zip's folder runs on any Windows as it is. With --readme, the
sizes the README gives for the installer, the zip and the program in it are
those of the files this build made.

With --zip, the program is the one in the zip, which must hold one folder
with the program and NOTICE.txt (the notices of the game and
of everything built into it or shipped with it).

    test_exe_resources.py --exe build-windows/lumeko.exe --icon packaging/windows/lumeko.ico --window-icon assets/icon.ico
    test_exe_resources.py --zip build-windows/lumeko-1.0-windows-x64.zip --icon packaging/windows/lumeko.ico \
        --window-icon assets/icon.ico --installer build-windows/lumeko-1.0-windows-x64.exe --readme README.md
"""
import argparse
import os
import re
import struct
import sys
import zipfile

from checks import check, run_test
from pe_file import RT_GROUP_ICON, RT_ICON, RT_MANIFEST, PeFile, check_version

# Windows' own DLLs: what every Windows has in its system folder.
SYSTEM_DLLS = {"advapi32.dll", "gdi32.dll", "imm32.dll", "kernel32.dll", "msvcrt.dll", "ole32.dll",
               "oleaut32.dll", "setupapi.dll", "shell32.dll", "user32.dll", "version.dll", "winmm.dll"}
TITLE = "Lumeko大转盘1.0"
PROGRAM_ICON_SIZES = (16, 24, 32, 48, 64, 256)
README_SLACK_MB = 0.1
ZIP_FILES = {"lumeko.exe", "NOTICE.txt"}
# What NOTICE.txt must speak of: the game, then everything in the program or beside it.
NOTICED = ("Lumeko大转盘", "libsdl2", "libsdl2-image", "libsdl2-ttf", "freetype", "MinGW-w64", "winpthreads",
           "libstdc++", "Roboto", "WenQuanYi Zen Hei")


def icon_images(ico, name):
    """(width, height, colours, planes, bits, bytes) and the bytes of every image of an .ico file."""
    reserved, kind, count = struct.unpack_from("<HHH", ico, 0)
    check(reserved == 0 and kind == 1, f"{name} is not an icon file")
    images = []
    for i in range(count):
        w, h, colours, _, planes, bits, size, at = struct.unpack_from("<BBBBHHII", ico, 6 + 16 * i)
        images.append(((w, h, colours, planes, bits, size), ico[at:at + size]))
    return images


def check_icon(resources, program_ico, window_ico):
    """The program file's first icon group is the program icon, image for
    image; it holds every size Explorer, the Start menu and the taskbar ask
    for, the largest as a PNG, and the window icon's six images as they are."""
    groups = sorted(key for key in resources if key[0] == RT_GROUP_ICON)
    check(groups, "no icon among the program's resources")
    group = resources[groups[0]]     # the first group is the one Explorer shows
    count = struct.unpack_from("<H", group, 4)[0]
    wanted = icon_images(program_ico, "the program icon")
    check(count == len(wanted), f"expected the program icon with {len(wanted)} images, got {count}")
    carried = []
    for i, (header, pixels) in enumerate(wanted):
        w, h, colours, _, planes, bits, size, image_id = struct.unpack_from("<BBBBHHIH", group, 6 + 14 * i)
        check((w, h, colours, planes, bits, size) == header,
              f"image {i + 1} of the program icon is {(w, h, bits, size)}, the icon file's is {header}")
        image = resources.get((RT_ICON, image_id))
        check(image == pixels, f"image {i + 1} of the program icon ({w or 256} x {h or 256}) differs from the icon file's")
        carried.append((w or 256, image))
    sizes = sorted({size for size, _ in carried})
    check(sizes == list(PROGRAM_ICON_SIZES), f"expected the program icon at {PROGRAM_ICON_SIZES} px, got {sizes}")
    for size, image in carried:
        is_png = image.startswith(b"\x89PNG\r\n\x1a\n")
        check(is_png == (size == 256), f"the {size} px image is {'a PNG' if is_png else 'a bitmap'}; "
              "only the 256 px one is kept as a PNG")
    window = icon_images(window_ico, "the window icon")
    check(len(window) == 6, f"expected the window icon with six images, got {len(window)}")
    missing = [header for header, pixels in window if pixels not in {image for _, image in carried}]
    check(not missing, f"the program icon lacks these images of the window icon: {missing}")
    print(f"icon: {count} images at {', '.join(map(str, sizes))} px (256 as a PNG), the window icon's six among them",
          flush=True)


def check_manifest(resources):
    found = [data for (kind, _), data in resources.items() if kind == RT_MANIFEST]
    check(found, "no manifest among the program's resources")
    text = found[0].decode("utf-8", errors="replace")
    check('level="asInvoker"' in text, "the manifest should ask for no administrator")
    awareness = re.search(r"<dpiAwareness[^>]*>([^<]*)</dpiAwareness>", text)
    check(awareness and awareness.group(1).split(",")[0].strip() == "PerMonitorV2",
          f"the manifest should say the program draws at each monitor's resolution (PerMonitorV2), "
          f"not {awareness.group(1) if awareness else 'nothing'}")
    aware = re.search(r"<dpiAware\b[^>]*>([^<]*)</dpiAware>", text)
    check(aware and aware.group(1).strip() == "true/pm",
          "the manifest should say true/pm to Windows before 10, which reads dpiAware only")
    print("manifest: as invoker, drawn at each monitor's resolution (PerMonitorV2; true/pm before Windows 10)",
          flush=True)


def readme_sizes(readme, version):
    """The sizes the README gives, in MB: {"installer", "zip", "program"}."""
    with open(readme, encoding="utf-8") as f:
        text = f.read()
    found = {}
    for what, name in (("installer", f"lumeko-{version}-windows-x64.exe"), ("zip", f"lumeko-{version}-windows-x64.zip")):
        row = re.search(r"^\| `" + re.escape(name) + r"`[^|]*\| ([^|]*)\|", text, re.MULTILINE)
        check(row, f"the README's table of downloads has no row for {name}")
        figures = re.findall(r"([0-9.]+) MB", row.group(1))
        check(figures, f"the README gives no size in MB for {name}: {row.group(1)!r}")
        found[what] = float(figures[0])
        if what == "zip":
            unpacked = re.search(r"([0-9.]+) MB unpacked", row.group(1))
            check(unpacked, f"the README gives no unpacked size for {name}")
            found["program"] = float(unpacked.group(1))
    return found


def check_readme_sizes(readme, version, files):
    """The README's figures against the files this build made (MB of 10^6
    bytes, as given to one decimal, within the next tenth either way)."""
    stated = readme_sizes(readme, version)
    for what, size in files.items():
        actual = size / 1e6
        check(abs(stated[what] - actual) <= README_SLACK_MB,
              f"the README gives {stated[what]} MB for the {what}, but the build made {size:,} bytes "
              f"({actual:.2f} MB): write {actual:.1f} MB there")
    print("README: " + ", ".join(f"{what} {stated[what]} MB ({size:,} bytes)" for what, size in files.items()),
          flush=True)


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
    parser.add_argument("--icon", required=True, help="the program icon (packaging/windows/lumeko.ico)")
    parser.add_argument("--window-icon", required=True, help="the window icon (assets/icon.ico)")
    parser.add_argument("--version", default="1.0")
    parser.add_argument("--readme", help="the README whose sizes of the zip, the program and --installer are checked")
    parser.add_argument("--installer", help="the installer, for --readme")
    args = parser.parse_args()

    def take_apart(_folder):
        if args.zip:
            program = program_from_zip(args.zip)
        else:
            with open(args.exe, "rb") as f:
                program = f.read()
        pe = PeFile(program)
        with open(args.icon, "rb") as f:
            program_ico = f.read()
        with open(args.window_icon, "rb") as f:
            window_ico = f.read()
        resources = pe.resources()
        check_icon(resources, program_ico, window_ico)
        numbers = check_version(resources, args.version, {"ProductName": TITLE, "FileDescription": "Lumeko大转盘",
                                                          "OriginalFilename": "lumeko.exe"})
        print(f"version: {numbers}, product {TITLE!r}", flush=True)
        check_manifest(resources)
        dlls = pe.imports()
        others = [name for name in dlls if name.lower() not in SYSTEM_DLLS]
        check(not others, f"the program needs DLLs that are not Windows' own: {others}")
        print(f"imports: only Windows' own DLLs ({', '.join(sorted(dlls))})", flush=True)
        if args.readme:
            check(args.zip and args.installer, "--readme needs --zip and --installer")
            check_readme_sizes(args.readme, args.version, {"installer": os.path.getsize(args.installer),
                                                           "zip": os.path.getsize(args.zip), "program": len(program)})

    return run_test("lumeko-exe-", take_apart)


if __name__ == "__main__":
    sys.exit(main())
