"""The window background of the arrangement for a phone held sideways (and a
tablet played by touch).

The same sunny ground as the other arrangements, 1144 x 660: the ring at the
left with the COINS caption, the coin total and GO below it (and beside
them the room where the page puts its own buttons), and the nine slots'
grid at the right with the upright arrangement's panels and pads, so
that each square that takes a finger reads as its button. The places below
are those of ui/main_window/landscape_places.h.
"""

from backgrounds import sunny_ground
from lettering import boxed_caption
from portrait_background import pads, panels
from raster import paint

SIZE = (1144, 660)
GRID = (476, 24)               # the corner of slot 1's cell
COINS_CAPTION_BOX = (16, 468, 136, 30)
COIN_TOTAL_TOP = 504


def landscape_background():
    """Orange ground with soft rays, the COINS caption, slot panels."""
    ground = sunny_ground(SIZE, (572.0, -90.0), 900.0, 320.0)
    cover = panels(SIZE, GRID)
    paint(ground, cover * 0.30, (255, 246, 214))
    pad, rim = pads(SIZE, GRID)
    paint(ground, rim * 0.55, (214, 96, 8))
    paint(ground, pad * 0.55, (255, 238, 196))
    boxed_caption(ground, "COINS", COINS_CAPTION_BOX, 23)
    _, top, _, height = COINS_CAPTION_BOX
    assert top + height <= COIN_TOTAL_TOP, "the COINS caption runs into the coin total"
    return ground
