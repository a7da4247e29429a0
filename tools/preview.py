"""Pictures for looking at the artwork as a player sees it (make_assets.py
--preview DIR): window_mock.png, the main window with its controls in place
and two ring tiles hidden to show the lit squares beneath, and
contact_sheet.png, every picture, the discs over orange with their white
ground cut away, the icon at every size on a dark and on a light panel.
"""

import io
import os

import numpy as np
from PIL import Image, ImageDraw, ImageFont

from discs import GROUND_ORANGE
from icon import ICON_SIZES, icon_image
from layout import CENTRE_PLACE, MULTIPLES, RING, SLOT_FIGURES, SLOT_TOP, TILE, slot_left
from lettering import LATIN_FONT


def cut_white(picture, ground, left, top):
    """Pastes a button picture over a ground with its exact-white pixels cut away."""
    rgb = np.asarray(picture.convert("RGB"))
    keep = ~np.all(rgb == 255, axis=2)
    h, w = keep.shape
    region = ground[top:top + h, left:left + w]
    region[keep] = rgb[keep]


def preview(files, folder):
    """Writes window_mock.png and contact_sheet.png into folder."""
    def load(name):
        return Image.open(io.BytesIO(files[name])).convert("RGB")

    window_mock(load).save(os.path.join(folder, "window_mock.png"))
    contact_sheet(load).save(os.path.join(folder, "contact_sheet.png"))


def window_mock(load):
    """The main window with its controls in place; load(name) gives a
    picture of the set as an RGB image."""
    window = np.array(load("window_background.jpg"))
    box = window[10:460, 199:651]
    box[...] = 0
    box[1:-1, 1:-1] = np.asarray(load("ring_background.jpg"))
    inner = box[1:-1, 1:-1]
    hidden = {2, 7}
    for pos, ((left, top), slot) in enumerate(RING, start=1):
        if pos not in hidden:
            inner[top:top + TILE, left:left + TILE] = np.asarray(load(f"symbol{slot}.gif"))
    cl, ct = CENTRE_PLACE
    inner[ct:ct + 170, cl:cl + 255] = np.asarray(load("centre.jpg"))
    label_font = ImageFont.truetype(LATIN_FONT, 44)
    small_font = ImageFont.truetype(LATIN_FONT, 18)
    mock = Image.fromarray(window)
    draw = ImageDraw.Draw(mock)

    def label(left, top, w, h, colour, text, font, border=True):
        draw.rectangle((left, top, left + w - 1, top + h - 1), fill=colour,
                       outline=(0, 0, 0) if border else None)
        draw.text((left + w / 2, top + h / 2), text, font=font, fill="white", anchor="mm")

    label(199 + 1 + 97, 10 + 1 + 272, 256, 80, (255, 128, 0), "0", label_font, False)
    label(679, 172, 136, 136, (255, 128, 0), "100", label_font)
    window = np.array(mock)
    cut_white(load("go.gif"), window, 680, 326)
    mock = Image.fromarray(window)
    draw = ImageDraw.Draw(mock)
    for n in range(1, 10):
        x = slot_left(n)
        label(x, 466, 80, 29, (251, 201, 51), f"×{MULTIPLES[n - 1]}", small_font)
        mock.paste(load(f"symbol{n}.gif"), (x, SLOT_TOP))
        label(x, 589, 80, 56, (251, 201, 51), "00", label_font)
    window = np.array(mock)
    minus_left = [39, 127, 216, 304, 392, 479, 568, 655, 744]
    for n, left in enumerate(minus_left, start=1):
        top = 648 if n == 8 else 649
        cut_white(load("minus_hover.gif" if n == 3 else "minus.gif"), window, left, top)
        cut_white(load("plus_hover.gif" if n == 5 else "plus.gif"), window, left + 34, top)
    return Image.fromarray(window)


def contact_sheet(load):
    """Every picture: the symbols, the discs over orange, the icon at every
    size, the centre picture."""
    sheet = Image.new("RGB", (1100, 980), (235, 235, 235))
    draw = ImageDraw.Draw(sheet)
    for n in range(1, 10):
        sheet.paste(load(f"symbol{n}.gif"), (10 + 100 * (n - 1), 10))
        draw.text((10 + 100 * (n - 1), 92), f"{n}: {SLOT_FIGURES[n - 1][1]}", fill="black")
    ground = np.zeros((300, 1000, 3), dtype=np.uint8)
    ground[...] = GROUND_ORANGE
    for i, name in enumerate(("plus", "plus_hover", "minus", "minus_hover")):
        disc = load(f"{name}.gif")
        big = disc.resize((128, 128), Image.NEAREST)
        cut_white(big, ground, 10 + 140 * i, 10)
        cut_white(disc, ground, 10 + 140 * i, 150)
    cut_white(load("go.gif"), ground, 580, 10)
    cut_white(load("go_hover.gif"), ground, 720, 10)
    sheet.paste(Image.fromarray(ground), (0, 110))
    # The icon at every size, on a dark and on a light panel, and the 16 and
    # the 32 four times enlarged.
    for row, panel in enumerate(((36, 36, 42), (246, 246, 246))):
        top = 420 + 280 * row
        sheet.paste(Image.new("RGB", (1000, 272), panel), (0, top))
        x = 10
        for i, size in enumerate(ICON_SIZES + (16, 32)):
            enlarged = i >= len(ICON_SIZES)
            rgb, alpha = icon_image(size)
            im = Image.fromarray(np.dstack([rgb, alpha]), "RGBA")
            if enlarged:
                im = im.resize((size * 4, size * 4), Image.NEAREST)
            sheet.paste(im, (x, top + 8), im)
            x += im.width + 10
    sheet.paste(load("centre.jpg"), (740, 110))
    return sheet
