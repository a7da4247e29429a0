"""Figures drawn by hand for Lumeko大转盘: the dragon of slot 1 and the panda badge
of the window icon.

Both are drawn with flat shapes in a unit square (x to the right, y down) on
a large canvas, so that every size the game needs is a reduction, never an
enlargement. A drawing comes back as a float array H x W x 4 in premultiplied
form (r, g, b scaled by alpha, all 0..1), like the emoji figures.

The 16 x 16 icon is not a reduction: at that size every pixel counts, so it is
drawn pixel by pixel (ICON_16).
"""

import math

import numpy as np
from PIL import Image, ImageDraw

# Drawings are made at twice their working size and halved, which smooths
# every edge the way a pen's ink does.
_OVERSAMPLE = 2


class Sketch:
    """A square RGBA canvas addressed in unit coordinates."""

    def __init__(self, size):
        self.size = size
        self.big = size * _OVERSAMPLE
        self.image = Image.new("RGBA", (self.big, self.big), (0, 0, 0, 0))
        self.draw = ImageDraw.Draw(self.image)

    def p(self, x, y):
        return (x * self.big, y * self.big)

    def w(self, width):
        return max(1, round(width * self.big))

    def ellipse(self, cx, cy, rx, ry, fill, tilt=0.0):
        """An ellipse, turned by tilt degrees (clockwise on screen)."""
        turn = math.radians(tilt)
        points = []
        for i in range(96):
            a = 2 * math.pi * i / 96
            ex, ey = rx * math.cos(a), ry * math.sin(a)
            points.append(self.p(cx + ex * math.cos(turn) - ey * math.sin(turn),
                                 cy + ex * math.sin(turn) + ey * math.cos(turn)))
        self.draw.polygon(points, fill=fill)

    def polygon(self, points, fill):
        self.draw.polygon([self.p(x, y) for x, y in points], fill=fill)

    def curve(self, points, width, fill, steps=24):
        """A stroke along a quadratic or cubic Bezier curve, round at its ends."""
        line = [self.p(*bezier(points, i / steps)) for i in range(steps + 1)]
        self.draw.line(line, fill=fill, width=self.w(width), joint="curve")
        r = self.w(width) / 2
        for x, y in (line[0], line[-1]):
            self.draw.ellipse((x - r, y - r, x + r, y + r), fill=fill)

    def shape(self, points, fill, steps=12):
        """A closed shape whose outline runs through Bezier segments.

        points: a list of segments, each a list of control points; the last
        point of a segment is the first of the next.
        """
        outline = []
        for segment in points:
            outline += [self.p(*bezier(segment, i / steps)) for i in range(steps)]
        self.draw.polygon(outline, fill=fill)

    def premultiplied(self):
        """The drawing at its working size, premultiplied, as floats 0..1."""
        rgba = np.asarray(self.image, dtype=np.float64) / 255.0
        rgba[:, :, :3] *= rgba[:, :, 3:4]
        bands = []
        for i in range(4):
            band = Image.fromarray(rgba[:, :, i].astype(np.float32), mode="F")
            bands.append(np.asarray(band.resize((self.size, self.size), Image.BOX), dtype=np.float64))
        return np.dstack(bands)


def bezier(points, t):
    """A point of the Bezier curve through control points (2 to 4 of them)."""
    pts = [np.asarray(p, dtype=np.float64) for p in points]
    while len(pts) > 1:
        pts = [a + (b - a) * t for a, b in zip(pts, pts[1:])]
    return tuple(pts[0])


def mirrored(points):
    return [(1.0 - x, y) for x, y in points]


# ---------------------------------------------------------------------------
# The dragon: an azure dragon's head seen from the front, with golden horns,
# a red mane, big eyes and long golden whiskers.

DRAGON_SKIN = (38, 138, 222, 255)
DRAGON_SKIN_LIGHT = (104, 186, 244, 255)
DRAGON_SKIN_DARK = (20, 84, 160, 255)
DRAGON_MANE = (236, 62, 40, 255)
DRAGON_MANE_DARK = (170, 28, 20, 255)
DRAGON_GOLD = (255, 200, 36, 255)
DRAGON_GOLD_DARK = (216, 138, 8, 255)
DRAGON_MUZZLE = (255, 232, 160, 255)
INK = (34, 26, 40, 255)
EYE_WHITE = (255, 255, 255, 255)


