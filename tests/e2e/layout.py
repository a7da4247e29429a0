"""Where things are in the game's window, in its client coordinates at scale
1: the places every end-to-end and browser test clicks, taps and looks at.

The desktop arrangement (839 x 681) is the window's on every platform; the
upright one (660 x 1080, Upright) is the browser's on a phone held upright.
"""

CLIENT_SIZE = (839, 681)
GO_CENTRE = (744, 390)
GO_RECT = (680, 326, 128, 128)
TOTAL_RECT = (679, 172, 136, 136)                # the coin total: white digits on orange in a grey frame
TOTAL_TEXT = (689, 212, 116, 56)                 # the digits' part of it, inside the frame
RING_RECT = (200, 11, 440, 440)                  # the ring of tiles, where the light runs
HEADING_RECT = (664, 6, 164, 122)                # the game's name above the coin total
PENDING_RECT = (200 + 97, 11 + 272, 256, 80)     # in the picture box at (199, 10) with a 1-px border
AWAY = (20, 300)                                 # window background, no control there
MARK_POINT = (16, 14)                            # inside the mute mark, on its dark plate
PLUS_LEFT = (73, 161, 250, 338, 426, 513, 602, 689, 778)
MINUS_LEFT = (39, 127, 216, 304, 392, 479, 568, 655, 744)
ARROW_TOP = (649, 649, 649, 649, 649, 649, 649, 648, 649)      # slot 8's arrows sit a pixel higher
TILE_PLACES = ((9, 8), (97, 8), (185, 8), (273, 8), (361, 8), (361, 96), (361, 184), (361, 272),
               (361, 360), (273, 360), (185, 360), (97, 360), (9, 360), (9, 272), (9, 184), (9, 96))

# The message box lies in the middle of the window left of the coin total:
# its caption strip in the game's orange, then the text and the OK button on
# the light panel.
BOX_CAPTION = ((340, 270), (500, 270))
BOX_PANEL = ((340, 368), (500, 368))
BOX_OK = (339, 396)
# Beneath the box, dimmed but seen: the window background and the coin total,
# clear of the widest box (the gift's) and of its shadow.
BOX_DIMMED = ((40, 20), (660, 20), (120, 476), (679 + 3, 172 + 3), (679 + 130, 172 + 70))


def slot_x(n):
    """The left edge of slot n's column (1 to 9)."""
    return 32 + 88 * (n - 1)


def bet_rect(n):
    return (slot_x(n), 589, 80, 56)


def multiple_rect(n):
    """The label of slot n's multiple ("×50" ...)."""
    return (slot_x(n), 466, 80, 29)


def slot_button_rect(n):
    return (slot_x(n), 501, 80, 80)


def plus_centre(n):
    return (PLUS_LEFT[n - 1] + 16, ARROW_TOP[n - 1] + 16)


def minus_centre(n):
    return (MINUS_LEFT[n - 1] + 16, ARROW_TOP[n - 1] + 16)


def tile_rect(position):
    """Ring position 1 to 16, clockwise from the top left."""
    x, y = TILE_PLACES[position - 1]
    return (RING_RECT[0] + x, RING_RECT[1] + y, 80, 80)


def inner(rect):
    """The rectangle without its 1-pixel border."""
    x, y, w, h = rect
    return (x + 1, y + 1, w - 2, h - 2)


def centre(rect):
    x, y, w, h = rect
    return (x + w // 2, y + h // 2)


class Upright:
    """The arrangement of a phone held upright: the ring on top, the coin
    total and GO beside it, the nine figures below in three rows of cells."""

    CLIENT_SIZE = (660, 1080)
    SQUARE = 82                                   # the square a bet button takes presses in
    GO_RECT = (496, 318, 128, 128)
    TOTAL_RECT = (492, 164, 136, 136)
    PENDING_RECT = (8 + 1 + 97, 8 + 1 + 272, 256, 80)  # in the ring's picture box
    BOX_MIDDLE = (230, 480, 200, 60)              # inside any box over the arrangement
    # A box stands left of the coin total, centred in the room there
    # (8 to 484), so its OK is centred at x 246 whatever the text's width.
    BOX_OK = (182, 555, 128, 82)

    @staticmethod
    def cell(n):
        return 220 * ((n - 1) % 3), 466 + 204 * ((n - 1) // 3)

    @staticmethod
    def bet_rect(n):
        x, y = Upright.cell(n)
        return x + 122, y + 49, 80, 56

    @staticmethod
    def plus_square(n):
        x, y = Upright.cell(n)
        return x + 120, y + 120, Upright.SQUARE, Upright.SQUARE

    @staticmethod
    def minus_square(n):
        x, y = Upright.cell(n)
        return x + 18, y + 120, Upright.SQUARE, Upright.SQUARE
