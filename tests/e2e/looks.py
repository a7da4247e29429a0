"""What the end-to-end test judges by eye: the glow of a lit tile and the
sizes of the window icon.

A lit tile is a hidden ring tile: in its place the ring background shows the
same figure on a square that glows gold to red. The glow is measured around
the figure, on the pixels where the tile's own picture shows its white ground.
"""
import re


def relative_luminance(rgb):
    """0 (black) to 1 (white), from an sRGB colour of 0..255 channels."""
    def linear(v):
        x = v / 255.0
        return x / 12.92 if x <= 0.04045 else ((x + 0.055) / 1.055) ** 2.4
    r, g, b = rgb
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b)


def ground_mask(tile_rgb):
    """Indices of the pixels of a tile's picture (packed RGB bytes) that are its white ground."""
    return [i for i in range(0, len(tile_rgb), 3) if tile_rgb[i:i + 3] == b"\xff\xff\xff"]


class Glow:
    """The mean luminance and colour of a tile's square around its figure."""

    def __init__(self, crop, mask):
        n = max(1, len(mask))
        self.luminance = sum(relative_luminance(crop[i:i + 3]) for i in mask) / n
        self.colour = tuple(sum(crop[i + c] for i in mask) / n for c in range(3))

    def is_warm_and_saturated(self):
        """Red above green above blue, and the lightest channel at least twice the darkest."""
        r, g, b = self.colour
        return r >= g >= b and 2 * b <= r

    def __str__(self):
        r, g, b = self.colour
        return f"luminance {self.luminance:.2f}, colour ({r:.0f}, {g:.0f}, {b:.0f})"


def looks_lit(crop, mask):
    """Whether most of a tile's ground is warm (white means the tile is shown)."""
    warm = sum(1 for i in mask if crop[i] >= 180 and crop[i] - crop[i + 2] >= 60)
    return warm >= 0.6 * len(mask)


def icon_sizes(xprop_output):
    """The (width, height) of every image in xprop's account of _NET_WM_ICON."""
    return [(int(w), int(h)) for w, h in re.findall(r"Icon \((\d+) x (\d+)\)", xprop_output)]
