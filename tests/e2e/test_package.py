#!/usr/bin/env python3
"""The Debian package: `cpack -G DEB` in the build folder, into a folder of
its own, then the .deb taken apart with dpkg-deb and its control fields and
files checked: the program, the menu entry, the icons and what it depends on.

    test_package.py --build-dir build
"""
import argparse
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile

REQUIRED_DEPENDS = ("libsdl2-2.0-0", "libsdl2-image-2.0-0", "libsdl2-ttf-2.0-0", "libfontconfig1", "libx11-6",
                    "fonts-roboto-unhinted", "fonts-wqy-zenhei")
ICON_SIZES = (16, 24, 32, 48, 64, 128, 256)
FILES = {
    "usr/bin/lumeko",
    "usr/share/applications/lumeko.desktop",
    "usr/share/doc/lumeko/NOTICE",
} | {f"usr/share/icons/hicolor/{size}x{size}/apps/lumeko.png" for size in ICON_SIZES}
DESKTOP_ENTRY = {"Type": "Application", "Name": "Lumeko大转盘", "Exec": "lumeko", "Icon": "lumeko",
                 "Categories": "Game;"}


class Failure(AssertionError):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def run(*args, cwd=None):
    done = subprocess.run(args, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=600)
    check(done.returncode == 0, f"{' '.join(args)} failed ({done.returncode}):\n{done.stdout.decode(errors='replace')}")
    return done.stdout.decode()


def build_package(build_dir, out):
    run("cpack", "-G", "DEB", "-B", out, cwd=build_dir)
    debs = [name for name in os.listdir(out) if name.endswith(".deb")]
    check(debs == ["lumeko_1.0_" + run("dpkg", "--print-architecture").strip() + ".deb"],
          f"expected one package lumeko_1.0_<architecture>.deb, got {debs}")
    return os.path.join(out, debs[0])


def check_control(deb):
    field = lambda name: run("dpkg-deb", "-f", deb, name).strip()
    check(field("Package") == "lumeko", f"expected Package: lumeko, got {field('Package')!r}")
    check(field("Version") == "1.0", f"expected Version: 1.0, got {field('Version')!r}")
    check(field("Section") == "games", f"expected Section: games, got {field('Section')!r}")
    check(re.fullmatch(r".+ <[^@\s]+@[^@\s]+>", field("Maintainer")),
          f"expected a Maintainer with a name and an address, got {field('Maintainer')!r}")
    description = field("Description").splitlines()
    check(len(description) >= 2 and description[0], f"expected a summary and a long description, got {description}")
    depends = {re.match(r"[a-z0-9.+-]+", d.strip()).group(0) for d in field("Depends").split(",")}
    missing = [d for d in REQUIRED_DEPENDS if d not in depends]
    check(not missing, f"the package must depend on {missing}; Depends: {field('Depends')}")
    info = run("dpkg-deb", "-I", deb)
    print(info, flush=True)


def check_files(deb, root):
    run("dpkg-deb", "-x", deb, root)
    found = set()
    for folder, _, names in os.walk(root):
        found.update(os.path.relpath(os.path.join(folder, n), root) for n in names)
    check(found == FILES, f"expected the files {sorted(FILES)}, got {sorted(found)}")

    program = os.path.join(root, "usr/bin/lumeko")
    check(os.access(program, os.X_OK), "usr/bin/lumeko is executable")
    with open(program, "rb") as f:
        check(f.read(4) == b"\x7fELF", "usr/bin/lumeko is an ELF program")
    check("not stripped" not in run("file", program), "usr/bin/lumeko is stripped")

    with open(os.path.join(root, "usr/share/applications/lumeko.desktop"), encoding="utf-8") as f:
        lines = f.read().splitlines()
    check(lines[0] == "[Desktop Entry]", "the desktop entry starts with [Desktop Entry]")
    entry = dict(line.split("=", 1) for line in lines[1:] if "=" in line and not line.startswith("#"))
    for key, value in DESKTOP_ENTRY.items():
        check(entry.get(key) == value, f"expected {key}={value} in the desktop entry, got {entry.get(key)!r}")
    if shutil.which("desktop-file-validate"):
        run("desktop-file-validate", os.path.join(root, "usr/share/applications/lumeko.desktop"))

    for size in ICON_SIZES:
        with open(os.path.join(root, f"usr/share/icons/hicolor/{size}x{size}/apps/lumeko.png"), "rb") as f:
            head = f.read(26)
        check(head[:8] == b"\x89PNG\r\n\x1a\n" and head[12:16] == b"IHDR", f"the {size}x{size} icon is a PNG")
        width, height, depth, colour = struct.unpack(">IIBB", head[16:26])
        check((width, height) == (size, size), f"expected a {size}x{size} icon, got {width}x{height}")
        check(colour == 6 and depth == 8, f"expected the {size}x{size} icon in RGBA, got colour type {colour}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build-dir", required=True)
    args = parser.parse_args()
    folder = tempfile.mkdtemp(prefix="lumeko-package-")
    try:
        deb = build_package(os.path.abspath(args.build_dir), os.path.join(folder, "out"))
        check_control(deb)
        check_files(deb, os.path.join(folder, "root"))
    except Failure as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        print("0 passed, 1 failed")
        return 1
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    print("1 passed, 0 failed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
