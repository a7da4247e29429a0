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

RT_ICON, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 3, 14, 16, 24
# Windows' own DLLs: what every Windows has in its system folder.
SYSTEM_DLLS = {"advapi32.dll", "gdi32.dll", "imm32.dll", "kernel32.dll", "msvcrt.dll", "ole32.dll",
               "oleaut32.dll", "setupapi.dll", "shell32.dll", "user32.dll", "version.dll", "winmm.dll"}
TITLE = "Lumeko大转盘1.0"
ZIP_FILES = {"lumeko.exe", "NOTICE.txt"}
# What NOTICE.txt must speak of: the game, then everything in the program or beside it.
NOTICED = ("Lumeko大转盘", "libsdl2", "libsdl2-image", "libsdl2-ttf", "freetype", "MinGW-w64", "winpthreads",
           "libstdc++", "Roboto", "WenQuanYi Zen Hei")


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


class PeFile:
    """The sections and data directories of a 64-bit PE file."""

    def __init__(self, data):
        self.data = data
        check(data[:2] == b"MZ", "not a Windows program (no MZ header)")
        pe = struct.unpack_from("<I", data, 0x3C)[0]
        check(data[pe:pe + 4] == b"PE\0\0", "not a PE file")
        sections, optional_size = struct.unpack_from("<H12xH", data, pe + 6)
        optional = pe + 24
        check(struct.unpack_from("<H", data, optional)[0] == 0x20B, "not a 64-bit program (PE32+)")
        self.directories = [struct.unpack_from("<II", data, optional + 112 + 8 * i) for i in range(16)]
        table = optional + optional_size
        self.sections = [struct.unpack_from("<8xIIII", data, table + 40 * i) for i in range(sections)]

    def offset(self, rva):
        for size, address, raw_size, raw in self.sections:
            if address <= rva < address + max(size, raw_size):
                return raw + rva - address
        raise Failure(f"address {rva:#x} lies in no section")

    def c_string(self, rva):
        at = self.offset(rva)
        return self.data[at:self.data.index(b"\0", at)].decode("ascii")

    def imports(self):
        rva, _ = self.directories[1]
        names, at = [], self.offset(rva)
        while True:
            name = struct.unpack_from("<12xI4x", self.data, at)[0]
            if name == 0:
                return names
            names.append(self.c_string(name))
            at += 20

    def resources(self):
        """{(type, id): bytes} of the first language of every resource."""
        rva, _ = self.directories[2]
        check(rva, "the program has no resources")
        base = self.offset(rva)

        def entries(at):
            named, ids = struct.unpack_from("<12xHH", self.data, base + at)
            for i in range(named + ids):
                key, target = struct.unpack_from("<II", self.data, base + at + 16 + 8 * i)
                yield key, target

        found = {}
        for kind, types in entries(0):
            for name, names in entries(types & 0x7FFFFFFF):
                _, leaf = next(entries(names & 0x7FFFFFFF))
                data_rva, size = struct.unpack_from("<II", self.data, base + leaf)
                found[(kind, name)] = self.data[self.offset(data_rva):self.offset(data_rva) + size]
        return found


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


def check_version(resources, version, texts):
    """Checks the file version (version, as "1.0") and that each key of texts
    has its value in the version information; gives the file version."""
    found = [data for (kind, _), data in resources.items() if kind == RT_VERSION]
    check(found, "no version information among the resources")
    info = found[0]
    at = info.find(struct.pack("<I", 0xFEEF04BD))
    check(at >= 0, "the version information has no fixed part")
    high, low = struct.unpack_from("<II", info, at + 8)
    numbers = (high >> 16, high & 0xFFFF, low >> 16, low & 0xFFFF)
    wanted = tuple(int(n) for n in (version.split(".") + ["0", "0", "0"])[:4])
    check(numbers == wanted, f"expected the file version {wanted}, got {numbers}")
    text = info.decode("utf-16-le", errors="replace")
    for key, value in texts.items():
        check(key in text and value in text.split(key, 1)[1][:64], f"expected {key} {value!r} in the version information")
    return ".".join(map(str, numbers))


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
    try:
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
    except Failure as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        print("0 passed, 1 failed")
        return 1
    print("1 passed, 0 failed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
