"""The pictures of the game's window, at its own size (s = 1) or drawn
again at a scale s from the same sources: the nine symbol tiles, the discs,
the centre picture and the two backgrounds.
"""

import io

import numpy as np
from PIL import Image, ImageFont

from backgrounds import ring_background, window_background
from discs import DISCS, disc_picture
from encoders import gif_bytes, jpeg_bytes
from figures import figure
from layout import CENTRE_SIZE, FIGURE_BOX, SHARP_JPEG_QUALITY, TILE, WIN_CAPTION_BOX
from lettering import HEADING_FONT, boxed_caption, heading
from raster import centred_place, lay, lay_shadow, lerp, paint, to_u8, triangle_cover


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
    boxed_caption(ground, "WIN", WIN_CAPTION_BOX, 19, s)
    font = ImageFont.truetype(HEADING_FONT, 44 * s)
    heading(ground, "大转盘", font, (w // 2, 29 * s), (255, 214, 64), (255, 120, 0),
            (176, 24, 0), 5 * s, 2 * s, s)
    return ground


def pictures(s):
    """The window's pictures at scale s, as {file name at scale 1: bytes}."""
    files = {}
    tiles = {}
    for slot in range(1, 10):
        data, tile_figure = symbol_picture(slot, s)
        files[f"symbol{slot}.gif"] = data
        tiles[slot] = tile_figure
    for name, size, shades, pointing, label in DISCS:
        files[f"{name}.gif"] = disc_picture(size * s, shades, pointing, label)
    quality = 90 if s == 1 else SHARP_JPEG_QUALITY
    files["centre.jpg"] = jpeg_bytes(centre_picture(s), quality)
    # The ring shows the centre as the player sees it: decoded from its JPEG.
    centre_seen = np.asarray(Image.open(io.BytesIO(files["centre.jpg"])).convert("RGB"),
                             dtype=np.float64)
    files["ring_background.jpg"] = jpeg_bytes(ring_background(tiles, centre_seen, s), quality)
    files["window_background.jpg"] = jpeg_bytes(window_background(s), quality)
    return files
