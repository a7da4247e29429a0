#!/usr/bin/env python3
"""End-to-end: the real program on the screens players have.

Colour depths: on X screens of 8, 16, 24 and 30 bits the game starts, shows
the coin total in its orange, takes a bet and ends with Esc (exit code 0).

Small screens: on 640 x 480, 800 x 600 and 1024 x 600 (with a window manager,
so that the caption counts) the window's frame lies wholly on the screen, the
game is drawn smaller, every bet arrow and GO answer a click at their shrunk
places, and the standard error says that the screen is smaller than the game,
and the size the game is drawn at in the end. On a screen of the game's own
size it says that the window's frame left too little room instead.

Scale 2: with "Xft.dpi: 192" in the X resources the window is 1678 x 1362,
clicks at the doubled places land on the right arrows, and the coin total's
text is sharper than the 1x window enlarged pixel by pixel, and the pictures
are drawn from their twins at twice the size: a figure's edges and the
heading's are at least 90 % as sharp as at 1x (the 99.5th percentile of the
step between neighbouring pixels, taken at 99.75 at twice the size); --scale
1 comes before the desktop's scale, and a misspelt option ends with exit
code 2.

    test_screens.py --binary build/lumeko [--artifacts folder]
"""
import argparse
import os
import re
import subprocess
import sys
import time

from checks import check, keep_in, run_test, wait_until
from desktop import GameWindow, Image, Xvfb, end_group, home_of_its_own, run
from layout import CLIENT_SIZE, GO_CENTRE, HEADING_RECT, RING_RECT, TOTAL_RECT, TOTAL_TEXT, bet_rect, plus_centre, \
    slot_button_rect
import looks

TOTAL_ORANGE = (0xFF, 0x80, 0x00)
SMALLER = "is smaller than the game"
FRAME_TOO_LARGE = "inside the window's frame, less than the game"