def dragon(size=1152):
    """The dragon's head, filling a size x size square."""
    s = Sketch(size)

    # The mane, behind the head: three flames on each side and a tuft on top.
    mane = [(0.30, 0.30), (0.08, 0.22), (0.17, 0.38), (0.00, 0.44), (0.15, 0.54),
            (0.03, 0.66), (0.20, 0.68), (0.14, 0.80), (0.34, 0.74)]
    for side in (mane, mirrored(mane)):
        s.polygon(side, DRAGON_MANE_DARK)
        inner = [(0.5 + (x - 0.5) * 0.86, 0.5 + (y - 0.5) * 0.90) for x, y in side]
        s.polygon(inner, DRAGON_MANE)
    s.polygon([(0.40, 0.24), (0.50, 0.07), (0.60, 0.24)], DRAGON_MANE_DARK)
    s.polygon([(0.43, 0.24), (0.50, 0.11), (0.57, 0.24)], DRAGON_MANE)

    # The horns, curving up and out, darker on their inner edge.
    horn = [(0.29, 0.31), (0.22, 0.18), (0.13, 0.02), (0.27, 0.10), (0.37, 0.18), (0.43, 0.27)]
    for side in (horn, mirrored(horn)):
        s.polygon(side, DRAGON_GOLD_DARK)
        s.polygon([side[0], side[1], side[2], (side[3][0] * 0.7 + side[1][0] * 0.3,
                                               side[3][1] * 0.7 + side[1][1] * 0.3),
                   (side[4][0] * 0.8 + side[0][0] * 0.2, side[4][1]), side[5]], DRAGON_GOLD)

    # The head and its lit brow.
    s.ellipse(0.5, 0.48, 0.345, 0.295, DRAGON_SKIN_DARK)
    s.ellipse(0.5, 0.475, 0.33, 0.28, DRAGON_SKIN)
    s.ellipse(0.5, 0.34, 0.20, 0.09, DRAGON_SKIN_LIGHT)

    # The muzzle, wide and pale, with nostrils and a grin with two fangs.
    s.ellipse(0.5, 0.705, 0.265, 0.175, DRAGON_GOLD_DARK)
    s.ellipse(0.5, 0.695, 0.25, 0.16, DRAGON_MUZZLE)
    for x in (0.415, 0.585):
        s.ellipse(x, 0.635, 0.040, 0.028, INK, tilt=-20 if x < 0.5 else 20)
    s.curve([(0.35, 0.745), (0.50, 0.845), (0.65, 0.745)], 0.022, INK)
    for x in (0.425, 0.575):
        s.polygon([(x - 0.028, 0.786), (x + 0.028, 0.786), (x, 0.835)], EYE_WHITE)

    # The beard under the chin.
    s.polygon([(0.40, 0.855), (0.50, 0.99), (0.60, 0.855)], DRAGON_MANE_DARK)
    s.polygon([(0.43, 0.86), (0.50, 0.95), (0.57, 0.86)], DRAGON_MANE)

    # Big round eyes looking at the player, under bold brows.
    for side in (-1, 1):
        cx = 0.5 + side * 0.135
        s.ellipse(cx, 0.445, 0.098, 0.112, INK)
        s.ellipse(cx, 0.445, 0.080, 0.094, EYE_WHITE)
        s.ellipse(cx - side * 0.012, 0.458, 0.050, 0.064, INK)
        s.ellipse(cx - side * 0.012 + 0.018, 0.432, 0.018, 0.018, EYE_WHITE)
        s.curve([(0.5 + side * 0.24, 0.30), (0.5 + side * 0.16, 0.27), (0.5 + side * 0.05, 0.33)],
                0.034, DRAGON_SKIN_DARK)

    # Long golden whiskers from the sides of the muzzle, out and down.
    for side in (-1, 1):
        x = lambda u: 0.5 + side * u
        whisker = [(x(0.24), 0.665), (x(0.36), 0.60), (x(0.47), 0.68), (x(0.45), 0.82)]
        s.curve(whisker, 0.030, DRAGON_GOLD_DARK)
        s.curve(whisker, 0.016, DRAGON_GOLD)
    return s.premultiplied()


# ---------------------------------------------------------------------------
# The window icon: a panda's face on an orange badge with a dark edge, so that
# it holds on dark and on light panels alike.

BADGE_EDGE = (122, 36, 0, 255)
BADGE_LIGHT = (255, 196, 64)
BADGE_DARK = (236, 96, 0)
PANDA_WHITE = (255, 255, 255, 255)
PANDA_BLACK = (30, 30, 36, 255)
PANDA_CHEEK = (255, 150, 160, 255)


