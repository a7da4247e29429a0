#!/usr/bin/env python3
"""The Debian package: `cpack -G DEB` in the build folder, into a folder of
its own, then the .deb taken apart with dpkg-deb and its control fields and
files checked: the program in /usr/games, the menu entry, an icon of every
size in data/icons, the metainfo, the manual page, the copyright file and the
changelog, and what it depends on. The package stays in that folder for the
tests that lint, install and purge it.

    test_package.py --build-dir build --deb-dir build/package --source-dir . --version 1.0
"""
import argparse
import glob
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

REQUIRED_DEPENDS = ("libsdl2-2.0-0", "libsdl2-image-2.0-0", "libsdl2-ttf-2.0-0", "libfontconfig1", "libx11-6",
                    "fonts-roboto-unhinted", "fonts-wqy-zenhei")
METAINFO = "usr/share/metainfo/example.c_seed_2403f258.lumeko.metainfo.xml"
FILES = {
    "usr/games/lumeko",
    "usr/share/applications/lumeko.desktop",
    METAINFO,
    "usr/share/man/man6/lumeko.6.gz",
    "usr/share/doc/lumeko/NOTICE",
    "usr/share/doc/lumeko/copyright",
    "usr/share/doc/lumeko/changelog.Debian.gz",
    "usr/share/lintian/overrides/lumeko",
}
DESKTOP_ENTRY = {"Type": "Application", "Name": "Lumeko Big Wheel", "Name[zh_CN]": "Lumeko大转盘",
                 "Exec": "lumeko", "Icon": "lumeko", "Categories": "Game;"}
DESKTOP_TRANSLATED = ("Name", "Comment")


class Failure(AssertionError):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def run(*args, cwd=None):
    done = subprocess.run(args, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=600)
    check(done.returncode == 0, f"{' '.join(args)} failed ({done.returncode}):\n{done.stdout.decode(errors='replace')}")
    return done.stdout.decode()


def debian_revision(source_dir):
    """The revision of the top entry of the package's changelog: "lumeko (1.0-1) ..." gives "1"."""
    with open(os.path.join(source_dir, "data/debian/changelog"), encoding="utf-8") as f:
        top = re.match(r"lumeko \(([^)]+)\)", f.readline())
    check(top and "-" in top.group(1), "data/debian/changelog begins with lumeko (<version>-<revision>)")
    return top.group(1).rsplit("-", 1)[1]


def build_package(build_dir, deb_dir, version):
    shutil.rmtree(deb_dir, ignore_errors=True)
    run("cpack", "-G", "DEB", "-B", deb_dir, cwd=build_dir)
    debs = [name for name in os.listdir(deb_dir) if name.endswith(".deb")]
    expected = f"lumeko_{version}_{run('dpkg', '--print-architecture').strip()}.deb"
    check(debs == [expected], f"expected one package {expected}, got {debs}")
    return os.path.join(deb_dir, debs[0])


def check_control(deb, version):
    field = lambda name: run("dpkg-deb", "-f", deb, name).strip()
    check(field("Package") == "lumeko", f"expected Package: lumeko, got {field('Package')!r}")
    check(field("Version") == version, f"expected Version: {version}, got {field('Version')!r}")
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


def icon_files(source_dir):
    """The icons the package must carry: every size drawn under data/icons/hicolor."""
    root = os.path.join(source_dir, "data/icons")
    icons = sorted(glob.glob(os.path.join(root, "hicolor/*/apps/lumeko.png")))
    check(icons, f"no icon under {root}/hicolor/<size>/apps/lumeko.png")
    return {"usr/share/icons/" + os.path.relpath(icon, root) for icon in icons}


def check_icon(path, name):
    side = int(re.search(r"/(\d+)x\1/", name).group(1))
    with open(path, "rb") as f:
        head = f.read(26)
    check(head[:8] == b"\x89PNG\r\n\x1a\n" and head[12:16] == b"IHDR", f"{name} is a PNG")
    width, height, depth, colour = struct.unpack(">IIBB", head[16:26])
    check((width, height) == (side, side), f"expected {name} of {side} x {side}, got {width} x {height}")
    check(colour == 6 and depth == 8, f"expected {name} in RGBA, got colour type {colour}, depth {depth}")


