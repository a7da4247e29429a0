#!/usr/bin/env python3
"""The real game on a desktop of its own (Xvfb) whose fonts cannot be read
once it runs:

- the Chinese face deleted while the game plays (fontconfig still names it):
  GO with nothing to repeat brings up the message box, and its caption, its
  text and its OK show, drawn in the face built into the game; the standard
  error says so once;
- a limit of 8 file descriptors, so that the game cannot open a font file
  at all: the labels (the coin total) and the box show all the same, and for
  each face that falls back the standard error says so once.

Return closes the box and Esc ends the game with 0 both times.

    desktop_font_gone.py --binary build/lumeko

The fonts are the machine's own, seen through a folder of links of the
test's own (fontconfig follows them), so deleting a link takes the face away
from the game and from nobody else.
"""
import argparse
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "e2e"))

from boxes import box_shown  # noqa: E402
from checks import check, run_test, wait_until  # noqa: E402
from desktop import GameWindow, Launcher, Xvfb  # noqa: E402
from layout import AWAY, BOX_OK, GO_CENTRE, TOTAL_RECT  # noqa: E402

WHITE = (0xFF, 0xFF, 0xFF)    # the labels' text, the box's caption and OK
BROWN = (0x5A, 0x28, 0x00)    # the box's text
# Where the box's three texts stand on the game's window.
CAPTION_TEXT = (240, 258, 200, 26)
MESSAGE_ROW = (100, 318, 640, 36)
OK_TEXT = (BOX_OK[0] - 30, BOX_OK[1] - 10, 60, 20)
FALLBACK = "cannot draw with the font"

CONFIG = """<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>{fonts}</dir>
  <cachedir>{cache}</cachedir>
</fontconfig>
"""


def machine_font(pattern):
    found = subprocess.run(["fc-match", "-f", "%{file}", pattern], stdout=subprocess.PIPE, check=True)
    path = found.stdout.decode()
    check(os.path.isfile(path), f"fc-match {pattern!r} names no font file ({path!r})")
    return path


def fonts_of_its_own(folder):
    """A fontconfig file whose only fonts are links to the machine's heavy and
    Chinese faces; returns it and the Chinese face's link."""
    fonts = os.path.join(folder, "fonts")
    os.mkdir(fonts)
    links = {}
    for name, pattern in (("heavy", "Roboto:black"), ("chinese", "sans-serif:lang=zh-cn")):
        target = machine_font(pattern)
        links[name] = os.path.join(fonts, name + os.path.splitext(target)[1])
        os.symlink(target, links[name])
    config = os.path.join(folder, "fonts.conf")
    with open(config, "w") as f:
        f.write(CONFIG.format(fonts=fonts, cache=os.path.join(folder, "fontconfig-cache")))
    return config, links["chinese"]


class Limited(Launcher):
    """The game with at most 8 file descriptors open."""

    def command(self, binary):
        return ["prlimit", "--nofile=8", binary]


def text_pixels(image, rect, colour):
    return sum(1 for _, _, rgb in image.pixels(rect) if rgb == colour)


def box_texts_show(game):
    """The box is up with its caption, its text and its OK drawn."""
    image = game.screenshot()
    return box_shown(image) and all(text_pixels(image, rect, colour) >= 30 for rect, colour in (
        (CAPTION_TEXT, WHITE), (MESSAGE_ROW, BROWN), (OK_TEXT, WHITE)))


def play(binary, server, folder, launcher=None, before_box=lambda: None):
    """Starts the game, brings up a box and ends; returns what the game said."""
    with GameWindow(binary, server, folder, audio_env=dict(SDL_AUDIODRIVER="dummy"), launcher=launcher) as game:
        game.wait_for_window("^Lumeko")
        wait_until("the coin total's text", lambda: text_pixels(game.screenshot(), TOTAL_RECT, WHITE) > 0, 10)
        before_box()
        game.move(*AWAY)
        game.click(*GO_CENTRE)
        wait_until("the box with its caption, text and OK", lambda: box_texts_show(game), 5)
        game.press_key("Return")
        wait_until("the box to go", lambda: not box_shown(game.screenshot()), 5)
        game.press_key("Escape")
        check(game.wait_for_exit(10) == 0, f"the game ended with exit code {game.process.returncode}")
    with open(os.path.join(folder, "game.log"), "rb") as log:
        return log.read().decode(errors="replace")


def fonts_gone(binary, folder):
    config, chinese = fonts_of_its_own(folder)
    os.environ["FONTCONFIG_FILE"] = config
    with Xvfb(folder) as server:
        said = play(binary, server, folder, before_box=lambda: os.unlink(chinese))
        check(said.count(FALLBACK) == 1 and "box is drawn in the built-in WenQuanYi Zen Hei" in said,
              f"the Chinese face deleted: expected one line that the built-in face draws the box, got {said!r}")

        said = play(binary, server, folder, launcher=Limited())
        lines = [line for line in said.splitlines() if FALLBACK in line]
        check("box is drawn in the built-in WenQuanYi Zen Hei" in said and len(lines) == len(set(lines)) and
              all(said.count(face) == 1 for face in ("labels are drawn", "box is drawn") if face in said),
              f"8 file descriptors: expected one line for each face that falls back, got {said!r}")
    print("a font that cannot be read: the box's caption, text and OK drawn in the built-in face, "
          "one line each (the Chinese face deleted while the game ran; 8 file descriptors); Esc ended it with 0")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--binary", required=True)
    args = parser.parse_args()
    return run_test("lumeko-font-gone-", lambda folder: fonts_gone(os.path.abspath(args.binary), folder))


if __name__ == "__main__":
    sys.exit(main())
