#!/usr/bin/python3
"""Makes every built-in picture and sound of Lumeko大转盘 and writes them to assets/.

It also writes the menu icons, at every size, to data/icons/hicolor/. What is
drawn by hand rather than taken from an emoji (the dragon, the icon) is in
tools/drawings.py.

Run from the repository root with Debian's Python (python3-pil, python3-numpy):

    /usr/bin/python3 tools/make_assets.py [--preview DIR]

The output is deterministic: the same bytes on every run (fixed seeds, no
timestamps, no dithering noise). The build does not run this script; the files
it writes are committed and embedded by the build.

--preview DIR also writes two PNG pictures into DIR for looking at the artwork:
a mock of the main window with its controls in place, and a contact sheet of
every picture (discs shown over orange with their exact-white surroundings cut
away, as the game shows them).

Sections:
  1. Tables: slots and their figures, ring places, colours, fonts
  2. Figures: the cartoon faces, as premultiplied float pictures
  3. GIF and JPEG writing
  4. Symbols, discs, centre, ring background, window background
  5. Window icon (hand-written ICO)
  6. Sounds (hand-written WAV)
  7. Checks, the table of outputs, the preview
"""

import argparse
import io
import math
import os
import random
import struct
import sys

import numpy as np
from PIL import Image, ImageDraw, ImageFilter, ImageFont

from colour import (LIT_BAND, contrast, delta_e, edge_band, hue_saturation, lerp, looks_lit,
                    median_colour, smoothstep, to_u8)
import drawings
import glows
import portrait_background
import sounds

# ---------------------------------------------------------------------------
# 1. Tables

ASSETS = "assets"
EMOJI_FONT = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"
HEADING_FONT = "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc"
LATIN_FONT = "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Black.ttf"

# The figure of each slot, slot 1 (pays x50) first, with the emoji it is drawn
# from. The rarest slots get the most precious-looking animals: the dragon,
# then the panda. The dragon is drawn by hand (tools/drawings.py): the emoji
# dragons are seen from the side and would read weakest of all.
SLOT_FIGURES = [
    (None, "dragon"),
    (0x1F43C, "panda"),
    (0x1F42F, "tiger"),
    (0x1F435, "monkey"),
    (0x1F438, "frog"),
    (0x1F437, "pig"),
    (0x1F430, "rabbit"),
    (0x1F436, "dog"),
    (0x1F425, "chick"),
]
MULTIPLES = [50, 30, 20, 15, 10, 8, 5, 3, 2]


def slot_left(n):
    return 32 + 88 * (n - 1)


# Ring positions 1..16, clockwise from the top-left corner: the tile's place
# in the ring picture box (left, top) and the slot whose symbol it shows.
RING = [
    ((9, 8), 5), ((97, 8), 8), ((185, 8), 1), ((273, 8), 9), ((361, 8), 3),
    ((361, 96), 8), ((361, 184), 6), ((361, 272), 9), ((361, 360), 4),
    ((273, 360), 7), ((185, 360), 9), ((97, 360), 8), ((9, 360), 2),
    ((9, 272), 9), ((9, 184), 7), ((9, 96), 6),
]

TILE = 80              # symbol tiles are 80 x 80
FIGURE_BOX = 74        # the figure's longer side on a tile, outline included
OUTLINE_INK = (44, 30, 26)
OUTLINE_OVERSAMPLE = 4
CENTRE_SIZE = (255, 170)
CENTRE_PLACE = (98, 94)
RING_SIZE = (450, 448)
WINDOW_SIZE = (855, 720)
CLIENT_WIDTH = 839     # the window background is seen through an 839 x 681 client area
HEADING_MARGIN = 12    # the heading keeps this far from the client area's right edge

# Where the captions are painted, as (left, top, width, height): the coin
# total's in window coordinates, between the heading and the coin total label
# (679, 172); the pending win's on the centre picture's bottom edge, just above
# the pending win label. tests/scenario/test_looks.cpp checks that no control
# covers them.
COINS_CAPTION_BOX = (679, 140, 136, 30)
WIN_CAPTION_BOX = (0, 148, 255, 22)
# The plate behind the coin total (679, 172, 136 x 136) and its caption, as
# (left, top, right, bottom): clear of the heading above and GO below (326).
COIN_PLATE = (668, 134, 827, 319)
COIN_PLATE_RADIUS = 14
COIN_TOTAL_BOX = (679, 172, 136, 136)
# The slot buttons, 80 x 80, stand in a row: slot n at slot_left(n), SLOT_TOP.
SLOT_TOP = 501

WHITE = (255, 255, 255)
# Light parts of the discs must never be exactly white: the game cuts every
# exact-white pixel of a bet button or GO away.
NEAR_WHITE = (250, 250, 250)
# The orange of the window ground behind the bet buttons and GO; the discs'
# outer edges are smoothed toward it so they sit cleanly on the window.
GROUND_ORANGE = (246, 134, 28)

ORANGE_DISC = ((255, 184, 77), (252, 128, 8), (214, 88, 0))
GREEN_DISC = ((150, 232, 110), (60, 184, 52), (28, 128, 30))


# ---------------------------------------------------------------------------
# 2. Figures
#
# A figure is a float array H x W x 4 in premultiplied form (r, g, b scaled by
# alpha, all 0..1), so it can be resampled and laid over any ground exactly.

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
    out = np.dstack(bands)
    alpha = np.clip(out[:, :, 3], 0.0, 1.0)
    # Faint ringing of the filter far outside the figure would only soil the
    # white ground of the tiles; such pixels count as ground.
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
    alpha = np.clip(out[:, :, 3], 0.0, 1.0)
    alpha[alpha < 0.03] = 0.0
    out[:, :, 3] = alpha
    out[:, :, :3] = np.clip(out[:, :, :3], 0.0, alpha[:, :, None])
    return out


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


def lay(ground, fig, left, top):
    """Lays a figure over a float RGB ground (0..255) at (left, top), clipped."""
    gh, gw = ground.shape[:2]
    fh, fw = fig.shape[:2]
    x0, y0 = max(left, 0), max(top, 0)
    x1, y1 = min(left + fw, gw), min(top + fh, gh)
    if x0 >= x1 or y0 >= y1:
        return
    part = fig[y0 - top:y1 - top, x0 - left:x1 - left]
    region = ground[y0:y1, x0:x1]
    region[...] = part[:, :, :3] * 255.0 + region * (1.0 - part[:, :, 3:4])


