"""The lights of the pictures: the lit squares of the ring, the lamps under
the slot buttons and the plate behind the coin total.

Every size here is given for the pictures at their own size and multiplied by
the drawing's scale s (1, or 2 for the sharp set), so both sets show the same
light.

- A lit square is a lamp: hot and bright around its figure, through orange to
  a deep red at its edges, with a bright inner rim and a dark-red edge line
  that keep it apart from the yellow ring frame.
- A slot lamp is the ground a slot button stands on: a deep red square that
  glows orange in its middle, so that the blink's hidden phase flashes red
  against the figure on white.
- The coin plate is a dark panel with a gold rim behind the coin total and
  its caption, so that the orange total stands out from the orange ground.
"""

import numpy as np
from PIL import Image, ImageFilter

from raster import lerp, smoothstep, to_u8

# The lit square, from its middle (0) to the middle of an edge (1).
LIT_STOPS = [(0.0, (255, 222, 110)), (0.40, (255, 170, 40)), (0.70, (250, 110, 18)),
             (0.92, (226, 52, 10)), (1.10, (190, 24, 6))]
LIT_HALO = (255, 236, 150)     # the hot glow round the figure
LIT_RIM = (255, 178, 70)       # the bright line inside the edge
LIT_EDGE = (110, 10, 0)        # the dark line at the edge

LAMP_STOPS = [(0.0, (255, 150, 40)), (0.45, (236, 80, 16)), (0.85, (196, 30, 8)), (1.10, (150, 14, 4))]
LAMP_REACH = 7                 # how far the lamp's glow spreads round the slot, at scale 1

PLATE_FACE = ((122, 26, 8), (84, 12, 2))   # top and bottom of the plate
PLATE_RIM = (255, 204, 64)


def soft(alpha, radius):
    """An alpha map (0..1) blurred with a Gaussian of radius pixels."""
    image = Image.fromarray(to_u8(alpha * 255.0), mode="L")
    return np.asarray(image.filter(ImageFilter.GaussianBlur(radius)), dtype=np.float64) / 255.0


def rounded_square_distance(size):
    """0 in the middle of a size x size square, 1 along the middle of its
    edges, a little more in its corners: a rounded square's rings."""
    y, x = (np.mgrid[0:size, 0:size].astype(np.float64) + 0.5)
    c = size / 2.0
    u, v = np.abs(x - c) / c, np.abs(y - c) / c
    return (u ** 5 + v ** 5) ** 0.2


def ramp(d, stops):
    places = np.asarray([s for s, _ in stops])
    return np.dstack([np.interp(d, places, [colour[i] for _, colour in stops]) for i in range(3)])


def lit_square(size, figure_alpha, s):
    """The lit square of one tile (size x size, float RGB), before its figure
    is laid on it; figure_alpha is the figure's coverage on the tile."""
    col = ramp(rounded_square_distance(size), LIT_STOPS)
    halo = soft(np.clip(figure_alpha * 1.6, 0.0, 1.0), 4.0 * s)
    col = lerp(col, LIT_HALO, np.clip(halo * 1.5, 0.0, 0.9))
    y, x = (np.mgrid[0:size, 0:size].astype(np.float64) + 0.5)
    edge = np.minimum(np.minimum(x, size - x), np.minimum(y, size - y)) / s
    rim = smoothstep(1.4, 2.0, edge) * (1.0 - smoothstep(2.6, 3.2, edge))
    col = lerp(col, LIT_RIM, rim * 0.85)
    return lerp(col, LIT_EDGE, 1.0 - smoothstep(0.9, 1.6, edge))


def slot_lamp(ground, left, top, size, s):
    """Paints the lamp a slot button stands on, at (left, top), size x size,
    with its glow spreading round it."""
    reach = int(LAMP_REACH * s)
    x0, y0 = left - reach, top - reach
    span = size + 2 * reach
    region = ground[y0:y0 + span, x0:x0 + span]
    inside = np.zeros((span, span))
    inside[reach:reach + size, reach:reach + size] = 1.0
    glow = soft(inside, 3.0 * s) * 0.75
    region[...] = lerp(region, (214, 44, 8), glow)
    lamp = ramp(rounded_square_distance(size), LAMP_STOPS)
    region[reach:reach + size, reach:reach + size] = lamp


def coin_plate(ground, box, radius, s):
    """Paints the coin plate over box (left, top, right, bottom): a soft shadow,
    a gold rim and a dark face."""
    left, top, right, bottom = box
    h, w = ground.shape[:2]
    y, x = (np.mgrid[0:h, 0:w].astype(np.float64) + 0.5)

    def inside(inset, shift=(0.0, 0.0)):
        """Coverage of the rounded box shrunk by inset pixels, anti-aliased."""
        l, t, r, b = left + inset + shift[0], top + inset + shift[1], right - inset + shift[0], bottom - inset + shift[1]
        rr = max(radius - inset, 1.0)
        dx = np.maximum(np.maximum(l + rr - x, x - (r - rr)), 0.0)
        dy = np.maximum(np.maximum(t + rr - y, y - (b - rr)), 0.0)
        outside = np.hypot(dx, dy) - rr
        inner_box = (x > l) & (x < r) & (y > t) & (y < b)
        outside = np.where((dx == 0) & (dy == 0), np.where(inner_box, -1.0, 1.0), outside)
        return np.clip(0.5 - outside, 0.0, 1.0)

    shadow = soft(inside(0.0, (2.0 * s, 4.0 * s)), 4.0 * s)
    ground[...] = lerp(ground, (70, 16, 0), shadow * 0.55)
    ground[...] = lerp(ground, PLATE_RIM, inside(0.0))
    rim = 3.0 * s
    shade = np.clip((y - top) / max(bottom - top, 1), 0.0, 1.0)
    ground[...] = lerp(ground, lerp(PLATE_FACE[0], PLATE_FACE[1], shade), inside(rim))
