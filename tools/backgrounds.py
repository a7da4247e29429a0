"""The backgrounds: the ring's yellow board with its lit squares, and the
window's orange ground with figures, the game's name, the slots' lamps and
the coin plate. The upright phone's window background
(portrait_background.py) stands on the same sunny ground.
"""

import numpy as np

import glows
from figures import figure
from layout import (CENTRE_PLACE, CENTRE_SIZE, CLIENT_WIDTH, COIN_PLATE, COIN_PLATE_RADIUS,
                    COINS_CAPTION_BOX, HEADING_MARGIN, RING, RING_SIZE, SLOT_TOP, TILE, WINDOW_SIZE,
                    slot_left)
from lettering import boxed_caption, title
from raster import lay, lay_shadow, lerp, paint, smoothstep


def sunny_ground(size, sun, ray_reach, glow_reach, s=1):
    """Orange ground of size (w, h), lighter at the top, with soft rays from
    a sun at (x, y) just above the top edge that fade over about ray_reach
    pixels, and a glow round the sun glow_reach wide; all times s."""
    w, h = (v * s for v in size)
    y, x = (np.mgrid[0:h, 0:w].astype(np.float64) + 0.5) / s - 0.5   # in the 1x picture's pixels
    ground = lerp((255, 170, 60), (240, 112, 10), np.clip(y / size[1], 0, 1) ** 0.9)
    sx, sy = sun
    angle = np.arctan2(y - sy, x - sx)
    dist = np.hypot(x - sx, y - sy)
    rays = smoothstep(0.15, 0.85, 0.5 + 0.5 * np.cos(angle * 30.0))
    fade = np.exp(-dist / ray_reach)
    paint(ground, rays * fade * 0.38, (255, 236, 150))
    glow = np.exp(-(dist / glow_reach) ** 2)
    paint(ground, glow * 0.35, (255, 240, 170))
    return ground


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
    ground = sunny_ground(WINDOW_SIZE, (430.0, -70.0), 650.0, 260.0, s)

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

    # The coin plate, then the game's name in the top-right corner above the
    # coin total, clear of the window's right edge, and the coin total's
    # caption on the plate between the two.
    glows.coin_plate(ground, tuple(v * s for v in COIN_PLATE), COIN_PLATE_RADIUS * s, s)
    for ink in title(ground, 745, 36, 44, 92, 7, s):
        assert ink[2] <= (CLIENT_WIDTH - HEADING_MARGIN) * s, f"the heading reaches x = {ink[2]}"
        assert ink[3] <= COIN_PLATE[1] * s, f"the heading runs into the coin plate: {ink}"
    boxed_caption(ground, "COINS", COINS_CAPTION_BOX, 23, s)
    return ground