def lay_shadow(ground, fig, left, top, offset, blur, strength, colour=(120, 40, 0)):
    """Lays a soft shadow of a figure's outline, to lift it off a busy ground."""
    alpha = Image.fromarray(to_u8(fig[:, :, 3] * 255.0), mode="L")
    pad = blur * 3
    canvas = Image.new("L", (alpha.width + 2 * pad, alpha.height + 2 * pad), 0)
    canvas.paste(alpha, (pad, pad))
    soft = np.asarray(canvas.filter(ImageFilter.GaussianBlur(blur)), dtype=np.float64) / 255.0
    soft = soft * strength
    shadow = np.dstack([soft * c / 255.0 for c in colour] + [soft])
    lay(ground, shadow, left - pad + offset[0], top - pad + offset[1])


def centred_place(fig, box_left, box_top, box_w, box_h):
    fh, fw = fig.shape[:2]
    return box_left + (box_w - fw) // 2, box_top + (box_h - fh) // 2


# ---------------------------------------------------------------------------
# 3. GIF and JPEG writing


def gif_bytes(rgb, inside):
    """A one-frame GIF of an RGB picture whose pixels outside `inside` are ground.

    The ground gets its own palette index, exactly white and marked transparent;
    the figure's colours share the other 255 entries and never use exact white.
    """
    h, w, _ = rgb.shape
    pixels = rgb[inside]
    strip = Image.fromarray(pixels.reshape(1, -1, 3))
    quant = strip.quantize(colors=255, method=Image.Quantize.MEDIANCUT,
                           dither=Image.Dither.NONE)
    codes = np.asarray(quant, dtype=np.uint8).reshape(-1)
    used = int(codes.max()) + 1
    palette = quant.getpalette()[:3 * used]
    for i in range(0, len(palette), 3):
        if tuple(palette[i:i + 3]) == WHITE:
            palette[i:i + 3] = [254, 254, 254]
    ground_index = used
    palette += list(WHITE)
    indices = np.full((h, w), ground_index, dtype=np.uint8)
    indices[inside] = codes
    image = Image.fromarray(indices, mode="P")
    image.putpalette(palette)
    out = io.BytesIO()
    image.save(out, "GIF", transparency=ground_index, optimize=False)
    return out.getvalue()


def jpeg_bytes(rgb, quality=90):
    out = io.BytesIO()
    Image.fromarray(to_u8(rgb), mode="RGB").save(
        out, "JPEG", quality=quality, subsampling=0, optimize=True, progressive=False)
    return out.getvalue()


# ---------------------------------------------------------------------------
# 4. Pictures


def symbol_picture(slot, s=1):
    """The 80 x 80 tile of a slot (times s): its figure centred on white."""
    fig = figure(slot, FIGURE_BOX * s, s > 1)
    size = TILE * s
    left, top = centred_place(fig, 0, 0, size, size)
    full = np.zeros((size, size, 4))
    full[top:top + fig.shape[0], left:left + fig.shape[1]] = fig
    ground = np.full((size, size, 3), 255.0)
    lay(ground, full, 0, 0)
    return gif_bytes(to_u8(ground), full[:, :, 3] > 0), full


def supersample_grid(size, ss):
    """Pixel-space coordinates of ss x ss subsamples per pixel."""
    coords = (np.arange(size * ss) + 0.5) / ss
    return np.meshgrid(coords, coords)


def triangle_distance(x, y, verts):
    """Signed distance to a triangle: negative inside, positive outside."""
    dist = np.full(x.shape, np.inf)
    left_of_all = np.ones(x.shape, dtype=bool)
    right_of_all = np.ones(x.shape, dtype=bool)
    for i in range(3):
        (ax, ay), (bx, by) = verts[i], verts[(i + 1) % 3]
        ex, ey = bx - ax, by - ay
        px, py = x - ax, y - ay
        t = np.clip((px * ex + py * ey) / (ex * ex + ey * ey), 0.0, 1.0)
        dist = np.minimum(dist, np.hypot(px - t * ex, py - t * ey))
        side = ex * py - ey * px
        left_of_all &= side >= 0
        right_of_all &= side <= 0
    # Either winding of the corners will do.
    return np.where(left_of_all | right_of_all, -dist, dist)


def disc_picture(size, shades, pointing, label=None):
    """A round button: a coloured disc with a light arrow in a light grey rim.

    Drawn with 8 x 8 subsamples per pixel. A pixel belongs to the disc when at
    least a fifth of it is covered; its colour is that of the covered part,
    smoothed toward the window's orange ground, never toward white, so that
    cutting the exact-white surroundings leaves a clean round edge.
    """
    ss = 8
    x, y = supersample_grid(size, ss)
    c = size / 2.0
    radius = size / 2.0
    r = np.hypot(x - c, y - c)
    rim = max(2.5, size * 0.075)
    body_r = radius - rim
    light, mid, dark = shades

    # Rim: brushed light grey, lighter at the top, with a fine darker outline.
    shade = (y - (c - radius)) / (2 * radius)
    col = lerp((246, 246, 246), (178, 178, 178), shade)
    outline = smoothstep(radius - max(0.9, size / 48.0), radius, r)
    col = lerp(col, (150, 150, 150), outline * 0.8)

    # Body: lit from the upper left, darker toward its edge.
    hx, hy = c - body_r * 0.35, c - body_r * 0.45
    t = np.clip(np.hypot(x - hx, y - hy) / (body_r * 1.45), 0.0, 1.0)
    body = np.where((t < 0.5)[..., None], lerp(light, mid, t / 0.5),
                    lerp(mid, dark, (t - 0.5) / 0.5))
    # A thin dark groove where the body meets the rim gives it depth.
    groove = smoothstep(body_r - max(0.8, size / 40.0), body_r, r)
    body = lerp(body, np.asarray(dark) * 0.8, groove)
    in_body = r <= body_r
    col = np.where(in_body[..., None], body, col)

    # The arrow: a triangle with rounded corners, centred on its centroid.
    k = body_r * (0.58 if label is None else 0.80)
    direction = 1.0 if pointing == "right" else -1.0
    cx = c + direction * body_r * 0.04
    verts = [(cx + direction * k, c),
             (cx - direction * k / 2, c - k * math.sqrt(3) / 2),
             (cx - direction * k / 2, c + k * math.sqrt(3) / 2)]
    round_r = k * 0.16
    inner = [(cx + (vx - cx) * 0.78, c + (vy - c) * 0.78) for vx, vy in verts]
    d = triangle_distance(x, y, inner) - round_r
    # Soft shadow below-right of the arrow, in the body's dark shade.
    sh = triangle_distance(x - size * 0.02, y - size * 0.03, inner) - round_r
    shadow = (1.0 - smoothstep(-size * 0.01, size * 0.04, sh)) * in_body
    col = lerp(col, np.asarray(dark) * 0.85, shadow * 0.55)
    arrow = d <= 0
    col = np.where(arrow[..., None], lerp(NEAR_WHITE, (236, 236, 236), (y - c) / size + 0.3), col)

    if label is not None:
        col = draw_label_on_arrow(col, size, ss, label, verts, mid)

    inside = r <= radius
    # Average each pixel over its covered subsamples only.
    cov = inside.reshape(size, ss, size, ss).mean(axis=(1, 3))
    weighted = (col * inside[..., None]).reshape(size, ss, size, ss, 3).sum(axis=(1, 3))
    colour = weighted / np.maximum(cov * ss * ss, 1)[..., None]
    colour = lerp(GROUND_ORANGE, colour, np.clip(cov / 0.85, 0.0, 1.0))
    keep = cov >= 0.2
    rgb = to_u8(colour)
    # Nothing on the disc may be exactly white (it would be cut away).
    white = np.all(rgb == 255, axis=2) & keep
    rgb[white] = NEAR_WHITE
    rgb[~keep] = WHITE
    return gif_bytes(rgb, keep)


