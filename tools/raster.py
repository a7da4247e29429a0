"""Float pictures and how they are painted on.

A ground is an H x W x 3 float array of sRGB channels 0..255. A figure is an
H x W x 4 float array in premultiplied form (r, g, b scaled by alpha, all
0..1), so it can be resampled and laid over any ground exactly. A coverage
map is H x W, 0..1.
"""

import numpy as np
from PIL import Image, ImageDraw, ImageFilter

# The ground of every tile and button picture: exactly white, the colour the
# game cuts away or shows through.
WHITE = (255, 255, 255)


def lerp(a, b, t):
    """Blends colour arrays or tuples a and b by t (0 gives a, 1 gives b)."""
    a = np.asarray(a, dtype=np.float64)
    b = np.asarray(b, dtype=np.float64)
    t = np.asarray(t, dtype=np.float64)[..., None]
    return a + (b - a) * t


def smoothstep(e0, e1, x):
    t = np.clip((x - e0) / (e1 - e0), 0.0, 1.0)
    return t * t * (3.0 - 2.0 * t)


def to_u8(rgb):
    return np.clip(np.rint(rgb), 0, 255).astype(np.uint8)


def paint(ground, cover, colour):
    """Paints a flat colour or a colour array over the ground by a coverage map."""
    ground[...] = lerp(ground, colour, cover)


def lay(ground, fig, left, top):
    """Lays a figure over a float RGB ground (0..255) at (left, top), clipped."""
    gh, gw = ground.shape[:2]
    fh, fw = fig.shape[:2]
    x0, y0 = max(left, 0), max(top, 0)
    x1, y1 = min(left + fw, gw), min(top + fh, gh)
    if x0 >= x1 or y0 >= y1:
        return
    part = fig[y0 - top:y1 - top, x0 - left:x1 - left]
    region = ground[y0:y1, x0:x1]
    region[...] = part[:, :, :3] * 255.0 + region * (1.0 - part[:, :, 3:4])


def lay_shadow(ground, fig, left, top, offset, blur, strength, colour=(120, 40, 0)):
    """Lays a soft shadow of a figure's outline, to lift it off a busy ground."""
    alpha = Image.fromarray(to_u8(fig[:, :, 3] * 255.0), mode="L")
    pad = blur * 3
    canvas = Image.new("L", (alpha.width + 2 * pad, alpha.height + 2 * pad), 0)
    canvas.paste(alpha, (pad, pad))
    soft = np.asarray(canvas.filter(ImageFilter.GaussianBlur(blur)), dtype=np.float64) / 255.0
    soft = soft * strength
    shadow = np.dstack([soft * c / 255.0 for c in colour] + [soft])
    lay(ground, shadow, left - pad + offset[0], top - pad + offset[1])


def centred_place(fig, box_left, box_top, box_w, box_h):
    fh, fw = fig.shape[:2]
    return box_left + (box_w - fw) // 2, box_top + (box_h - fh) // 2


def triangle_cover(size, corners):
    """The coverage of a filled triangle, drawn at four times the size and reduced."""
    w, h = size
    mask = Image.new("L", (w * 4, h * 4), 0)
    ImageDraw.Draw(mask).polygon([(x * 4, y * 4) for x, y in corners], fill=255)
    return np.asarray(mask.resize((w, h), Image.BOX), dtype=np.float64) / 255.0
