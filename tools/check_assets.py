"""The whole set of assets checked: every picture's format and size at its
own size and at twice the size, the looks, the upright phone's background,
the icons and the sounds. make_assets.py checks the set before it writes a
file and again as written.
"""

import landscape_background
import portrait_background
from check_formats import check_disc, check_gif, check_icon, check_jpeg, check_png_icon
from check_looks import (check_coin_plate, check_light_is_found, check_lit_squares,
                         check_sharp_twins, check_slot_lamps)
from check_sounds import check_sounds
from discs import DISCS
from icon import ICO_SIZES, ICON_SIZES
from layout import CENTRE_SIZE, RING_SIZE, SHARP, TILE, WINDOW_SIZE, sharp_name


def check_pictures(files, s, dims):
    """The window's pictures at scale s ({name at scale 1: bytes}): formats,
    sizes, the white transparent index, and the light."""
    def size(w, h):
        return (w * s, h * s)

    for slot in range(1, 10):
        dims[f"symbol{slot}.gif"] = check_gif(files[f"symbol{slot}.gif"], size(TILE, TILE))[0].size
    symbols = [files[f"symbol{slot}.gif"] for slot in range(1, 10)]
    assert len(set(symbols)) == 9, "two symbols are the same picture"
    for name, side, *_ in DISCS:
        check_disc(files[f"{name}.gif"], size(side, side))
        dims[f"{name}.gif"] = size(side, side)
    for name, box in (("centre.jpg", CENTRE_SIZE), ("ring_background.jpg", RING_SIZE),
                      ("window_background.jpg", WINDOW_SIZE)):
        check_jpeg(files[name], size(*box))
        dims[name] = size(*box)
    check_lit_squares(files, s)


def check_all(files):
    """Every asset of {name: bytes}; returns {name: its pixel size or what
    the table shows for it}."""
    dims = {}
    check_pictures(files, 1, dims)
    sharp = {name: files[sharp_name(name)] for name in dims}
    sharp_dims = {}
    check_pictures(sharp, SHARP, sharp_dims)
    dims.update({sharp_name(name): size for name, size in sharp_dims.items()})
    check_light_is_found(files)
    check_sharp_twins(files)
    check_slot_lamps(files)
    check_coin_plate(files)
    check_jpeg(files["portrait_background.jpg"], portrait_background.SIZE)
    dims["portrait_background.jpg"] = portrait_background.SIZE
    check_jpeg(files["landscape_background.jpg"], landscape_background.SIZE)
    dims["landscape_background.jpg"] = landscape_background.SIZE
    check_icon(files["icon.ico"])
    dims["icon.ico"] = "32x32, 16x16 (x3)"
    for size in ICON_SIZES:
        if size not in ICO_SIZES:
            check_png_icon(files[f"icon_{size}.png"], size)
            dims[f"icon_{size}.png"] = (size, size)
    dims.update(check_sounds(files))
    return dims
