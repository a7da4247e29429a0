"""The figures of the nine slots: cartoon faces from the colour emoji font,
and the dragon drawn by hand (tools/drawings.py), each in a thin dark outline
and reduced to the size it is shown at.

A figure is a premultiplied float picture (see raster.py), cropped to its ink.
"""

import math

import numpy as np
from PIL import Image, ImageDraw, ImageFont

import drawings
from layout import SLOT_FIGURES
from raster import WHITE

EMOJI_FONT = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"
OUTLINE_INK = (44, 30, 26)
OUTLINE_OVERSAMPLE = 4

_emoji_font = None
_emoji_cache = {}


def emoji(codepoint):
    """The colour bitmap of one emoji at its native size, cropped to its ink."""
    global _emoji_font
    if codepoint in _emoji_cache:
        return _emoji_cache[codepoint]
    if _emoji_font is None:
        # The colour font holds bitmaps of one size only, drawn at size 109.
        _emoji_font = ImageFont.truetype(EMOJI_FONT, 109)
    # Drawn over black and over white, the difference gives the exact alpha
    # and the black one is already the premultiplied colour.
    grounds = []
    for ground in ((0, 0, 0), WHITE):
        canvas = Image.new("RGB", (160, 160), ground)
        ImageDraw.Draw(canvas).text((12, 12), chr(codepoint), font=_emoji_font,
                                    embedded_color=True)
        grounds.append(np.asarray(canvas, dtype=np.float64) / 255.0)
    on_black, on_white = grounds
    alpha = 1.0 - (on_white - on_black).mean(axis=2)
    fig = np.dstack([on_black, alpha])
    ys, xs = np.nonzero(alpha > 0)
    fig = fig[ys.min():ys.max() + 1, xs.min():xs.max() + 1]
    _emoji_cache[codepoint] = fig
    return fig


def resize_figure(fig, size):
    """Resamples a figure to size (w, h) with a Lanczos filter, band by band."""
    bands = []
    for i in range(4):
        band = Image.fromarray(fig[:, :, i].astype(np.float32), mode="F")
        bands.append(np.asarray(band.resize(size, Image.LANCZOS), dtype=np.float64))
    return settled(np.dstack(bands))


def settled(out):
    """A filtered figure brought back into range: alpha 0..1, colour within
    alpha. Faint ringing of a filter far outside the figure would only soil
    the white ground of the tiles; such pixels count as ground."""
    alpha = np.clip(out[:, :, 3], 0.0, 1.0)
    alpha[alpha < 0.03] = 0.0
    out[:, :, 3] = alpha
    out[:, :, :3] = np.clip(out[:, :, :3], 0.0, alpha[:, :, None])
    return out


_dragon_art = None


def source_art(slot):
    """The large picture a slot's figure is reduced from: the hand-drawn dragon
    for slot 1 (it faces the player like the others), an emoji for the rest."""
    global _dragon_art
    if slot == 1:
        if _dragon_art is None:
            _dragon_art = drawings.dragon()
        return _dragon_art
    return saturated(emoji(SLOT_FIGURES[slot - 1][0]), FIGURE_SATURATION.get(slot, 1.0))


# Colour pushed further from grey for figures whose pale colours would
# otherwise run together at thumbnail size: the monkey browner, the pig pinker.
FIGURE_SATURATION = {4: 1.25, 6: 1.45}


def saturated(fig, factor):
    """A premultiplied figure with its colours pushed away from grey by factor."""
    if factor == 1.0:
        return fig
    alpha = fig[:, :, 3:4]
    straight = fig[:, :, :3] / np.maximum(alpha, 1e-6)
    grey = (straight * np.asarray([0.299, 0.587, 0.114])).sum(axis=2, keepdims=True)
    straight = np.clip(grey + (straight - grey) * factor, 0.0, 1.0)
    return np.dstack([straight * alpha, alpha])


def dilate(alpha, radius):
    """The alpha of a shape grown by radius pixels all round (a round pen)."""
    reach = int(math.ceil(radius))
    out = alpha.copy()
    for dy in range(-reach, reach + 1):
        for dx in range(-reach, reach + 1):
            if dx * dx + dy * dy <= radius * radius:
                out = np.maximum(out, np.roll(alpha, (dy, dx), axis=(0, 1)))
    return out


def outline_width(box):
    """The ink line round a figure: a little over a pixel on a tile."""
    return max(1.0, box / 56.0)


_figure_cache = {}

# The emoji are bitmaps about 136 pixels wide: a figure drawn from one at
# twice the size (up to 148 pixels) is softer than at its own size, where it
# is reduced. An unsharp mask gives its edges back their step.
SHARPEN_AMOUNT = 0.8
SHARPEN_SIGMA = 0.8


def gaussian_blur(band, sigma):
    """A float picture band blurred with a Gaussian, its edges extended."""
    reach = int(3 * sigma) + 1
    x = np.arange(-reach, reach + 1)
    kernel = np.exp(-x ** 2 / (2 * sigma ** 2))
    kernel /= kernel.sum()
    for axis in (0, 1):
        band = np.apply_along_axis(
            lambda v: np.convolve(np.pad(v, reach, mode="edge"), kernel, "valid"), axis, band)
    return band


def sharpened(fig):
    """A premultiplied figure through an unsharp mask."""
    out = np.empty_like(fig)
    for i in range(4):
        out[:, :, i] = fig[:, :, i] + SHARPEN_AMOUNT * (fig[:, :, i] - gaussian_blur(fig[:, :, i], SHARPEN_SIGMA))
    return settled(out)


def figure(slot, box, sharp=False):
    """The figure of a slot (1..9) in a thin dark outline, its longer side box pixels.

    The outline is drawn at four times the size and reduced with the figure,
    so it is as smooth as the figure's own edges; it keeps pale figures apart
    from a white ground. sharp: drawn for the pictures at twice the size,
    where an emoji figure is sharpened (the drawn dragon needs it not).
    """
    if sharp and slot != 1:
        key = (slot, box, "sharp")
        if key not in _figure_cache:
            _figure_cache[key] = sharpened(figure(slot, box))
        return _figure_cache[key]
    if (slot, box) in _figure_cache:
        return _figure_cache[(slot, box)]
    art = source_art(slot)
    h, w = art.shape[:2]
    width = outline_width(box)
    scale = (box - 2 * width) / max(w, h)
    cw, ch = max(1, round(w * scale)), max(1, round(h * scale))
    pad = int(math.ceil(width)) + 1
    ss = OUTLINE_OVERSAMPLE
    big = np.zeros(((ch + 2 * pad) * ss, (cw + 2 * pad) * ss, 4))
    big[pad * ss:(pad + ch) * ss, pad * ss:(pad + cw) * ss] = resize_figure(art, (cw * ss, ch * ss))
    alpha = big[:, :, 3:4]
    ink = dilate(big[:, :, 3], width * ss)[..., None] * (1.0 - alpha)
    big[:, :, :3] += ink * (np.asarray(OUTLINE_INK) / 255.0)
    big[:, :, 3:4] += ink
    small = big.reshape(ch + 2 * pad, ss, cw + 2 * pad, ss, 4).mean(axis=(1, 3))
    small[:, :, 3][small[:, :, 3] < 0.03] = 0.0
    small[:, :, :3] = np.clip(small[:, :, :3], 0.0, small[:, :, 3:4])
    ys, xs = np.nonzero(small[:, :, 3] > 0)
    fig = small[ys.min():ys.max() + 1, xs.min():xs.max() + 1]
    _figure_cache[(slot, box)] = fig
    return fig
