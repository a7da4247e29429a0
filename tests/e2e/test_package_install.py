#!/usr/bin/env python3
"""End-to-end: the Debian package on this machine, as a player gets it.

`apt-get install ./lumeko_<version>_<arch>.deb` installs it with what it
depends on; the menu entry's command, looked up on Debian's own PATH for a
user (which holds /usr/games), starts the installed game on an Xvfb of the
test's own, whose window must appear with its title and end with exit code 0
on Esc; `apt-get purge lumeko` removes it, and no file or folder of the
package may be left, nor anything dpkg knew of it.

    test_package_install.py --deb-dir build/package

It installs into the machine itself, so it needs root (or sudo without a
password) and refuses to run where lumeko is installed already: a package
that it did not install is not its to remove. It purges the package on the
way out also when a check fails.
"""
import argparse
import os
import shutil
import signal
import subprocess
import sys

from checks import check, run_test, wait_until
from desktop import GameWindow, TestFailure, Xvfb
from layout import CLIENT_SIZE

# Debian's PATH for a user's session (/etc/profile, /etc/login.defs).
USER_PATH = "/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games"
APT = ["apt-get", "-y", "-q", "--no-install-recommends", "-o", "DPkg::Lock::Timeout=120", "-o", "Dpkg::Use-Pty=0"]


def as_root(args):
    if os.geteuid() == 0:
        return list(args)
    if shutil.which("sudo"):
        return ["sudo", "-n", "--preserve-env=DEBIAN_FRONTEND"] + list(args)
    raise TestFailure("installing a package needs root: run the test as root or with sudo")


def run(args, timeout=600, cwd=None):
    env = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
    done = subprocess.run(args, cwd=cwd, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                          timeout=timeout)
    output = done.stdout.decode(errors="replace")
    check(done.returncode == 0, f"{' '.join(args)} failed ({done.returncode}):\n{output}")
    return output


def package_state():
    """dpkg's word for lumeko: 'installed', 'config-files', 'not-installed' or another state."""
    done = subprocess.run(["dpkg-query", "-W", "-f", "${db:Status-Status}", "lumeko"],
                          stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    return done.stdout.decode().strip() if done.returncode == 0 and done.stdout.strip() else "not-installed"


def the_deb(folder):
    debs = sorted(name for name in os.listdir(folder) if name.startswith("lumeko_") and name.endswith(".deb"))
    check(len(debs) == 1, f"expected one lumeko_*.deb in {folder}, found {debs}")
    return debs[0]


def package_paths(deb_path):
    """The package's files and folders as absolute paths, folders ending in '/'."""
    listing = subprocess.run(["dpkg-deb", "--fsys-tarfile", deb_path], stdout=subprocess.PIPE, check=True).stdout
    names = subprocess.run(["tar", "-t"], input=listing, stdout=subprocess.PIPE, check=True).stdout.decode()
    return [name[1:] for name in names.splitlines() if name not in ("./", "")]


def start_installed_game(folder):
    """Starts the menu entry's command under an Xvfb of its own and ends it with Esc."""
    with open("/usr/share/applications/lumeko.desktop", encoding="utf-8") as f:
        entry = dict(line.split("=", 1) for line in f.read().splitlines() if "=" in line)
    command = shutil.which(entry["Exec"], path=USER_PATH)
    check(command == "/usr/games/lumeko",
          f"the menu entry's Exec={entry['Exec']} should find /usr/games/lumeko on {USER_PATH}, found {command}")
    with Xvfb(folder) as server, GameWindow(command, server, folder) as game:
        game.wait_for_window("^Lumeko大转盘1\\.0$")
        title = game.property_bytes("_NET_WM_NAME")
        check(title is not None and title.decode("utf-8", "replace") == GameWindow.TITLE,
              f"expected the title {GameWindow.TITLE!r}, got {title and title.decode('utf-8', 'replace')!r}")
        width, height, _, _ = game.geometry()
        check((width, height) == CLIENT_SIZE, f"expected a window of 839 x 681, got {width} x {height}")
        # The labels are drawn with the fonts the package depends on: the
        # orange coin box is there once the first picture is shown.
        wait_until("the first picture of the window", lambda: game.screenshot().pixel(699, 192) == (255, 128, 0), 10)
        game.press_key("Escape")
        status = game.wait_for_exit(10)
        check(status == 0, f"expected exit code 0 after Esc, got {status}")
    print(f"started {command} from the menu entry: window {GameWindow.TITLE!r} 839 x 681, Esc ends it with 0",
          flush=True)


def left_behind(paths, existed_before):
    """The package's paths that are still there after the purge but were not before the install."""
    return [p for p in paths if p not in existed_before and os.path.lexists(p.rstrip("/"))]


def install_run_purge(deb_dir, folder):
    state = package_state()
    check(state == "not-installed",
          f"lumeko is already on this machine (dpkg: {state}); this test installs and purges its own, "
          f"so remove it first: apt-get purge lumeko")
    deb = the_deb(deb_dir)
    paths = package_paths(os.path.join(deb_dir, deb))
    existed_before = {p for p in paths if os.path.lexists(p.rstrip("/"))}
    clashes = [p for p in paths if not p.endswith("/") and p in existed_before]
    check(not clashes, f"files of the package are on the machine before it is installed: {clashes}")
    try:
        print(run(as_root(APT + ["install", "./" + deb]), cwd=deb_dir), flush=True)
        check(package_state() == "installed", f"after apt-get install, dpkg says lumeko is {package_state()}")
        missing = [p for p in paths if not os.path.lexists(p.rstrip("/"))]
        check(not missing, f"installed, yet these files of the package are missing: {missing}")
        start_installed_game(folder)
    finally:
        if package_state() != "not-installed":
            print(run(as_root(APT + ["purge", "lumeko"])), flush=True)
    check(package_state() == "not-installed", f"after apt-get purge, dpkg says lumeko is {package_state()}")
    left = left_behind(paths, existed_before)
    check(not left, f"apt-get purge left these files and folders of the package: {left}")
    records = [name for name in os.listdir("/var/lib/dpkg/info") if name.split(".")[0].split(":")[0] == "lumeko"]
    check(not records, f"apt-get purge left dpkg's records of the package: {records}")
    print(f"purged: none of the {len(paths)} files and folders of {deb} is left that was not there before",
          flush=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--deb-dir", required=True, help="the folder with the one lumeko_*.deb (build/package)")
    args = parser.parse_args()
    # Ended from outside (CTest's timeout): end Xvfb and the game, purge the package.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("ended by SIGTERM"))
    return run_test("lumeko-install-", lambda folder: install_run_purge(os.path.abspath(args.deb_dir), folder),
                    ("game.log", "xvfb.log"))


if __name__ == "__main__":
    sys.exit(main())
