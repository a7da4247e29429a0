"""Colour maths the pictures are drawn and judged with.

Colours are float or uint8 arrays of sRGB channels 0..255, one colour in the
last axis. The measures are the ones the pictures are checked against here and
in the end-to-end test (tests/e2e/looks.py says the same in plain Python):
relative luminance and contrast ratio as in WCAG, hue and saturation as in
HSV, and the CIELAB colour difference dE76.
"""

import numpy as np


def lerp(a, b, t):
    """Blends colour arrays or tuples a and b by t (0 gives a, 1 gives b)."""
    a = np.asarray(a, dtype=np.float64)
    b = np.asarray(b, dtype=np.float64)
    t = np.asarray(t, dtype=np.float64)[..., None]
    return a + (b - a) * t


def smoothstep(e0, e1, x):
    t = np.clip((x - e0) / (e1 - e0), 0.0, 1.0)
    return t * t * (3.0 - 2.0 * t)


def to_u8(rgb):
    return np.clip(np.rint(rgb), 0, 255).astype(np.uint8)


def relative_luminance(rgb):
    """0 (black) to 1 (white), per colour of an sRGB array of 0..255 channels."""
    c = np.asarray(rgb, dtype=np.float64) / 255.0
    linear = np.where(c <= 0.04045, c / 12.92, ((c + 0.055) / 1.055) ** 2.4)
    return linear @ np.asarray([0.2126, 0.7152, 0.0722])


def contrast(a, b):
    """The contrast ratio of two colours, 1 (the same) to 21 (black on white)."""
    la, lb = relative_luminance(a), relative_luminance(b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)


def hue_saturation(rgb):
    """HSV hue in degrees (0..360) and saturation (0..1) of one colour."""
    r, g, b = (float(v) / 255.0 for v in rgb)
    high, low = max(r, g, b), min(r, g, b)
    if high == low:
        return 0.0, 0.0
    span = high - low
    if high == r:
        hue = (g - b) / span % 6.0
    elif high == g:
        hue = (b - r) / span + 2.0
    else:
        hue = (r - g) / span + 4.0
    return hue * 60.0, span / high


def lab(rgb):
    """CIELAB (D65) of one sRGB colour."""
    c = np.asarray(rgb, dtype=np.float64) / 255.0
    linear = np.where(c <= 0.04045, c / 12.92, ((c + 0.055) / 1.055) ** 2.4)
    xyz = np.asarray([[0.4124, 0.3576, 0.1805], [0.2126, 0.7152, 0.0722],
                      [0.0193, 0.1192, 0.9505]]) @ linear
    xyz /= np.asarray([0.95047, 1.0, 1.08883])
    f = np.where(xyz > (6 / 29) ** 3, np.cbrt(xyz), xyz / (3 * (6 / 29) ** 2) + 4 / 29)
    return np.asarray([116 * f[1] - 16, 500 * (f[0] - f[1]), 200 * (f[1] - f[2])])


def delta_e(a, b):
    """The CIELAB colour difference (1976) of two colours."""
    return float(np.linalg.norm(lab(a) - lab(b)))


def median_colour(pixels):
    """The per-channel median of an N x 3 array of colours."""
    return np.median(np.asarray(pixels, dtype=np.float64).reshape(-1, 3), axis=0)


def edge_band(size, inner, outer):
    """A size x size mask of the pixels whose distance to the square's edge
    is from inner to outer pixels (scaled with size from an 80-pixel tile)."""
    k = size / 80.0
    i = np.arange(size)
    to_edge = np.minimum(i, size - 1 - i)
    d = np.minimum(to_edge[:, None], to_edge[None, :])
    return (d >= inner * k) & (d < outer * k)


# A lit square's outer band: from 2 to 6 pixels inside the tile's edge, where
# no figure reaches far (they fill 74 x 74 of the 80 x 80 tile).
LIT_BAND = (2, 6)


def looks_lit(square):
    """Whether a tile's square (H x W x 3, any size) shows the light: the
    median colour of its outer band red to orange and saturated."""
    band = edge_band(square.shape[0], *LIT_BAND)
    hue, saturation = hue_saturation(median_colour(square[band]))
    return hue <= 35.0 and saturation >= 0.6
