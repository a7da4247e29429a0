"""What the Windows program file and its installer show, made from the
game's own art and written to packaging/windows/:

- lumeko.ico, the program file's icon: the window icon's six images, byte
  for byte as in assets/icon.ico (32 x 32 and 16 x 16 in 16 colours, 256
  colours and 32-bit colour), and the sizes Explorer's larger views, the
  Start menu and a scaled taskbar ask for: 24, 48 and 64 in 32-bit colour,
  and 256 as a PNG, the way Windows keeps its largest icons. The installer
  and its uninstaller carry it too.
- installer_side.bmp, 164 x 314: the picture at the left of the installer's
  first and last pages (and the uninstaller's): the sunny ground of the
  window, the game's name in its lettering, and three of its figures.
- installer_header.bmp, 150 x 57: the picture in the header of every other
  page: the same ground, two figures and the panda badge of the icon.

The sizes are those the installer's pages have at 100 %; on a scaled
desktop the installer enlarges them.
"""

import numpy as np

from backgrounds import sunny_ground
from encoders import bmp_bytes, ico_from_images, indexed_icon_image, png_bytes, true_colour_icon_image
from figures import figure
from icon import ICO_SIZES, icon_image
from lettering import title
from raster import lay, lay_shadow, to_u8

WINDOWS_FOLDER = "packaging/windows"
PROGRAM_ICON_BMP_SIZES = (64, 48, 24)   # beside the window icon's 32 and 16
PROGRAM_ICON_PNG_SIZE = 256
SIDE_SIZE = (164, 314)
HEADER_SIZE = (150, 57)


def program_icon_bytes():
    """The program file's ICO, its images largest first."""
    images = [(PROGRAM_ICON_PNG_SIZE, (png_bytes(*icon_image(PROGRAM_ICON_PNG_SIZE)), 32, 0))]
    images += [(size, true_colour_icon_image(*icon_image(size))) for size in PROGRAM_ICON_BMP_SIZES[:2]]
    for size in ICO_SIZES:   # 32, then 16: each as in the window icon
        rgb, alpha = icon_image(size)
        images += [(size, indexed_icon_image(rgb, alpha, 16)), (size, indexed_icon_image(rgb, alpha, 256)),
                   (size, true_colour_icon_image(rgb, alpha))]
        if size == 32:
            images.append((24, true_colour_icon_image(*icon_image(24))))
    return ico_from_images(images)


def badge(size):
    """The icon's panda badge as a figure to lay: premultiplied colour, 0..1."""
    rgb, alpha = icon_image(size)
    a = alpha.astype(np.float64)[:, :, None] / 255.0
    return np.dstack([rgb.astype(np.float64) / 255.0 * a, a])


def standing(ground, fig, left, top):
    """A figure with the soft shadow it has on the window's ground."""
    lay_shadow(ground, fig, left, top, (3, 4), 3, 0.45)
    lay(ground, fig, left, top)


def side_picture():
    """The welcome and finish pages' picture, as RGB (uint8)."""
    w, h = SIDE_SIZE
    ground = sunny_ground(SIDE_SIZE, (w / 2, -40.0), 260.0, 120.0)
    title(ground, w // 2, 30, 40, 86, 6)
    standing(ground, figure(1, 92), (w - 92) // 2, 122)
    standing(ground, figure(2, 66), 10, 226)
    standing(ground, figure(9, 66), w - 10 - 66, 226)
    return to_u8(ground)


def header_picture():
    """The other pages' header picture, as RGB (uint8)."""
    w, h = HEADER_SIZE
    ground = sunny_ground(HEADER_SIZE, (w / 2, -30.0), 120.0, 60.0)
    standing(ground, figure(9, 40), 6, 11)
    standing(ground, figure(1, 48), 49, 4)
    lay(ground, badge(48), w - 48 - 4, 4)
    return to_u8(ground)


def windows_files():
    """{file name under packaging/windows: bytes}."""
    return {"lumeko.ico": program_icon_bytes(),
            "installer_side.bmp": bmp_bytes(side_picture()),
            "installer_header.bmp": bmp_bytes(header_picture())}
