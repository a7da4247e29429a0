"""A real desktop for the end-to-end tests: an Xvfb server, the game's
window on it, clicks and keys through xdotool, window properties through
xprop and xwininfo, screenshots through ImageMagick's `import`.

Every process started here runs in its own process group and is ended with
its whole group, also when a test fails half-way (use the classes as context
managers). Only the standard library and the command-line tools are used.
"""
import os
import re
import struct
import zlib
import select
import shutil
import signal
import subprocess
import time


class TestFailure(AssertionError):
    """A check of the end-to-end test did not hold."""


class DisplayLost(TestFailure):
    """The X server could not be reached: a fault of the test's machine, not of the game."""


def run(args, env, timeout=10, check=True):
    """Runs a short-lived tool and returns its standard output as bytes."""
    done = subprocess.run(args, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=timeout)
    if check and done.returncode != 0:
        raise TestFailure(f"{' '.join(args)} failed ({done.returncode}): {done.stderr.decode(errors='replace')}")
    return done.stdout


def end_group(process, grace=2.0):
    """Ends a process started with start_new_session and everything it started."""
    if process is None or process.poll() is not None:
        return
    for sig, wait in ((signal.SIGTERM, grace), (signal.SIGKILL, grace)):
        try:
            os.killpg(process.pid, sig)
        except ProcessLookupError:
            return
        try:
            process.wait(timeout=wait)
            return
        except subprocess.TimeoutExpired:
            continue


def home_of_its_own(folder):
    """The environment that gives a program started by a test a home, its
    configuration, caches and runtime folder inside the test's folder: what a
    game, a window manager or a sound library writes there goes with the
    test, and the user's home stays as it was."""
    home = os.path.join(folder, "home")
    runtime = os.path.join(home, "runtime")
    os.makedirs(runtime, mode=0o700, exist_ok=True)
    return dict(HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"), XDG_CACHE_HOME=os.path.join(home, ".cache"),
                XDG_DATA_HOME=os.path.join(home, ".local", "share"),
                XDG_STATE_HOME=os.path.join(home, ".local", "state"), XDG_RUNTIME_DIR=runtime)


def end_group_id(group, grace=2.0):
    """Ends a process group the test did not start itself (a browser's), waiting until it is gone."""
    for sig in (signal.SIGTERM, signal.SIGKILL):
        deadline = time.monotonic() + grace
        try:
            os.killpg(group, sig)
        except ProcessLookupError:
            return
        while time.monotonic() < deadline:
            try:
                os.killpg(group, 0)
            except ProcessLookupError:
                return
            time.sleep(0.05)


class Xvfb:
    """An X server of its own on a free display number (chosen by -displayfd).

    -noreset: an X server resets itself when its last client leaves, and a
    client that connects meanwhile is turned away; without it the game could
    find no display just after a tool had looked at it."""

    def __init__(self, folder, size="1280x1024x24"):
        self.folder = folder
        self.size = size
        self.process = None
        self.display = None

    def __enter__(self):
        reader, writer = os.pipe()
        try:
            with open(os.path.join(self.folder, "xvfb.log"), "wb") as log:
                self.process = subprocess.Popen(self.command(writer), env=self.environment(), pass_fds=(writer,),
                                                stdout=log, stderr=log, start_new_session=True)
            os.close(writer)
            writer = None
            number = b""
            deadline = time.monotonic() + 15
            while not number.endswith(b"\n"):
                left = deadline - time.monotonic()
                if left <= 0 or not select.select([reader], [], [], left)[0]:
                    raise TestFailure("Xvfb did not say which display it took within 15 s")
                chunk = os.read(reader, 16)
                if not chunk:
                    raise TestFailure("Xvfb ended before it was ready; see xvfb.log")
                number += chunk
            self.display = ":" + number.decode().strip()
            if not self.reachable(timeout=10):
                raise DisplayLost(f"Xvfb said it took display {self.display}, but no client can open it")
            return self
        except BaseException:
            self.__exit__(None, None, None)
            raise
        finally:
            os.close(reader)
            if writer is not None:
                os.close(writer)

    def command(self, writer):
        """The server's command line; it writes its display number to writer."""
        return ["Xvfb", "-displayfd", str(writer), "-screen", "0", self.size, "-nolisten", "tcp", "-noreset"]

    def environment(self):
        return None

    def __exit__(self, *exc):
        end_group(self.process)
        return False

    def reachable(self, timeout=0.0):
        """Whether a client can open the display (tried until timeout seconds)."""
        env = dict(os.environ, DISPLAY=self.display)
        deadline = time.monotonic() + timeout
        while True:
            done = subprocess.run(["xdotool", "getdisplaygeometry"], env=env, stdout=subprocess.DEVNULL,
                                  stderr=subprocess.DEVNULL, timeout=10)
            if done.returncode == 0:
                return True
            if time.monotonic() > deadline:
                return False
            time.sleep(0.1)