def panda_badge(size=1024, small=False):
    """The icon at size x size, drawn large and reduced for every size but 16.

    small: the plainer face for the sizes up to 32, where the eyes' rings and
    the cheeks would blur into grey: bolder patches, a plain light in each eye,
    a thicker mouth.
    """
    s = Sketch(size)
    s.ellipse(0.5, 0.5, 0.495, 0.495, BADGE_EDGE)
    s.ellipse(0.5, 0.5, 0.455, 0.455, (255, 255, 255, 255))
    # The orange face of the badge, lit from the top.
    art = np.asarray(s.image, dtype=np.float64)
    ys = (np.arange(s.big)[:, None] + 0.5) / s.big * np.ones((1, s.big))
    t = np.clip((ys - 0.1) / 0.8, 0.0, 1.0)[..., None]
    gradient = np.asarray(BADGE_LIGHT) + (np.asarray(BADGE_DARK) - np.asarray(BADGE_LIGHT)) * t
    face = np.all(art[:, :, :3] == 255, axis=2)
    art[face, :3] = gradient[face]
    s.image = Image.fromarray(np.clip(np.rint(art), 0, 255).astype(np.uint8), "RGBA")
    s.draw = ImageDraw.Draw(s.image)

    for side in (-1, 1):
        s.ellipse(0.5 + side * 0.255, 0.255, 0.135, 0.135, PANDA_BLACK)
    s.ellipse(0.5, 0.555, 0.355, 0.305, PANDA_BLACK)
    s.ellipse(0.5, 0.555, 0.335, 0.285, PANDA_WHITE)
    for side in (-1, 1):
        if small:
            s.ellipse(0.5 + side * 0.14, 0.53, 0.095, 0.125, PANDA_BLACK, tilt=side * 32)
            s.ellipse(0.5 + side * 0.125, 0.51, 0.042, 0.042, PANDA_WHITE)
        else:
            s.ellipse(0.5 + side * 0.135, 0.53, 0.085, 0.12, PANDA_BLACK, tilt=side * 32)
            s.ellipse(0.5 + side * 0.125, 0.515, 0.040, 0.040, PANDA_WHITE)
            s.ellipse(0.5 + side * 0.125, 0.52, 0.022, 0.022, PANDA_BLACK)
            s.ellipse(0.5 + side * 0.23, 0.67, 0.05, 0.03, PANDA_CHEEK)
    s.ellipse(0.5, 0.645, 0.07 if small else 0.062, 0.048 if small else 0.042, PANDA_BLACK)
    mouth = 0.03 if small else 0.018
    s.curve([(0.44, 0.715), (0.47, 0.74), (0.5, 0.695)], mouth, PANDA_BLACK)
    s.curve([(0.5, 0.695), (0.53, 0.74), (0.56, 0.715)], mouth, PANDA_BLACK)
    return s.premultiplied()


# The 16 x 16 icon, pixel by pixel: the same badge and face.
ICON_16_COLOURS = {
    ".": None,                   # transparent
    "e": BADGE_EDGE[:3],
    "o": (250, 150, 30),
    "y": (255, 190, 60),
    "k": PANDA_BLACK[:3],
    "w": PANDA_WHITE[:3],
    "p": PANDA_CHEEK[:3],
}
ICON_16 = [
    ".....eeeeee.....",
    "...eeyyyyyyee...",
    "..ekkyyyyyykke..",
    ".ekkkkyyyykkkke.",
    ".ekkkwwwwwwkkke.",
    "eoowwwwwwwwwwooe",
    "eowwkkwwwwkkwwoe",
    "eowkwkwwwwkwkwoe",
    "eowkkkwwwwkkkwoe",
    "eowkkwwwwwwkkwoe",
    "eowwwwkkkkwwwwoe",
    "eopwwwwkkwwwwpoe",
    ".eowwwkwwkwwwoe.",
    ".eoowwwwwwwwooe.",
    "..eeooooooooee..",
    ".....eeeeee.....",
]


def icon_16():
    """The hand-drawn 16 x 16 icon as straight RGB and alpha (uint8)."""
    rgb = np.zeros((16, 16, 3), dtype=np.uint8)
    alpha = np.zeros((16, 16), dtype=np.uint8)
    for y, row in enumerate(ICON_16):
        assert len(row) == 16, f"row {y} of the 16 x 16 icon is {len(row)} pixels wide"
        for x, key in enumerate(row):
            colour = ICON_16_COLOURS[key]
            if colour is not None:
                rgb[y, x] = colour
                alpha[y, x] = 255
    return rgb, alpha