def check_desktop_entry(path):
    with open(path, encoding="utf-8") as f:
        lines = f.read().splitlines()
    check(lines[0] == "[Desktop Entry]", "the desktop entry starts with [Desktop Entry]")
    entry = dict(line.split("=", 1) for line in lines[1:] if "=" in line and not line.startswith("#"))
    for key, value in DESKTOP_ENTRY.items():
        check(entry.get(key) == value, f"expected {key}={value} in the desktop entry, got {entry.get(key)!r}")
    for key in DESKTOP_TRANSLATED:
        chinese = entry.get(f"{key}[zh_CN]", "")
        check(re.search(r"[\u4e00-\u9fff]", chinese), f"expected a Chinese {key}[zh_CN] beside {key}, got {chinese!r}")


def check_metainfo(path, upstream_version):
    component = ElementTree.parse(path).getroot()
    launchable = component.find("launchable[@type='desktop-id']")
    check(launchable is not None and launchable.text == "lumeko.desktop",
          "the metainfo names the menu entry lumeko.desktop as what starts the game")
    releases = [release.get("version") for release in component.iter("release")]
    check(releases and releases[0] == upstream_version,
          f"the metainfo's newest release is {upstream_version}, the version of the program; got {releases}")
    gambling = component.find("content_rating/content_attribute[@id='money-gambling']")
    check(gambling is not None and gambling.text in ("mild", "moderate"),
          "the content rating tells of gambling with play coins (money-gambling mild or moderate)")
    # A software centre follows every address it finds; one on a domain kept
    # for examples and tests (RFC 2606, RFC 6761) leads nowhere.
    with open(path, encoding="utf-8") as f:
        hosts = re.findall(r"\b[a-z][a-z0-9+.-]*://([^/\s<\":]+)", f.read())
    reserved = ("example", "invalid", "test", "localhost", "example.com", "example.net", "example.org")
    unreachable = [host for host in hosts if any(host == name or host.endswith("." + name) for name in reserved)]
    check(not unreachable, f"the metainfo gives addresses on domains that can never be reached: {unreachable}")


def check_files(deb, root, source_dir, upstream_version):
    run("dpkg-deb", "-x", deb, root)
    found = set()
    for folder, _, names in os.walk(root):
        found.update(os.path.relpath(os.path.join(folder, n), root) for n in names)
    icons = icon_files(source_dir)
    expected = FILES | icons
    check(found == expected, f"expected the files {sorted(expected)}, got {sorted(found)}")

    program = os.path.join(root, "usr/games/lumeko")
    check(os.access(program, os.X_OK), "usr/games/lumeko is executable")
    with open(program, "rb") as f:
        check(f.read(4) == b"\x7fELF", "usr/games/lumeko is an ELF program")
    check("not stripped" not in run("file", program), "usr/games/lumeko is stripped")

    check_desktop_entry(os.path.join(root, "usr/share/applications/lumeko.desktop"))
    check_metainfo(os.path.join(root, METAINFO), upstream_version)
    for icon in sorted(icons):
        check_icon(os.path.join(root, icon), icon)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build-dir", required=True, help="the build folder, where cpack runs")
    parser.add_argument("--deb-dir", required=True, help="the folder to make the package in (build/package)")
    parser.add_argument("--source-dir", required=True, help="the top of the source tree")
    parser.add_argument("--version", required=True, help="the program's version (project() in CMakeLists.txt)")
    args = parser.parse_args()
    folder = tempfile.mkdtemp(prefix="lumeko-package-")
    try:
        version = f"{args.version}-{debian_revision(args.source_dir)}"
        deb = build_package(os.path.abspath(args.build_dir), os.path.abspath(args.deb_dir), version)
        check_control(deb, version)
        check_files(deb, os.path.join(folder, "root"), args.source_dir, args.version)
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
