"""What the game's window shows, read from a screenshot at the layout's
places: which ring tiles are lit and which hidden, the win marker over a bet
label, GO's green under the pointer."""
import looks
from layout import bet_rect, tile_rect

MARKER_YELLOW = (251, 201, 51)


def lit_tiles(image):
    """Ring positions that the colour test finds lit: the square shines red
    to orange in its outer band."""
    return [p for p in range(1, 17) if looks.is_lit(image.crop(tile_rect(p)), 80)]


def lit_tiles_at_half_size(image):
    """The same, in the window shrunk to half its size."""
    return [p for p in range(1, 17) if looks.is_lit_at_half_size(image, tile_rect(p))]


def hidden_tiles(image, normal):
    """Ring positions whose tile does not show its picture (normal, by position)."""
    return [p for p in range(1, 17) if image.crop(tile_rect(p)) != normal[p]]


def green_pixels(image, rect):
    return sum(1 for _, _, (r, g, b) in image.pixels(rect) if g > r + 40 and g > b + 40)


def has_marker(image, n):
    """The marker (no border, #FBC933) covers bet label n: its dark frame is gone."""
    return all(rgb == MARKER_YELLOW for rgb in image.frame_pixels(bet_rect(n)))


def has_border(image, n):
    return not any(rgb == MARKER_YELLOW for rgb in image.frame_pixels(bet_rect(n)))


def marked_slots(image):
    """The bet labels the marker covers."""
    return [n for n in range(1, 10) if has_marker(image, n)]
