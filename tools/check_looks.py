"""Checks of how the pictures look to a player: every lit square of the ring
shines red to orange, far from a tile shown and from the ring's frame; the
end-to-end test's colour test finds exactly the hidden tiles, in the window
and at half size; the pictures at twice the size keep their edges sharp; a
slot's blink flashes; the coin plate stands out from the ground round it.

Pictures are decoded from their files, as float arrays (see raster.py).
"""

import io

import numpy as np
from PIL import Image

from colour import LIT_BAND, contrast, delta_e, hue_saturation, is_light
from layout import (CLIENT_WIDTH, COIN_PLATE, COIN_PLATE_RADIUS, COIN_TOTAL_BOX,
                    COINS_CAPTION_BOX, HEADING_BOX, RING, RING_SIZE, SHARP, SLOT_TOP, TILE,
                    sharp_name, slot_left)
from raster import to_u8


def median_colour(pixels):
    """The per-channel median of an N x 3 array of colours."""
    return np.median(np.asarray(pixels, dtype=np.float64).reshape(-1, 3), axis=0)


def edge_band(size, inner, outer):
    """A size x size mask of the pixels whose distance to the square's edge
    is from inner to outer pixels (scaled with size from an 80-pixel tile)."""
    k = size / 80.0
    i = np.arange(size)
    to_edge = np.minimum(i, size - 1 - i)
    d = np.minimum(to_edge[:, None], to_edge[None, :])
    return (d >= inner * k) & (d < outer * k)


def looks_lit(square):
    """The end-to-end test's colour test: whether a tile's square (H x W x 3,
    any size) shows the light in the median colour of its outer band."""
    return is_light(median_colour(square[edge_band(square.shape[0], *LIT_BAND)]))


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
        assert is_light(lit), f"{where} is not red to orange: hue {hue:.0f}, saturation {saturation:.2f}"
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