class Image:
    """A screenshot: width, height and packed RGB bytes."""

    def __init__(self, width, height, rgb):
        self.width, self.height, self.rgb = width, height, rgb

    @staticmethod
    def from_ppm(data):
        # P6, width, height, maxval (255), one whitespace byte, then the pixels.
        fields = re.match(rb"P6\s+(?:#[^\n]*\n\s*)*(\d+)\s+(\d+)\s+(\d+)\s", data)
        if not fields or int(fields.group(3)) != 255:
            raise TestFailure("the screenshot is not an 8-bit PPM")
        width, height = int(fields.group(1)), int(fields.group(2))
        pixels = data[fields.end():fields.end() + width * height * 3]
        if len(pixels) != width * height * 3:
            raise TestFailure("the screenshot is cut short")
        return Image(width, height, pixels)

    def write_png(self, path):
        """Writes the image as an 8-bit RGB PNG."""
        def chunk(kind, body):
            return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
        stride = self.width * 3
        rows = b"".join(b"\0" + self.rgb[y * stride:(y + 1) * stride] for y in range(self.height))
        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)
        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9))
                    + chunk(b"IEND", b""))

    def pixel(self, x, y):
        at = (y * self.width + x) * 3
        return tuple(self.rgb[at:at + 3])

    def crop(self, rect):
        """The bytes of a rectangle (x, y, w, h), row by row."""
        x, y, w, h = rect
        return b"".join(self.rgb[((y + r) * self.width + x) * 3:((y + r) * self.width + x + w) * 3] for r in range(h))

    def pixels(self, rect):
        x, y, w, h = rect
        for r in range(y, y + h):
            for c in range(x, x + w):
                yield c, r, self.pixel(c, r)

    def frame_pixels(self, rect):
        """The pixels of the one-pixel outer frame of a rectangle."""
        x, y, w, h = rect
        for c in range(x, x + w):
            yield self.pixel(c, y)
            yield self.pixel(c, y + h - 1)
        for r in range(y + 1, y + h - 1):
            yield self.pixel(x, r)
            yield self.pixel(x + w - 1, r)


class Launcher:
    """How the game program is started: as it is (a Linux program), or
    through Wine (the Windows program, lumeko.exe). Under Wine the program
    reaches the test's files through Wine's drive Z:, which is the root
    folder, and its SDL knows Windows' own video driver only. Wine's prefix
    and its debug channels come from the environment (WINEPREFIX, WINEDEBUG)."""

    def __init__(self, name="none"):
        self.name = name
        self.wine = None
        if name == "wine":
            self.wine = shutil.which("wine64") or next(
                (p for p in ("/usr/lib/wine/wine64", shutil.which("wine")) if p and os.access(p, os.X_OK)), None)
            if not self.wine:
                raise TestFailure("wine64 is missing: scripts/install-deps.sh --tests installs it")

    def command(self, binary):
        return [self.wine, binary] if self.wine else [binary]

    def path(self, path):
        """A path of the test's machine as the program names it."""
        return "Z:" + path.replace("/", "\\") if self.wine else path

    def video_driver(self):
        return "windows" if self.wine else "x11"