class Game(GameWindow):
    """The game started with command-line arguments, its window's size known."""

    def __init__(self, binary, server, folder, args=()):
        super().__init__(binary, server, folder)
        self.args = list(args)
        self.log_path = os.path.join(folder, "game.log")

    def __enter__(self):
        with open(self.log_path, "wb") as log:
            self.process = subprocess.Popen([self.binary, *self.args], env=self.game_env, stdout=log, stderr=log,
                                            stdin=subprocess.DEVNULL, start_new_session=True)
        self.wait_for_window("^Lumeko")
        # The first frame: the coin total's box is no longer black.
        wait_until("the first frame", lambda: self.mean(self.screenshot(), TOTAL_RECT)[0] > 100, 10)
        return self

    def log(self):
        with open(self.log_path, "rb") as f:
            return f.read().decode(errors="replace")

    def size(self):
        return self.geometry()[:2]

    def at(self, point):
        """A point of the game's client coordinates in the window as it is drawn."""
        width, height = self.size()
        return (point[0] * width + width // 2) // CLIENT_SIZE[0], (point[1] * height + height // 2) // CLIENT_SIZE[1]

    def rect(self, r):
        width, height = self.size()
        x, y = r[0] * width // CLIENT_SIZE[0], r[1] * height // CLIENT_SIZE[1]
        return (x, y, r[2] * width // CLIENT_SIZE[0], r[3] * height // CLIENT_SIZE[1])

    def mean(self, image, rect):
        """The mean colour of a rectangle given in the game's coordinates."""
        pixels = [rgb for _, _, rgb in image.pixels(self.rect(rect))]
        return tuple(sum(p[c] for p in pixels) / len(pixels) for c in range(3))

    def play_and_end(self, slots=(1,), go=False):
        """Bets on the slots (each bet label must change), optionally presses GO
        (the light must start to run around the ring), then Esc: exit code 0 within 5 s."""
        before = self.screenshot()
        for n in slots:
            self.click(*self.at(plus_centre(n)))
            wait_until(f"bet label {n} to change after its arrow was clicked",
                       lambda: self.screenshot().crop(self.rect(bet_rect(n))) != before.crop(self.rect(bet_rect(n))), 3)
        after = self.screenshot()
        for n in set(range(1, 10)) - set(slots):
            check(after.crop(self.rect(bet_rect(n))) == before.crop(self.rect(bet_rect(n))),
                  f"bet label {n} changed, though only the arrows of {sorted(slots)} were clicked")
        if go:
            ring = self.screenshot().crop(self.rect(RING_RECT))
            self.click(*self.at(GO_CENTRE))
            wait_until("the light to run after GO", lambda: self.screenshot().crop(self.rect(RING_RECT)) != ring, 3)
        self.press_key("Escape")
        code = self.wait_for_exit(5)
        check(code == 0, f"the game ended with exit code {code} after Esc; see {self.log_path}")


def near(colour, wanted, tolerance):
    return all(abs(c - w) <= tolerance for c, w in zip(colour, wanted))


def depths(binary, folder):
    for depth in (8, 16, 24, 30):
        where = os.path.join(folder, f"depth{depth}")
        os.makedirs(where)
        with Xvfb(where, f"1024x768x{depth}") as server, Game(binary, server, where) as game:
            image = game.screenshot()
            # 8 bits dither the orange over a colour cube; its mean stays orange.
            colour = game.mean(image, (TOTAL_RECT[0] + 4, TOTAL_RECT[1] + 4, 20, 20))
            check(near(colour, TOTAL_ORANGE, 24 if depth == 8 else 8),
                  f"at depth {depth} the coin total's box is {colour}, not the game's orange")
            check(game.size() == CLIENT_SIZE, f"at depth {depth} the window is {game.size()}")
            game.play_and_end()
        print(f"depth {depth}: the game starts, shows its orange ({', '.join(f'{c:.0f}' for c in colour)}), "
              f"takes a bet and ends with Esc")


def frame_extents(game):
    """Left, right, top, bottom of the window manager's frame."""
    out = game.tool("xprop", "-id", str(game.window), "_NET_FRAME_EXTENTS").decode()
    values = re.findall(r"\d+", out.split("=", 1)[1]) if "=" in out else []
    return tuple(int(v) for v in values) if len(values) == 4 else None


def small_screens(binary, folder):
    for width, height in ((640, 480), (800, 600), (1024, 600), CLIENT_SIZE):
        where = os.path.join(folder, f"screen{width}x{height}")
        os.makedirs(where)
        with Xvfb(where, f"{width}x{height}x24") as server:
            wm_log = open(os.path.join(where, "wm.log"), "wb")
            manager = subprocess.Popen(["openbox"],
                                       env=dict(os.environ, **home_of_its_own(where), DISPLAY=server.display),
                                       stdout=wm_log, stderr=wm_log, start_new_session=True)
            try:
                env = dict(os.environ, DISPLAY=server.display)
                managed = lambda: b"window id" in run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env, check=False)
                wait_until("openbox to manage the screen", managed, 10)
                with Game(binary, server, where) as game:
                    extents = wait_until("the window manager's frame", lambda: frame_extents(game), 5)
                    left, right, top, bottom = extents

                    def frame():
                        w, h, x, y = game.geometry()
                        return (x - left, y - top, x + w + right, y + h + bottom)

                    def on_screen():
                        x0, y0, x1, y1 = frame()
                        return x0 >= 0 and y0 >= 0 and x1 <= width and y1 <= height

                    wait_until(f"the whole frame on the {width} x {height} screen", on_screen, 5)
                    w, h = game.size()
                    check(w < CLIENT_SIZE[0] and h < CLIENT_SIZE[1], f"the window is {w} x {h}, not drawn smaller")
                    said = game.log()
                    why = SMALLER if (width, height) != CLIENT_SIZE else FRAME_TOO_LARGE
                    check(said.count(why) == 1 and said.count("drawn smaller") == 1,
                          f"the standard error does not say once that {why}: {said!r}")
                    check(f"drawn smaller to fit ({w} x {h})" in said,
                          f"the window is {w} x {h} in the end, but the standard error says {said!r}")
                    placed = frame()
                    game.play_and_end(slots=range(1, 10), go=True)
                    print(f"{width} x {height}: frame {placed} on the screen, the game drawn at {w} x {h}, "
                          f"nine arrows and GO answered")
            finally:
                end_group(manager)


def edge_blur(image, rect):
    """The share of the text's pixels that are partly covered: white digits
    on orange, told apart by the blue channel (0 on orange, 255 on white)."""
    ink = partial = 0
    for _, _, (_, _, b) in image.pixels(rect):
        t = b / 255
        if t > 0.15:
            ink += 1
            if t < 0.85:
                partial += 1
    return partial / max(ink, 1)


# Where sharpness is measured at both scales: the panda's slot button and
# the heading, in the game's coordinates.
SHARP_PLACES = {"the panda (slot 2)": slot_button_rect(2), "the heading": HEADING_RECT}
SHARPNESS_KEPT = 0.9


def sharpness(image, rect, scale):
    x, y, w, h = (v * scale for v in rect)
    return looks.edge_sharpness(image.crop((x, y, w, h)), w, h, scale)


def scale_two(binary, folder):
    where = os.path.join(folder, "scale2")
    os.makedirs(where)
    with Xvfb(where, "1920x1440x24") as server:
        with Game(binary, server, where) as game:
            check(game.size() == CLIENT_SIZE, f"without Xft.dpi the window is {game.size()}")
            whole_one = game.screenshot()
            one = whole_one.crop(TOTAL_RECT)
            game.press_key("Escape")
            game.wait_for_exit(5)
        done = subprocess.run(["xrdb", "-merge"], input=b"Xft.dpi: 192\n", env=dict(os.environ, DISPLAY=server.display),
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=10)
        check(done.returncode == 0, f"xrdb failed: {done.stderr.decode(errors='replace')}")
        with Game(binary, server, where) as game:
            check(game.size() == (1678, 1362), f"at Xft.dpi 192 the window is {game.size()}, not 1678 x 1362")
            image = game.screenshot()
            x, y, w, h = TOTAL_RECT
            nearest = bytearray()
            for row in range(h * 2):
                source = one[(row // 2) * w * 3:(row // 2 + 1) * w * 3]
                for col in range(w * 2):
                    nearest += source[(col // 2) * 3:(col // 2) * 3 + 3]
            enlarged = Image(w * 2, h * 2, bytes(nearest))
            x2, y2, w2, h2 = game.rect(TOTAL_RECT)
            Image(w2, h2, image.crop((x2, y2, w2, h2))).write_png(os.path.join(where, "total-scale2.png"))
            enlarged.write_png(os.path.join(where, "total-enlarged.png"))
            inside = (TOTAL_TEXT[0] - x, TOTAL_TEXT[1] - y, TOTAL_TEXT[2], TOTAL_TEXT[3])
            sharp = edge_blur(image, game.rect(TOTAL_TEXT))
            blurred = edge_blur(enlarged, tuple(2 * v for v in inside))
            check(sharp < 0.85 * blurred,
                  f"the coin total at scale 2 is not sharper than 1x enlarged: {sharp:.3f} of its text's pixels "
                  f"are partly covered, {blurred:.3f} enlarged")
            kept = {}
            for what, rect in SHARP_PLACES.items():
                at_one, at_two = sharpness(whole_one, rect, 1), sharpness(image, rect, 2)
                kept[what] = at_two / max(at_one, 1e-9)
                print(f"edge sharpness of {what}: {at_one:.0f} at 1x, {at_two:.0f} at 2x ({kept[what]:.0%})")
                check(kept[what] >= SHARPNESS_KEPT,
                      f"at scale 2 {what} keeps only {kept[what]:.0%} of its edge sharpness at 1x "
                      f"({at_two:.0f} against {at_one:.0f})")
            image.write_png(os.path.join(where, "window-scale2.png"))
            game.play_and_end(slots=(3, 7))
        # The player's own scale comes before the desktop's.
        with Game(binary, server, where, ["--scale", "1"]) as game:
            check(game.size() == CLIENT_SIZE, f"with --scale 1 at Xft.dpi 192 the window is {game.size()}")
            game.press_key("Escape")
            check(game.wait_for_exit(5) == 0, "the game at --scale 1 did not end with exit code 0")
    print(f"scale 2: 1678 x 1362, clicks on the right arrows; text edge pixels {sharp:.3f} of the text, "
          f"{blurred:.3f} when 1x is enlarged")


def misspelt_options(binary):
    """A command line it does not understand: the usage on the standard
    error and exit code 2, before any window."""
    for args in (["--scale", "5"], ["--scale=two"], ["--scale"], ["--fullscreen"]):
        done = subprocess.run([binary, *args], stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=10,
                              env=dict(os.environ, DISPLAY=":nowhere"))
        check(done.returncode == 2 and b"usage: lumeko [--scale N]" in done.stderr,
              f"lumeko {' '.join(args)} ended with {done.returncode}: {done.stderr.decode(errors='replace')}")
    for args, says in ((["--help"], b"usage: lumeko [--scale N]"), (["--version"], b"lumeko 1.0\n")):
        done = subprocess.run([binary, *args], stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=10,
                              env=dict(os.environ, DISPLAY=":nowhere"))
        check(done.returncode == 0 and done.stdout.startswith(says) and not done.stderr,
              f"lumeko {args[0]} ended with {done.returncode}, printing {done.stdout!r} {done.stderr!r}")
    print("misspelt options: the usage and exit code 2; --help and --version print and end with 0")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--binary", required=True)
    parser.add_argument("--artifacts", default=None)
    args = parser.parse_args()

    def every_screen(folder):
        started = time.monotonic()
        misspelt_options(args.binary)
        depths(args.binary, folder)
        small_screens(args.binary, folder)
        scale_two(args.binary, folder)
        print(f"every screen passed in {time.monotonic() - started:.1f} s")

    return run_test("lumeko-screens-", every_screen, keep=keep_in(args.artifacts))


if __name__ == "__main__":
    sys.exit(main())