def draw_label_on_arrow(col, size, ss, label, verts, colour):
    """Writes a short word in the disc's colour across the wide end of the arrow."""
    big = size * ss
    font = ImageFont.truetype(LATIN_FONT, int(size * 0.17 * ss))
    mask = Image.new("L", (big, big), 0)
    # Centred a little behind the triangle's centroid, where it is wider.
    cx = (verts[0][0] * 0.28 + verts[1][0] * 0.36 + verts[2][0] * 0.36) * ss
    cy = size / 2.0 * ss
    ImageDraw.Draw(mask).text((cx, cy), label, font=font, fill=255, anchor="mm")
    return lerp(col, colour, np.asarray(mask, dtype=np.float64) / 255.0)


def text_layer(size, text, font, place, anchor="mm", stroke=0):
    """The coverage of a text, 0..1, on a canvas of size (w, h)."""
    mask = Image.new("L", size, 0)
    ImageDraw.Draw(mask).text(place, text, font=font, fill=255, anchor=anchor,
                              stroke_width=stroke, stroke_fill=255)
    return np.asarray(mask, dtype=np.float64) / 255.0


def paint(ground, cover, colour):
    """Paints a flat colour or a colour array over the ground by a coverage map."""
    ground[...] = lerp(ground, colour, cover)


