"""The round buttons: plus and minus under each slot, and GO, each in orange
and, for the mouse over it, in green. A disc is a coloured body lit from the
upper left, a light arrow with rounded corners, and a light grey rim; GO's
arrow carries the word.

The game cuts every exact-white pixel of these buttons away, so the ground
round a disc is exactly white and nothing on the disc is.
"""

import math

import numpy as np
from PIL import Image, ImageDraw, ImageFont

from encoders import gif_bytes
from lettering import LATIN_FONT
from raster import WHITE, lerp, smoothstep, to_u8

# Light parts of the discs must never be exactly white: the game cuts every
# exact-white pixel of a bet button or GO away.
NEAR_WHITE = (250, 250, 250)
# The orange of the window ground behind the bet buttons and GO; the discs'
# outer edges are smoothed toward it so they sit cleanly on the window.
GROUND_ORANGE = (246, 134, 28)

ORANGE_DISC = ((255, 184, 77), (252, 128, 8), (214, 88, 0))
GREEN_DISC = ((150, 232, 110), (60, 184, 52), (28, 128, 30))

# Every disc picture: its name, its size, its shades, where its arrow points
# and the word on the arrow.
DISCS = (("plus", 32, ORANGE_DISC, "right", None), ("plus_hover", 32, GREEN_DISC, "right", None),
         ("minus", 32, ORANGE_DISC, "left", None), ("minus_hover", 32, GREEN_DISC, "left", None),
         ("go", 128, ORANGE_DISC, "right", "GO"), ("go_hover", 128, GREEN_DISC, "right", "GO"))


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

