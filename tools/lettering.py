"""The game's lettering on its pictures: bold headings with a shadow, a thick
dark outline and a gradient face, the game's name in two lines, and short
captions in white on a dark-red outline, like the labels' white figures.
"""

import numpy as np
from PIL import Image, ImageDraw, ImageFilter, ImageFont

from layout import inside
from raster import lerp, paint, to_u8

HEADING_FONT = "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc"
LATIN_FONT = "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Black.ttf"


def text_layer(size, text, font, place, anchor="mm", stroke=0):
    """The coverage of a text, 0..1, on a canvas of size (w, h)."""
    mask = Image.new("L", size, 0)
    ImageDraw.Draw(mask).text(place, text, font=font, fill=255, anchor=anchor,
                              stroke_width=stroke, stroke_fill=255)
    return np.asarray(mask, dtype=np.float64) / 255.0


def heading(ground, text, font, place, fill_top, fill_bottom, outline, edge, shadow_offset, s=1):
    """A bold heading: shadow, thick dark outline, then a gradient face; s is
    the scale it is drawn at.

    Returns the box of the pixels it changed visibly, as (left, top, right, bottom).
    """
    h, w = ground.shape[:2]
    before = ground.copy()
    size = (w, h)
    shadow = text_layer(size, text, font, (place[0] + shadow_offset, place[1] + shadow_offset),
                        stroke=edge + 1)
    shadow = np.asarray(Image.fromarray(to_u8(shadow * 255), "L")
                        .filter(ImageFilter.GaussianBlur(max(1, edge // s // 2) * s)),
                        dtype=np.float64) / 255.0
    paint(ground, shadow * 0.55, (90, 20, 0))
    paint(ground, text_layer(size, text, font, place, stroke=edge), outline)
    # A slightly emboldened face: the WenQuanYi strokes are rather thin.
    face = text_layer(size, text, font, place, stroke=max(1, edge // s // 4) * s)
    ys = np.arange(h, dtype=np.float64)[:, None] * np.ones((1, w))
    top = place[1] - font.size * 0.5
    grad = lerp(fill_top, fill_bottom, np.clip((ys - top) / font.size, 0.0, 1.0))
    paint(ground, face, grad)
    ys, xs = np.nonzero(np.abs(ground - before).max(axis=2) > 6)
    return xs.min(), ys.min(), xs.max() + 1, ys.max() + 1


def caption(ground, text, box, size, s=1):
    """A short caption in the game's lettering, centred in box (left, top, w, h),
    all times s: a white face in a dark-red outline, like the white figures of
    the labels. Returns the box its ink covers, as (left, top, right, bottom)."""
    left, top, w, h = (v * s for v in box)
    font = ImageFont.truetype(LATIN_FONT, size * s)
    return heading(ground, text, font, (left + w / 2, top + h / 2), (255, 255, 255), (255, 240, 200),
                   (140, 24, 0), 3 * s, s, s)


def boxed_caption(ground, text, box, size, s=1):
    """A caption that must stay inside its box (left, top, w, h), all times s.
    At twice the size its soft shadow may reach one pixel further (half a
    pixel at 1x)."""
    ink = caption(ground, text, box, size, s)
    left, top, w, h = (v * s for v in box)
    slack = s - 1
    assert inside(ink, (left - slack, top - slack, left + w + slack, top + h + slack)), \
        f"the {text} caption spills off its box: {ink}"


def title(ground, x, latin_size, cjk_size, cjk_y, cjk_edge, s=1):
    """The game's name, "Lumeko" over "大转盘", centred on x: the Latin line
    in latin_size around y = 32, the Chinese line in cjk_size around cjk_y
    with an outline cjk_edge wide, all times s. Returns the boxes their ink
    covers, as (left, top, right, bottom)."""
    font_latin = ImageFont.truetype(LATIN_FONT, latin_size * s)
    font_cjk = ImageFont.truetype(HEADING_FONT, cjk_size * s)
    return [heading(ground, "Lumeko", font_latin, (x * s, 32 * s), (255, 255, 235), (255, 222, 110),
                    (150, 30, 0), 5 * s, 3 * s, s),
            heading(ground, "大转盘", font_cjk, (x * s, cjk_y * s), (255, 250, 200), (255, 196, 30),
                    (160, 20, 0), cjk_edge * s, 4 * s, s)]
