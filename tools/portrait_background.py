"""The window background of the arrangement for a phone held upright.

The same orange ground with soft rays as the desktop's window background,
660 x 1080: the heading and the COINS caption in the column beside the ring,
above the coin total and GO, and a soft lighter panel behind each of the nine
slots of the 3 x 3 grid, so that a slot's figure, bet and buttons read as one,
with a round pad under each minus and plus button as large as the square that
takes a finger.

It draws with the brushes of the desktop's pictures (the sunny ground of
backgrounds.py, the lettering of lettering.py), so a change of style there
reaches this picture too. The places below are those of
ui/main_window/portrait_places.h.
"""

import numpy as np
from PIL import Image, ImageDraw, ImageFilter

from backgrounds import sunny_ground
from lettering import boxed_caption, title
from raster import paint

SIZE = (660, 1080)
COLUMN_CENTRE = 560            # of the column beside the ring (x 468 to 652)
COINS_CAPTION_BOX = (492, 130, 136, 30)
COIN_TOTAL_TOP = 164
CELL = (220, 204)
GRID_TOP = 466
PANEL_INSET = (8, 0)           # of a slot's panel inside its cell
PANEL_RADIUS = 18
# The middles of a slot's minus and plus squares in its cell, and the pad
# drawn under each, so that the whole square reads as the button.
PAD_CENTRES = ((59, 161), (161, 161))
PAD_RADIUS = 38


def panels(size, grid=(0, GRID_TOP)):
    """The coverage of the nine slot panels, softened at their edges, 0..1.
    grid: the corner of slot 1's cell."""
    mask = Image.new("L", size, 0)
    draw = ImageDraw.Draw(mask)
    cw, ch = CELL
    for n in range(9):
        left = grid[0] + cw * (n % 3) + PANEL_INSET[0]
        top = grid[1] + ch * (n // 3) + PANEL_INSET[1]
        draw.rounded_rectangle((left, top, left + cw - 2 * PANEL_INSET[0] - 1, top + ch - 3),
                               PANEL_RADIUS, fill=255)
    return np.asarray(mask.filter(ImageFilter.GaussianBlur(1.5)), dtype=np.float64) / 255.0


def pads(size, grid=(0, GRID_TOP)):
    """The coverage of the round pads under the minus and plus buttons, and of their rims, 0..1."""
    fill, rim = Image.new("L", size, 0), Image.new("L", size, 0)
    cw, ch = CELL
    for n in range(9):
        left, top = grid[0] + cw * (n % 3), grid[1] + ch * (n // 3)
        for dx, dy in PAD_CENTRES:
            x, y, r = left + dx, top + dy, PAD_RADIUS
            ImageDraw.Draw(rim).ellipse((x - r, y - r, x + r, y + r), fill=255)
            ImageDraw.Draw(fill).ellipse((x - r + 3, y - r + 3, x + r - 3, y + r - 3), fill=255)
    soft = lambda im: np.asarray(im.filter(ImageFilter.GaussianBlur(1.0)), dtype=np.float64) / 255.0  # noqa: E731
    return soft(fill), soft(rim)


def portrait_background():
    """Orange ground with soft rays, the heading beside the ring, slot panels."""
    ground = sunny_ground(SIZE, (330.0, -90.0), 800.0, 320.0)
    cover = panels(SIZE)
    paint(ground, cover * 0.30, (255, 246, 214))
    pad, rim = pads(SIZE)
    paint(ground, rim * 0.55, (214, 96, 8))
    paint(ground, pad * 0.55, (255, 238, 196))

    for ink in title(ground, COLUMN_CENTRE, 32, 40, 88, 6):
        assert 468 <= ink[0] and ink[2] <= 652, f"the heading leaves its column: {ink}"
        assert ink[3] <= COINS_CAPTION_BOX[1], f"the heading runs into the caption: {ink}"
    boxed_caption(ground, "COINS", COINS_CAPTION_BOX, 23)
    _, top, _, height = COINS_CAPTION_BOX
    assert top + height <= COIN_TOTAL_TOP, "the COINS caption runs into the coin total"
    return ground
