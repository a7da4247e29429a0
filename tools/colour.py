"""The colour measures the pictures are judged by, here and in the end-to-end
test (tests/e2e/looks.py imports them as tools.colour): relative luminance and
contrast ratio as in WCAG, hue and saturation as in HSV, the CIELAB colour
difference dE76, and what counts as the light of a lit tile.

A colour is three sRGB channels of 0..255 (a tuple, or a NumPy array of
three). Only the standard library is used, and no other module of tools/, so
that the tests can import this one alone.
"""

import math

# A lit tile's square shines in its outer band, from 2 to 6 pixels inside its
# edge on an 80-pixel tile (no figure reaches far there: they fill 74 x 74):
# its median colour is red to orange and saturated.
LIT_BAND = (2, 6)
LIT_HUE = 35.0          # degrees, at most
LIT_SATURATION = 0.6    # at least


def _linear(v):
    x = float(v) / 255.0
    return x / 12.92 if x <= 0.04045 else ((x + 0.055) / 1.055) ** 2.4


def relative_luminance(rgb):
    """0 (black) to 1 (white), from an sRGB colour of 0..255 channels."""
    r, g, b = (_linear(v) for v in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    """The contrast ratio of two colours: 1 (the same) to 21 (black on white)."""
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
    r, g, b = (_linear(v) for v in rgb)
    x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047
    y = 0.2126 * r + 0.7152 * g + 0.0722 * b
    z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883

    def f(t):
        return t ** (1 / 3) if t > (6 / 29) ** 3 else t / (3 * (6 / 29) ** 2) + 4 / 29
    return 116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))


def delta_e(a, b):
    """The CIELAB colour difference (1976) of two colours."""
    return math.dist(lab(a), lab(b))


def is_light(colour):
    """Whether the median colour of a square's outer band is the light's:
    red to orange and saturated."""
    hue, saturation = hue_saturation(colour)
    return hue <= LIT_HUE and saturation >= LIT_SATURATION
