"""What the end-to-end test judges by eye: the light of a lit tile, the
flash of the blink, the sharpness of the pictures and the sizes of the
window icon.

A lit tile is a hidden ring tile: in its place the ring background shows the
same figure on a square that shines red to orange. The colour test looks at
the square's outer band, from 2 to 6 pixels inside its edge (scaled with the
tile's size), where the figures hardly reach: its median colour is red to
orange (HSV hue 0 to 35 degrees) and saturated (at least 0.6) on a lit tile,
and white on a tile that is shown. The measures and thresholds are those of
tools/colour.py, which the asset maker judges the pictures with.

Colours are (r, g, b) tuples of 0..255; a crop is packed RGB bytes, row by row.
"""
import functools
import os
import re
import sys

# The colour measures and the light's thresholds are the asset maker's own, so
# that the pictures are judged here by the rule they were made to.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, os.pardir))
from tools.colour import (LIT_BAND, LIT_HUE, LIT_SATURATION, contrast, delta_e,  # noqa: E402,F401
                          hue_saturation)


def median_colour(pixels):
    """The per-channel median of a list of colours."""
    pixels = list(pixels)
    return tuple(sorted(p[c] for p in pixels)[len(pixels) // 2] for c in range(3))


def mean_colour(crop):
    n = max(1, len(crop) // 3)
    return tuple(sum(crop[c::3]) / n for c in range(3))


@functools.lru_cache(maxsize=None)
def band_places(size):
    """The (x, y) of a square's outer band, from 2 to 6 pixels inside its
    edge on an 80-pixel square, scaled with its size."""
    k = size / 80.0
    inner, outer = LIT_BAND[0] * k, LIT_BAND[1] * k
    return [(x, y) for y in range(size) for x in range(size)
            if inner <= min(x, y, size - 1 - x, size - 1 - y) < outer]


def band(crop, size, mask=None):
    """The colours of a square crop's outer band; with mask (a set of pixel
    indices), only those."""
    out = []
    for x, y in band_places(size):
        if mask is None or y * size + x in mask:
            i = (y * size + x) * 3
            out.append(tuple(crop[i:i + 3]))
    return out


def looks_like_light(colours):
    hue, saturation = hue_saturation(median_colour(colours))
    return hue <= LIT_HUE and saturation >= LIT_SATURATION


def is_lit(crop, size):
    """The colour test: whether a tile's square crop shows the light."""
    return looks_like_light(band(crop, size))


def is_lit_at_half_size(image, rect):
    """The colour test on the window shrunk to half its size as a whole (each
    pixel the mean of a 2 x 2 block at even coordinates), on the square at
    the half-size place of rect. Only the band is shrunk."""
    x, y, w, _ = rect
    size = w // 2
    left, top = x // 2, y // 2
    rgb, width = image.rgb, image.width
    colours = []
    for bx, by in band_places(size):
        c, r = left + bx, top + by
        a = ((2 * r) * width + 2 * c) * 3
        b = a + width * 3
        colours.append(tuple((rgb[a + ch] + rgb[a + 3 + ch] + rgb[b + ch] + rgb[b + 3 + ch] + 2) // 4
                             for ch in range(3)))
    return looks_like_light(colours)


def ground_mask(tile_rgb):
    """Indices of the pixels of a tile's picture (packed RGB bytes) that are its white ground."""
    return {i // 3 for i in range(0, len(tile_rgb), 3) if tile_rgb[i:i + 3] == b"\xff\xff\xff"}


def frame_around(image, rect, near=2, far=5):
    """The median colour of the strips from near to far pixels outside a rectangle."""
    x, y, w, h = rect
    pixels = []
    for d in range(near, far):
        for i in range(w):
            pixels += [image.pixel(x + i, y - 1 - d), image.pixel(x + i, y + h + d)]
        for i in range(h):
            pixels += [image.pixel(x - 1 - d, y + i), image.pixel(x + w + d, y + i)]
    return median_colour(pixels)


class Light:
    """How a lit tile's square looks: its outer band round the figure, beside
    the same band of the tile shown and the ring frame round it."""

    def __init__(self, image, rect, shown_crop, mask):
        size = rect[2]
        self.colour = median_colour(band(image.crop(rect), size, mask))
        self.hue, self.saturation = hue_saturation(self.colour)
        self.from_shown = delta_e(self.colour, median_colour(band(shown_crop, size, mask)))
        self.from_frame = delta_e(self.colour, frame_around(image, rect))

    def problems(self):
        found = []
        if not (self.hue <= LIT_HUE and self.saturation >= LIT_SATURATION):
            found.append("not red to orange and saturated")
        if self.from_shown < 40:
            found.append("too close to the tile shown (dE < 40)")
        if self.from_frame < 30:
            found.append("too close to the ring frame (dE < 30)")
        return found

    def __str__(self):
        r, g, b = self.colour
        return (f"colour ({r}, {g}, {b}), hue {self.hue:.0f}, saturation {self.saturation:.2f}, "
                f"dE {self.from_shown:.0f} from the tile shown, {self.from_frame:.0f} from the frame")


def edge_sharpness(crop, width, height, scale=1):
    """The steps between neighbouring pixels (grey, 0..255) at their
    99.5th percentile, scaled for the size: a picture drawn at twice the size
    has edges twice as long on four times the pixels, so its percentile is
    taken at 100 - 0.5 / 2."""
    grey = [(2126 * crop[i] + 7152 * crop[i + 1] + 722 * crop[i + 2]) / 10000 for i in range(0, len(crop), 3)]
    steps = []
    for y in range(height):
        for x in range(width):
            g = grey[y * width + x]
            if x + 1 < width:
                steps.append(abs(g - grey[y * width + x + 1]))
            if y + 1 < height:
                steps.append(abs(g - grey[(y + 1) * width + x]))
    steps.sort()
    share = 1.0 - 0.005 / scale
    return steps[min(len(steps) - 1, int(share * len(steps)))]


def icon_sizes(xprop_output):
    """The (width, height) of every image in xprop's account of _NET_WM_ICON."""
    return [(int(w), int(h)) for w, h in re.findall(r"Icon \((\d+) x (\d+)\)", xprop_output)]