class GameWindow:
    """The game running on an X display, with its audio written to a file
    (or to a named pipe that the test reads, audio_path, or to a sound server,
    audio_env)."""

    TITLE = "Lumeko大转盘1.0"

    def __init__(self, binary, server, folder, audio_path=None, audio_env=None, launcher=None):
        self.server = server
        self.binary = binary
        self.folder = folder
        self.launcher = launcher or Launcher()
        self.audio_path = audio_path or os.path.join(folder, "audio.raw")
        # The game runs in the test's own locale; the tools read UTF-8 texts.
        # audio_env, when given, says where the sound goes instead of the file.
        sound = audio_env or dict(SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=self.launcher.path(self.audio_path))
        # Wine keeps its own home inside its prefix.
        home = {} if self.launcher.wine else home_of_its_own(folder)
        # The sound is taken apart into copies of the game's two sounds: a
        # payout's coins and steps are played as they are
        # (LUMEKO_TEST_PLAIN_PAYOUT), without the tones they have there.
        self.game_env = {**os.environ, **home, "DISPLAY": server.display,
                         "SDL_VIDEODRIVER": self.launcher.video_driver(),
                         "LUMEKO_TEST_PLAIN_PAYOUT": "1", **sound}
        self.game_env.pop("WAYLAND_DISPLAY", None)
        self.env = dict(os.environ, DISPLAY=server.display, LC_ALL="C.UTF-8")
        self.process = None
        self.window = None

    def __enter__(self):
        with open(os.path.join(self.folder, "game.log"), "wb") as log:
            self.process = subprocess.Popen(self.launcher.command(self.binary), env=self.game_env, stdout=log,
                                            stderr=log, stdin=subprocess.DEVNULL, start_new_session=True)
        return self

    def __exit__(self, *exc):
        end_group(self.process)
        return False

    # ---- Tools ----------------------------------------------------------

    def tool(self, *args, timeout=10, check=True):
        return run(list(args), self.env, timeout=timeout, check=check)

    def search(self, pattern):
        """Ids of the mapped windows whose WM_NAME matches the pattern (xdotool search --name)."""
        out = self.tool("xdotool", "search", "--onlyvisible", "--name", pattern, check=False)
        return [int(line) for line in out.split()]

    def wait_for_window(self, pattern, timeout=15):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                if not self.server.reachable():
                    raise DisplayLost(f"the game ended at start ({self.process.returncode}) and the display "
                                      f"{self.server.display} cannot be opened any more")
                raise TestFailure(f"the game ended at start with exit code {self.process.returncode}; see game.log")
            found = self.search(pattern)
            if found:
                self.window = found[0]
                return found
            time.sleep(0.1)
        raise TestFailure(f"no window named like {pattern!r} within {timeout} s")

    def property_bytes(self, atom):
        """The raw bytes of an 8-bit text property of the window, or None."""
        out = self.tool("xprop", "-id", str(self.window), "-notype", "-f", atom, "8x", " $0+", atom).decode()
        if "not found" in out or "no such atom" in out:
            return None
        return bytes(int(value, 16) for value in re.findall(r"0x([0-9a-fA-F]+)", out))

    def property_text(self, atom):
        return self.tool("xprop", "-id", str(self.window), atom).decode(errors="replace")

    def geometry(self):
        """Width, height and absolute left, top of the window's client area."""
        info = self.tool("xwininfo", "-id", str(self.window)).decode()
        value = lambda name: int(re.search(name + r":\s+(-?\d+)", info).group(1))
        return value("Width"), value("Height"), value("Absolute upper-left X"), value("Absolute upper-left Y")

    def screenshot(self):
        """The window's contents now (import -window)."""
        return Image.from_ppm(self.tool("import", "-window", str(self.window), "-depth", "8", "ppm:-"))

    def move(self, x, y):
        """Moves the pointer to a point of the window's client area."""
        self.tool("xdotool", "mousemove", "--window", str(self.window), str(x), str(y))

    def click(self, x, y):
        self.tool("xdotool", "mousemove", "--window", str(self.window), str(x), str(y),
                  "sleep", "0.03", "click", "1")

    def press_key(self, key):
        self.tool("xdotool", "windowfocus", str(self.window))
        self.tool("xdotool", "key", key)

    def audio_frames(self):
        """Frames (4 bytes each) written to the audio file so far."""
        try:
            return os.path.getsize(self.audio_path) // 4
        except FileNotFoundError:
            return 0

    def wait_for_exit(self, timeout):
        try:
            return self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise TestFailure(f"the game did not end within {timeout} s")
