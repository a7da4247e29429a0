"""Where everything stands in the game's window, and what each slot shows, as
the pictures need it. Sizes and places are those of the pictures at their own
size; a picture drawn at scale s multiplies them by s.
"""

import os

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
# The heading on the window background, (left, top, width, height) at 1x.
HEADING_BOX = (664, 6, 164, 122)

# The sharp set: every picture the window shows, drawn again at twice its
# size from the same sources, for screens that draw the game at scale 2 or
# more. The game reads and compares only the pictures at their own size.
SHARP = 2
SHARP_SUFFIX = "_2x"
SHARP_JPEG_QUALITY = 84   # the browser carries these too; at 2x the eye forgives more


def sharp_name(name):
    stem, ext = os.path.splitext(name)
    return f"{stem}{SHARP_SUFFIX}{ext}"


def inside(extent, box):
    """Whether the box (left, top, right, bottom) extent lies within box."""
    return (extent[0] >= box[0] and extent[1] >= box[1]
            and extent[2] <= box[2] and extent[3] <= box[3])