def heading(ground, text, font, place, fill_top, fill_bottom, outline, edge, shadow_offset, s=1):
    """A bold heading: shadow, thick dark outline, then a gradient face; s is
    the scale it is drawn at.

    Returns the box of the pixels it changed visibly, as (left, top, right, bottom).
    """
    h, w = ground.shape[:2]
    before = ground.copy()
    size = (w, h)
    shadow = text_layer(size, text, font, (place[0] + shadow_offset, place[1] + shadow_offset),
                        stroke=edge + 1)
    shadow = np.asarray(Image.fromarray(to_u8(shadow * 255), "L")
                        .filter(ImageFilter.GaussianBlur(max(1, edge // s // 2) * s)),
                        dtype=np.float64) / 255.0
    paint(ground, shadow * 0.55, (90, 20, 0))
    paint(ground, text_layer(size, text, font, place, stroke=edge), outline)
    # A slightly emboldened face: the WenQuanYi strokes are rather thin.
    face = text_layer(size, text, font, place, stroke=max(1, edge // s // 4) * s)
    ys = np.arange(h, dtype=np.float64)[:, None] * np.ones((1, w))
    top = place[1] - font.size * 0.5
    grad = lerp(fill_top, fill_bottom, np.clip((ys - top) / font.size, 0.0, 1.0))
    paint(ground, face, grad)
    ys, xs = np.nonzero(np.abs(ground - before).max(axis=2) > 6)
    return xs.min(), ys.min(), xs.max() + 1, ys.max() + 1


def caption(ground, text, box, size, s=1):
    """A short caption in the game's lettering, centred in box (left, top, w, h),
    all times s: a white face in a dark-red outline, like the white figures of
    the labels. Returns the box its ink covers, as (left, top, right, bottom)."""
    left, top, w, h = (v * s for v in box)
    font = ImageFont.truetype(LATIN_FONT, size * s)
    return heading(ground, text, font, (left + w / 2, top + h / 2), (255, 255, 255), (255, 240, 200),
                   (140, 24, 0), 3 * s, s, s)


def centre_picture(s=1):
    """Cartoon figures from the symbols in a cheerful group under a title,
    standing on a red ribbon whose caption names the number just below it:
    the pending win. s: the scale it is drawn at."""
    w, h = (v * s for v in CENTRE_SIZE)
    ground = np.full((h, w, 3), 255.0)
    # The ribbon along the bottom edge, darker at its rims.
    rl, rt, rw, rh = (v * s for v in WIN_CAPTION_BOX)
    y = (np.arange(rt, rt + rh, dtype=np.float64)[:, None] + 0.5) / s - 0.5  # in the 1x picture's rows
    middle, half = WIN_CAPTION_BOX[1] + WIN_CAPTION_BOX[3] / 2 - 1, WIN_CAPTION_BOX[3] / 2
    band = lerp((232, 52, 24), (176, 20, 8), np.abs(y - middle) / half)
    ground[rt:rt + rh, rl:rl + rw] = band
    ground[rt:rt + s, rl:rl + rw] = (120, 14, 0)
    # Back row first, so the front row overlaps it.
    group = [  # slot, box, centre x, bottom y
        (6, 48, 29, 144), (8, 48, 226, 144),
        (3, 58, 75, 146), (5, 58, 180, 146),
        (2, 68, 128, 147),
    ]
    for slot, box, cx, bottom in group:
        fig = figure(slot, box * s, s > 1)
        fh, fw = fig.shape[:2]
        left, top = cx * s - fw // 2, bottom * s - fh
        lay_shadow(ground, fig, left, top, (s, 2 * s), 2 * s, 0.25, (120, 120, 120))
        lay(ground, fig, left, top)
    # Small arrows on the ribbon point down at the pending win.
    for cx in (rl + 34 * s, rl + rw - 34 * s):
        tri = triangle_cover((w, h), [(cx - 7 * s, rt + 7 * s), (cx + 7 * s, rt + 7 * s), (cx, rt + rh - 5 * s)])
        paint(ground, tri, (255, 214, 64))
    ink = caption(ground, "WIN", WIN_CAPTION_BOX, 19, s)
    # At twice the size the soft shadow may reach one pixel further (half a pixel at 1x).
    slack = s - 1
    assert inside(ink, (rl - slack, rt - slack, rl + rw + slack, rt + rh + slack)), \
        f"the WIN caption spills off its ribbon: {ink}"
    font = ImageFont.truetype(HEADING_FONT, 44 * s)
    heading(ground, "大转盘", font, (w // 2, 29 * s), (255, 214, 64), (255, 120, 0),
            (176, 24, 0), 5 * s, 2 * s, s)
    return ground


def triangle_cover(size, corners):
    """The coverage of a filled triangle, drawn at four times the size and reduced."""
    w, h = size
    mask = Image.new("L", (w * 4, h * 4), 0)
    ImageDraw.Draw(mask).polygon([(x * 4, y * 4) for x, y in corners], fill=255)
    return np.asarray(mask.resize((w, h), Image.BOX), dtype=np.float64) / 255.0


def inside(extent, box):
    """Whether the box (left, top, right, bottom) extent lies within box."""
    return (extent[0] >= box[0] and extent[1] >= box[1]
            and extent[2] <= box[2] and extent[3] <= box[3])


def ring_background(tiles, centre, s=1):
    """Yellow board with the sixteen figures on their lit squares at the
    tiles' places; tiles holds each slot's tile (its figure on a clear
    ground) and centre the centre picture as decoded, both at scale s."""
    w, h = (v * s for v in RING_SIZE)
    y, x = np.mgrid[0:h, 0:w].astype(np.float64)
    d = np.hypot((x - w / 2) / w, (y - h / 2) / h)
    ground = lerp((255, 226, 82), (252, 196, 36), np.clip(d / 0.7, 0, 1))
    size = TILE * s
    for (left, top), slot in RING:
        patch = glows.lit_square(size, tiles[slot][:, :, 3], s)
        lay(patch, tiles[slot], 0, 0)
        ground[top * s:top * s + size, left * s:left * s + size] = patch
    cl, ct = (v * s for v in CENTRE_PLACE)
    cw, chh = (v * s for v in CENTRE_SIZE)
    ground[ct:ct + chh, cl:cl + cw] = centre
    return ground


def window_background(s=1):
    """Orange ground with soft rays, figures at the left, a heading at top
    right, a lamp under each slot button and a plate behind the coin total;
    s: the scale it is drawn at."""
    w, h = (v * s for v in WINDOW_SIZE)
    y, x = (np.mgrid[0:h, 0:w].astype(np.float64) + 0.5) / s - 0.5   # in the 1x picture's pixels
    ground = lerp((255, 170, 60), (240, 112, 10), np.clip(y / WINDOW_SIZE[1], 0, 1) ** 0.9)
    # Rays from a sun just above the top edge, fading with distance.
    sx, sy = 430.0, -70.0
    angle = np.arctan2(y - sy, x - sx)
    dist = np.hypot(x - sx, y - sy)
    rays = smoothstep(0.15, 0.85, 0.5 + 0.5 * np.cos(angle * 30.0))
    fade = np.exp(-dist / 650.0)
    paint(ground, rays * fade * 0.38, (255, 236, 150))
    glow = np.exp(-(dist / 260.0) ** 2)
    paint(ground, glow * 0.35, (255, 240, 170))

    # Figures standing beside the ring, on the left.
    group = [  # slot, box, left, top
        (1, 116, 36, 16), (7, 100, 10, 136), (4, 100, 90, 200),
        (6, 92, 12, 296), (9, 84, 102, 366),
    ]
    for slot, box, left, top in group:
        fig = figure(slot, box * s, s > 1)
        lay_shadow(ground, fig, left * s, top * s, (4 * s, 5 * s), 4 * s, 0.45)
        lay(ground, fig, left * s, top * s)

    # The lamps the slot buttons stand on: hidden, a slot shows its lamp.
    for n in range(1, 10):
        glows.slot_lamp(ground, slot_left(n) * s, SLOT_TOP * s, TILE * s, s)

    # The coin plate, then the heading in the top-right corner above the coin
    # total, clear of the window's right edge, and the coin total's caption
    # on the plate between the two.
    glows.coin_plate(ground, tuple(v * s for v in COIN_PLATE), COIN_PLATE_RADIUS * s, s)
    font_latin = ImageFont.truetype(LATIN_FONT, 36 * s)
    font_cjk = ImageFont.truetype(HEADING_FONT, 44 * s)
    inks = [heading(ground, "Lumeko", font_latin, (745 * s, 32 * s), (255, 255, 235), (255, 222, 110),
                    (150, 30, 0), 5 * s, 3 * s, s),
            heading(ground, "大转盘", font_cjk, (745 * s, 92 * s), (255, 250, 200), (255, 196, 30),
                    (160, 20, 0), 7 * s, 4 * s, s)]
    for ink in inks:
        assert ink[2] <= (CLIENT_WIDTH - HEADING_MARGIN) * s, f"the heading reaches x = {ink[2]}"
        assert ink[3] <= COIN_PLATE[1] * s, f"the heading runs into the coin plate: {ink}"
    left, top, cw, ch = (v * s for v in COINS_CAPTION_BOX)
    ink = caption(ground, "COINS", COINS_CAPTION_BOX, 23, s)
    slack = s - 1
    assert inside(ink, (left - slack, top - slack, left + cw + slack, top + ch + slack)), \
        f"the COINS caption spills off its box: {ink}"
    return ground


# ---------------------------------------------------------------------------
# 5. Window icon
#
# The icon is a panda's face on an orange badge (tools/drawings.py), drawn
# large and reduced to every size but 16 x 16, which is drawn pixel by pixel;
# the 24 and the 32 come from a plainer drawing of the face, whose eyes hold
# at that size.
#
# Six BMP images in one ICO: 32 x 32 and 16 x 16, each in 16 colours, in 256
# colours and in 32-bit colour. Each image is a BITMAPINFOHEADER, a palette for
# the indexed ones, the colour rows bottom-up and a 1-bit AND mask.
#
# The sizes the ICO does not hold are PNG files of their own: the program
# hands them to the window manager with the ICO's (icon_<size>.png under
# assets/), and the desktop's menu finds every size under data/icons/hicolor.

ICON_SIZES = (16, 24, 32, 48, 64, 128, 256)
ICO_SIZES = (32, 16)
DESKTOP_ICONS = "data/icons/hicolor"
SMALL_ICON = 32        # up to this size the icon is reduced from the plainer drawing
_icon_masters = {}     # small or not: the drawing at 1024 x 1024


def icon_image(size):
    """RGBA of the icon at size x size, as straight colour and alpha (uint8)."""
    if size == 16:
        return drawings.icon_16()
    small = size <= SMALL_ICON
    if small not in _icon_masters:
        _icon_masters[small] = drawings.panda_badge(1024, small)
    master = _icon_masters[small]
    bands = []
    for i in range(4):
        band = Image.fromarray(master[:, :, i].astype(np.float32), mode="F")
        bands.append(np.asarray(band.resize((size, size), Image.LANCZOS), dtype=np.float64))
    full = np.dstack(bands)
    alpha = np.clip(full[:, :, 3], 0.0, 1.0)
    alpha[alpha < 0.02] = 0.0
    straight = np.clip(full[:, :, :3], 0.0, None) / np.maximum(alpha, 1e-6)[..., None]
    return to_u8(np.clip(straight, 0.0, 1.0) * 255.0), to_u8(alpha * 255.0)


def icon_png(size):
    """The icon at one size as an RGBA PNG."""
    rgb, alpha = icon_image(size)
    out = io.BytesIO()
    Image.fromarray(np.dstack([rgb, alpha]), "RGBA").save(out, "PNG", optimize=True)
    return out.getvalue()


def desktop_icons():
    """{path under data/icons/hicolor: PNG bytes} for every icon size."""
    return {f"{size}x{size}/apps/lumeko.png": icon_png(size) for size in ICON_SIZES}


def row_bytes(bits_per_row):
    return ((bits_per_row + 31) // 32) * 4


def and_mask(alpha, threshold):
    size = alpha.shape[0]
    out = bytearray()
    for row in alpha[::-1]:
        bits = (row < threshold).astype(np.uint8)
        packed = np.packbits(bits).tobytes()
        out += packed + bytes(row_bytes(size) - len(packed))
    return bytes(out)


def bmp_header(size, bits, colours, image_bytes):
    return struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, bits, 0, image_bytes,
                       0, 0, colours, 0)


def indexed_icon_image(rgb, alpha, colours):
    """A palettised icon image (4 or 8 bits a pixel); index 0 is black, for the ground."""
    size = alpha.shape[0]
    bits = 4 if colours == 16 else 8
    shown = alpha >= 128
    strip = Image.fromarray(rgb[shown].reshape(1, -1, 3))
    quant = strip.quantize(colors=colours - 1, method=Image.Quantize.MEDIANCUT,
                           dither=Image.Dither.NONE)
    codes = np.asarray(quant, dtype=np.uint8).reshape(-1) + 1
    pal = quant.getpalette()[:3 * (colours - 1)]
    pal += [0] * (3 * (colours - 1) - len(pal))
    palette = [(0, 0, 0)] + [tuple(pal[i:i + 3]) for i in range(0, len(pal), 3)]
    indices = np.zeros((size, size), dtype=np.uint8)
    indices[shown] = codes
    xor = bytearray()
    for row in indices[::-1]:
        if bits == 4:
            packed = bytes((int(row[i]) << 4) | int(row[i + 1]) for i in range(0, size, 2))
        else:
            packed = row.tobytes()
        xor += packed + bytes(row_bytes(size * bits) - len(packed))
    mask = and_mask(alpha, 128)
    pal_bytes = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in palette)
    body = bytes(xor) + mask
    return bmp_header(size, bits, colours, len(body)) + pal_bytes + body, bits, colours


def true_colour_icon_image(rgb, alpha):
    size = alpha.shape[0]
    bgra = np.dstack([rgb[:, :, 2], rgb[:, :, 1], rgb[:, :, 0], alpha])
    bgra[alpha == 0] = 0
    xor = bgra[::-1].tobytes()
    body = xor + and_mask(alpha, 1)
    return bmp_header(size, 32, 0, len(body)) + body, 32, 0


def icon_bytes():
    images = []
    for size in ICO_SIZES:
        rgb, alpha = icon_image(size)
        images.append((size, indexed_icon_image(rgb, alpha, 16)))
        images.append((size, indexed_icon_image(rgb, alpha, 256)))
        images.append((size, true_colour_icon_image(rgb, alpha)))
    header = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    entries, blobs = b"", b""
    for size, (blob, bits, colours) in images:
        entries += struct.pack("<BBBBHHII", size, size, colours if colours == 16 else 0, 0,
                               1, bits, len(blob), offset)
        blobs += blob
        offset += len(blob)
    return header + entries + blobs


# ---------------------------------------------------------------------------
# 6. Sounds


# The synthesis lives in tools/sounds.py; see its notes on how the two sounds
# are made for the rhythms the game plays them in.


# ---------------------------------------------------------------------------
# 7. Checks, the table of outputs, the preview


def check_gif(data, size):
    image = Image.open(io.BytesIO(data))
    assert image.format == "GIF" and image.mode == "P", "not a palettised GIF"
    assert image.size == size, f"expected {size}, got {image.size}"
    assert getattr(image, "n_frames", 1) == 1, "more than one frame"
    ground = image.info.get("transparency")
    assert ground is not None, "no transparent index"
    palette = image.getpalette()
    assert tuple(palette[3 * ground:3 * ground + 3]) == WHITE, "transparent index is not white"
    w, h = size
    for corner in ((0, 0), (w - 1, 0), (0, h - 1), (w - 1, h - 1)):
        assert image.getpixel(corner) == ground, f"corner {corner} is not ground"
    return image, ground


def check_disc(data, size):
    image, ground = check_gif(data, size)
    indices = np.asarray(image)
    rgb = np.asarray(image.convert("RGB"))
    exact_white = np.all(rgb == 255, axis=2)
    assert np.array_equal(exact_white, indices == ground), "exact white inside the disc"
    # The disc is round: roughly pi/4 of the square is left once white is cut.
    share = 1.0 - exact_white.mean()
    assert abs(share - math.pi / 4) < 0.05, f"disc covers {share:.3f} of its square"


def check_jpeg(data, size):
    image = Image.open(io.BytesIO(data))
    assert image.format == "JPEG" and image.mode == "RGB", "not an RGB JPEG"
    assert image.size == size, f"expected {size}, got {image.size}"
    assert not image.info.get("progressive") and not image.info.get("progression"), "progressive"
    markers = jpeg_markers(data)
    assert markers[0] == 0xE0, "no JFIF header first"
    assert 0xE1 not in markers, "carries EXIF"
    assert 0xC0 in markers and 0xC2 not in markers, "not a baseline JPEG"


def jpeg_markers(data):
    """The markers of a JPEG's header segments, up to the start of the scan."""
    assert data[:2] == b"\xff\xd8", "no SOI"
    markers, pos = [], 2
    while True:
        assert data[pos] == 0xFF, "broken segment chain"
        marker = data[pos + 1]
        markers.append(marker)
        if marker == 0xDA:
            return markers
        pos += 2 + struct.unpack_from(">H", data, pos + 2)[0]


def check_icon(data):
    assert len(data) == 10134, f"icon is {len(data)} bytes, expected 10134"
    reserved, kind, count = struct.unpack_from("<HHH", data, 0)
    assert (reserved, kind, count) == (0, 1, 6), "bad ICONDIR"
    seen = set()
    for i in range(count):
        w, h, colours, _, planes, bits, length, offset = struct.unpack_from("<BBBBHHII", data, 6 + 16 * i)
        header = struct.unpack_from("<IiiHHI", data, offset)
        assert header[0] == 40 and header[1] == w and header[2] == 2 * h, "bad BITMAPINFOHEADER"
        assert header[4] == bits and header[5] == 0, "bad bit depth or compression"
        assert data[offset:offset + 8] != b"\x89PNG\r\n\x1a\n", "PNG image in icon"
        seen.add((w, bits))
    assert seen == {(32, 4), (32, 8), (32, 32), (16, 4), (16, 8), (16, 32)}, seen
    Image.open(io.BytesIO(data)).load()


def decoded(data):
    return np.asarray(Image.open(io.BytesIO(data)).convert("RGB"), dtype=np.float64)


def check_lit_squares(files, s=1):
    """Every lit square shines in the light's colours: in its outer band,
    around the figure, red to orange and saturated, far from a tile that is
    shown and from the yellow frame just outside it."""
    ring = decoded(files["ring_background.jpg"])
    size = TILE * s
    band = edge_band(size, *LIT_BAND)
    for position, ((left, top), slot) in enumerate(RING, start=1):
        symbol = decoded(files[f"symbol{slot}.gif"])
        outside_figure = band & np.all(symbol == 255, axis=2)
        square = ring[top * s:top * s + size, left * s:left * s + size]
        lit = median_colour(square[outside_figure])
        hue, saturation = hue_saturation(lit)
        where = f"the lit square at position {position} (scale {s})"
        assert hue <= 35 and saturation >= 0.6, f"{where} is not red to orange: hue {hue:.0f}, saturation {saturation:.2f}"
        shown = median_colour(symbol[band])
        assert delta_e(lit, shown) >= 40, f"{where} is too close to the tile shown: dE {delta_e(lit, shown):.1f}"
        frame = frame_around(ring, left * s, top * s, size, 2 * s, 5 * s)
        assert delta_e(lit, frame) >= 30, f"{where} is too close to the ring frame: dE {delta_e(lit, frame):.1f}"


def frame_around(picture, left, top, size, near, far):
    """The median colour of the strips from near to far pixels outside a square."""
    strips = [picture[top:top + size, left - far:left - near], picture[top:top + size, left + size + near:left + size + far],
              picture[top - far:top - near, left:left + size], picture[top + size + near:top + size + far, left:left + size]]
    return median_colour(np.concatenate([strip.reshape(-1, 3) for strip in strips if strip.size]))


def check_light_is_found(files):
    """The colour test of the end-to-end test finds exactly the hidden tiles
    of a ring, at its own size and at half size, for two rings that light
    every other tile."""
    ring = decoded(files["ring_background.jpg"])
    for first in (1, 2):
        box = ring.copy()
        hidden = set(range(first, 17, 2))
        for position, ((left, top), slot) in enumerate(RING, start=1):
            if position not in hidden:
                box[top:top + TILE, left:left + TILE] = decoded(files[f"symbol{slot}.gif"])
        # In the window the ring's client area starts at (200, 11): odd rows.
        window = np.zeros((RING_SIZE[1] + 1, RING_SIZE[0], 3))
        window[1:] = box
        half = np.asarray(Image.fromarray(to_u8(window)).reduce(2), dtype=np.float64)
        for position, ((left, top), _) in enumerate(RING, start=1):
            full_square = window[top + 1:top + 1 + TILE, left:left + TILE]
            x, y = left // 2, (top + 1) // 2
            half_square = half[y:y + TILE // 2, x:x + TILE // 2]
            for name, square in (("full", full_square), ("half", half_square)):
                assert looks_lit(square) == (position in hidden), \
                    f"the colour test takes tile {position} at {name} size for {'un' if position in hidden else ''}lit"


def edge_sharpness(rgb, scale):
    """The step between neighbouring pixels (grey, 0..255) at its 99.5th
    percentile, scaled for the size: a picture at twice the size has edges
    twice as long on four times the pixels, so it is taken at 100 - 0.5 / 2."""
    grey = rgb @ np.asarray([0.2126, 0.7152, 0.0722])
    steps = np.concatenate([np.abs(np.diff(grey, axis=1)).ravel(), np.abs(np.diff(grey, axis=0)).ravel()])
    return np.percentile(steps, 100 - 0.5 / scale)


# The heading on the window background, (left, top, width, height) at 1x.
HEADING_BOX = (664, 6, 164, 122)


def check_sharp_twins(files):
    """The pictures at twice the size are as sharp as at their own size: the
    figures' and the heading's edges keep at least 90 % of their step."""
    pairs = [(decoded(files[f"symbol{n}.gif"]), decoded(files[sharp_name(f"symbol{n}.gif")]), f"symbol {n}")
             for n in range(1, 10)]
    l, t, w, h = HEADING_BOX
    one = decoded(files["window_background.jpg"])[t:t + h, l:l + w]
    two = decoded(files[sharp_name("window_background.jpg")])[2 * t:2 * (t + h), 2 * l:2 * (l + w)]
    pairs.append((one, two, "the heading"))
    for one, two, what in pairs:
        kept = edge_sharpness(two, SHARP) / edge_sharpness(one, 1)
        assert kept >= 0.9, f"{what} keeps only {kept:.0%} of its edge sharpness at twice the size"


def check_slot_lamps(files):
    """The blink flashes: a slot's hidden phase (its lamp in the window
    background) and its shown phase (the figure on white) differ in mean
    colour by a contrast of at least 2:1."""
    ground = decoded(files["window_background.jpg"])
    for n in range(1, 10):
        left = slot_left(n)
        off = ground[SLOT_TOP:SLOT_TOP + TILE, left:left + TILE].reshape(-1, 3).mean(axis=0)
        on = decoded(files[f"symbol{n}.gif"]).reshape(-1, 3).mean(axis=0)
        assert contrast(off, on) >= 2.0, f"slot {n}'s blink contrasts only {contrast(off, on):.2f}:1"


def check_coin_plate(files):
    """The plate behind the coin total stands out from the ground round it by
    a contrast of at least 2:1 (both by their mean colours)."""
    ground = decoded(files["window_background.jpg"])
    left, top, right, bottom = COIN_PLATE
    r = COIN_PLATE_RADIUS
    plate = np.zeros(ground.shape[:2], dtype=bool)
    plate[top + r:bottom - r, left + r:right - r] = True
    for box in (COIN_TOTAL_BOX, COINS_CAPTION_BOX):
        bl, bt, bw, bh = box
        plate[bt:bt + bh, bl:bl + bw] = False
    around = np.zeros_like(plate)
    around[top - 12:bottom + 12, left - 12:min(right + 12, CLIENT_WIDTH)] = True
    around[top - 4:bottom + 4, left - 4:right + 4] = False
    ratio = contrast(ground[plate].mean(axis=0), ground[around].mean(axis=0))
    assert ratio >= 2.0, f"the coin plate contrasts only {ratio:.2f}:1 with its surroundings"


def check_png_icon(data, size):
    image = Image.open(io.BytesIO(data))
    assert image.format == "PNG" and image.mode == "RGBA", "not an RGBA PNG"
    assert image.size == (size, size), f"expected {size} x {size}, got {image.size}"
    alpha = np.asarray(image)[:, :, 3]
    for corner in ((0, 0), (size - 1, 0), (0, size - 1), (size - 1, size - 1)):
        assert alpha[corner] == 0, f"corner {corner} of the {size} icon is not clear"
    # The badge is round: about pi/4 of the square is covered.
    assert abs(alpha.mean() / 255.0 - math.pi / 4) < 0.06, f"the {size} icon covers {alpha.mean() / 255:.3f}"


def check_wav(data, rate, frames):
    assert data[:4] == b"RIFF" and data[8:12] == b"WAVE", "not RIFF WAVE"
    assert struct.unpack_from("<I", data, 4)[0] == len(data) - 8, "bad RIFF size"
    assert data[12:16] == b"fmt " and struct.unpack_from("<I", data, 16)[0] == 16, "bad fmt chunk"
    fmt = struct.unpack_from("<HHIIHH", data, 20)
    assert fmt == (1, 2, rate, rate * 4, 4, 16), f"bad format {fmt}"
    assert data[36:40] == b"data", "data chunk not at 36"
    length = struct.unpack_from("<I", data, 40)[0]
    assert length == frames * 4 and len(data) == 44 + length, "bad data length"
    stereo = np.frombuffer(data, dtype="<i2", offset=44).reshape(-1, 2)
    assert np.array_equal(stereo[:, 0], stereo[:, 1]), "channels differ"
    return stereo[:, 0]


# The sharp set: every picture the window shows, drawn again at twice its
# size from the same sources, for screens that draw the game at scale 2 or
# more. The game reads and compares only the pictures at their own size.
SHARP = 2
SHARP_SUFFIX = "_2x"
SHARP_JPEG_QUALITY = 84   # the browser carries these too; at 2x the eye forgives more


def sharp_name(name):
    stem, ext = os.path.splitext(name)
    return f"{stem}{SHARP_SUFFIX}{ext}"


def pictures(s):
    """The window's pictures at scale s, as {file name at scale 1: bytes}."""
    files = {}
    tiles = {}
    for slot in range(1, 10):
        data, tile_figure = symbol_picture(slot, s)
        files[f"symbol{slot}.gif"] = data
        tiles[slot] = tile_figure
    for name, size, shades, pointing, label in (
            ("plus", 32, ORANGE_DISC, "right", None), ("plus_hover", 32, GREEN_DISC, "right", None),
            ("minus", 32, ORANGE_DISC, "left", None), ("minus_hover", 32, GREEN_DISC, "left", None),
            ("go", 128, ORANGE_DISC, "right", "GO"), ("go_hover", 128, GREEN_DISC, "right", "GO")):
        files[f"{name}.gif"] = disc_picture(size * s, shades, pointing, label)
    quality = 90 if s == 1 else SHARP_JPEG_QUALITY
    files["centre.jpg"] = jpeg_bytes(centre_picture(s), quality)
    # The ring shows the centre as the player sees it: decoded from its JPEG.
    centre_seen = np.asarray(Image.open(io.BytesIO(files["centre.jpg"])).convert("RGB"),
                             dtype=np.float64)
    files["ring_background.jpg"] = jpeg_bytes(ring_background(tiles, centre_seen, s), quality)
    files["window_background.jpg"] = jpeg_bytes(window_background(s), quality)
    return files


def make_all():
    """Every asset as {file name: bytes}."""
    files = pictures(1)
    for name, data in pictures(SHARP).items():
        files[sharp_name(name)] = data
    # The upright phone's window background: one size only (a phone draws at
    # scale 2 or 3 and enlarges it smoothly).
    files["portrait_background.jpg"] = jpeg_bytes(portrait_background.portrait_background(sys.modules[__name__]))
    files["icon.ico"] = icon_bytes()
    for size in ICON_SIZES:
        if size not in ICO_SIZES:
            files[f"icon_{size}.png"] = icon_png(size)
    files["step.wav"] = sounds.step_sound()
    files["coin.wav"] = sounds.coin_sound()
    return files


def check_pictures(files, s, dims):
    """The window's pictures at scale s ({name at scale 1: bytes}): formats,
    sizes, the white transparent index, and the light."""
    def size(w, h):
        return (w * s, h * s)

    for slot in range(1, 10):
        dims[f"symbol{slot}.gif"] = check_gif(files[f"symbol{slot}.gif"], size(TILE, TILE))[0].size
    symbols = [files[f"symbol{slot}.gif"] for slot in range(1, 10)]
    assert len(set(symbols)) == 9, "two symbols are the same picture"
    for name in ("plus", "plus_hover", "minus", "minus_hover"):
        check_disc(files[f"{name}.gif"], size(32, 32))
        dims[f"{name}.gif"] = size(32, 32)
    for name in ("go", "go_hover"):
        check_disc(files[f"{name}.gif"], size(128, 128))
        dims[f"{name}.gif"] = size(128, 128)
    for name, box in (("centre.jpg", CENTRE_SIZE), ("ring_background.jpg", RING_SIZE),
                      ("window_background.jpg", WINDOW_SIZE)):
        check_jpeg(files[name], size(*box))
        dims[name] = size(*box)
    check_lit_squares(files, s)


def check_all(files):
    dims = {}
    check_pictures(files, 1, dims)
    sharp = {name: files[sharp_name(name)] for name in dims}
    sharp_dims = {}
    check_pictures(sharp, SHARP, sharp_dims)
    dims.update({sharp_name(name): size for name, size in sharp_dims.items()})
    check_light_is_found(files)
    check_sharp_twins(files)
    check_slot_lamps(files)
    check_coin_plate(files)
    check_jpeg(files["portrait_background.jpg"], portrait_background.SIZE)
    dims["portrait_background.jpg"] = portrait_background.SIZE
    check_icon(files["icon.ico"])
    dims["icon.ico"] = "32x32, 16x16 (x3)"
    for size in ICON_SIZES:
        if size not in ICO_SIZES:
            check_png_icon(files[f"icon_{size}.png"], size)
            dims[f"icon_{size}.png"] = (size, size)
    step = check_wav(files["step.wav"], 44100, 27500)
    assert len(files["step.wav"]) == 110044
    sounds.check_sound(step, 44100, 27500)
    coin = check_wav(files["coin.wav"], 22050, 17500)
    assert len(files["coin.wav"]) == 70044
    sounds.check_sound(coin, 22050, 17500)
    sounds.check_bell(step, 44100)
    sounds.check_metal(coin, 22050)
    dims["step.wav"] = "27500 frames"
    dims["coin.wav"] = "17500 frames"
    return dims


def cut_white(picture, ground, left, top):
    """Pastes a button picture over a ground with its exact-white pixels cut away."""
    rgb = np.asarray(picture.convert("RGB"))
    keep = ~np.all(rgb == 255, axis=2)
    h, w = keep.shape
    region = ground[top:top + h, left:left + w]
    region[keep] = rgb[keep]


def preview(files, folder):
    """Writes window_mock.png and contact_sheet.png into folder."""
    def load(name):
        return Image.open(io.BytesIO(files[name])).convert("RGB")

    window = np.array(load("window_background.jpg"))
    box = window[10:460, 199:651]
    box[...] = 0
    box[1:-1, 1:-1] = np.asarray(load("ring_background.jpg"))
    inner = box[1:-1, 1:-1]
    hidden = {2, 7}
    for pos, ((left, top), slot) in enumerate(RING, start=1):
        if pos not in hidden:
            inner[top:top + TILE, left:left + TILE] = np.asarray(load(f"symbol{slot}.gif"))
    cl, ct = CENTRE_PLACE
    inner[ct:ct + 170, cl:cl + 255] = np.asarray(load("centre.jpg"))
    label_font = ImageFont.truetype(LATIN_FONT, 44)
    small_font = ImageFont.truetype(LATIN_FONT, 18)
    mock = Image.fromarray(window)
    draw = ImageDraw.Draw(mock)

    def label(left, top, w, h, colour, text, font, border=True):
        draw.rectangle((left, top, left + w - 1, top + h - 1), fill=colour,
                       outline=(0, 0, 0) if border else None)
        draw.text((left + w / 2, top + h / 2), text, font=font, fill="white", anchor="mm")

    label(199 + 1 + 97, 10 + 1 + 272, 256, 80, (255, 128, 0), "0", label_font, False)
    label(679, 172, 136, 136, (255, 128, 0), "100", label_font)
    window = np.array(mock)
    cut_white(load("go.gif"), window, 680, 326)
    mock = Image.fromarray(window)
    draw = ImageDraw.Draw(mock)
    for n in range(1, 10):
        x = 32 + 88 * (n - 1)
        label(x, 466, 80, 29, (251, 201, 51), f"×{MULTIPLES[n - 1]}", small_font)
        mock.paste(load(f"symbol{n}.gif"), (x, 501))
        label(x, 589, 80, 56, (251, 201, 51), "00", label_font)
    window = np.array(mock)
    minus_left = [39, 127, 216, 304, 392, 479, 568, 655, 744]
    for n, left in enumerate(minus_left, start=1):
        top = 648 if n == 8 else 649
        cut_white(load("minus_hover.gif" if n == 3 else "minus.gif"), window, left, top)
        cut_white(load("plus_hover.gif" if n == 5 else "plus.gif"), window, left + 34, top)
    Image.fromarray(window).save(os.path.join(folder, "window_mock.png"))

    # Contact sheet: symbols twice size on white, discs over orange, the icon.
    sheet = Image.new("RGB", (1100, 980), (235, 235, 235))
    draw = ImageDraw.Draw(sheet)
    for n in range(1, 10):
        sheet.paste(load(f"symbol{n}.gif"), (10 + 100 * (n - 1), 10))
        draw.text((10 + 100 * (n - 1), 92), f"{n}: {SLOT_FIGURES[n - 1][1]}", fill="black")
    ground = np.zeros((300, 1000, 3), dtype=np.uint8)
    ground[...] = GROUND_ORANGE
    for i, name in enumerate(("plus", "plus_hover", "minus", "minus_hover")):
        disc = load(f"{name}.gif")
        big = disc.resize((128, 128), Image.NEAREST)
        cut_white(big, ground, 10 + 140 * i, 10)
        cut_white(disc, ground, 10 + 140 * i, 150)
    cut_white(load("go.gif"), ground, 580, 10)
    cut_white(load("go_hover.gif"), ground, 720, 10)
    sheet.paste(Image.fromarray(ground), (0, 110))
    # The icon at every size, on a dark and on a light panel, and the 16 and
    # the 32 four times enlarged.
    for row, panel in enumerate(((36, 36, 42), (246, 246, 246))):
        top = 420 + 280 * row
        sheet.paste(Image.new("RGB", (1000, 272), panel), (0, top))
        x = 10
        for i, size in enumerate(ICON_SIZES + (16, 32)):
            enlarged = i >= len(ICON_SIZES)
            rgb, alpha = icon_image(size)
            im = Image.fromarray(np.dstack([rgb, alpha]), "RGBA")
            if enlarged:
                im = im.resize((size * 4, size * 4), Image.NEAREST)
            sheet.paste(im, (x, top + 8), im)
            x += im.width + 10
    sheet.paste(load("centre.jpg"), (740, 110))
    sheet.save(os.path.join(folder, "contact_sheet.png"))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--preview", metavar="DIR",
                        help="also write window_mock.png and contact_sheet.png into DIR")
    args = parser.parse_args()
    if not os.path.isdir(ASSETS) or not os.path.isdir(DESKTOP_ICONS):
        sys.exit("run from the repository root: assets/ or data/icons/hicolor/ not found")

    files = make_all()
    dims = check_all(files)
    for name, data in files.items():
        with open(os.path.join(ASSETS, name), "wb") as out:
            out.write(data)
    # Re-read what was written, so the table reports the files themselves.
    written = {}
    for name in files:
        with open(os.path.join(ASSETS, name), "rb") as f:
            written[name] = f.read()
    assert written == files
    check_all(written)

    for path, data in desktop_icons().items():
        check_png_icon(data, int(path.split("x")[0]))
        target = os.path.join(DESKTOP_ICONS, path)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, "wb") as out:
            out.write(data)

    print(f"{'file':<26}{'pixels / frames':<22}{'bytes':>8}")
    for name, data in files.items():
        size = dims[name]
        shown = f"{size[0]}x{size[1]}" if isinstance(size, tuple) else size
        print(f"{name:<26}{shown:<22}{len(data):>8}")

    if args.preview:
        os.makedirs(args.preview, exist_ok=True)
        preview(files, args.preview)


if __name__ == "__main__":
    main()
