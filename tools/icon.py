"""The window icon: a panda's face on an orange badge (tools/drawings.py),
drawn large and reduced to every size but 16 x 16, which is drawn pixel by
pixel; the 24 and the 32 come from a plainer drawing of the face, whose eyes
hold at that size.

The ICO holds six BMP images: 32 x 32 and 16 x 16, each in 16 colours, in
256 colours and in 32-bit colour. The sizes the ICO does not hold are PNG
files of their own: the program hands them to the window manager with the
ICO's (icon_<size>.png under assets/), and the desktop's menu finds every size
under data/icons/hicolor.
"""

import numpy as np
from PIL import Image

import drawings
from encoders import ico_bytes, png_bytes
from raster import to_u8

ICON_SIZES = (16, 24, 32, 48, 64, 128, 256)
ICO_SIZES = (32, 16)
DESKTOP_ICONS = "data/icons/hicolor"
SMALL_ICON = 32        # up to this size the icon is reduced from the plainer drawing
_icon_masters = {}     # small or not: the drawing at 1024 x 1024


def icon_image(size):
    """RGBA of the icon at size x size, as straight colour and alpha (uint8)."""
    if size == 16:
        return drawings.icon_16()
    small = size <= SMALL_ICON
    if small not in _icon_masters:
        _icon_masters[small] = drawings.panda_badge(1024, small)
    master = _icon_masters[small]
    bands = []
    for i in range(4):
        band = Image.fromarray(master[:, :, i].astype(np.float32), mode="F")
        bands.append(np.asarray(band.resize((size, size), Image.LANCZOS), dtype=np.float64))
    full = np.dstack(bands)
    alpha = np.clip(full[:, :, 3], 0.0, 1.0)
    alpha[alpha < 0.02] = 0.0
    straight = np.clip(full[:, :, :3], 0.0, None) / np.maximum(alpha, 1e-6)[..., None]
    return to_u8(np.clip(straight, 0.0, 1.0) * 255.0), to_u8(alpha * 255.0)


def icon_png(size):
    """The icon at one size as an RGBA PNG."""
    return png_bytes(*icon_image(size))


def desktop_icons():
    """{path under data/icons/hicolor: PNG bytes} for every icon size."""
    return {f"{size}x{size}/apps/lumeko.png": icon_png(size) for size in ICON_SIZES}


def icon_bytes():
    """The ICO of the window icon."""
    return ico_bytes([icon_image(size) for size in ICO_SIZES])


# The browser edition's app icons (platform/web/page): the badge at 192 and
# 512 on a clear ground, and a maskable 512 that a phone cuts to its own
# shape (a circle, a rounded square): there the badge lies inside the middle
# 80 %, which every cut keeps, on a ground of the badge's own edge colour.
WEB_ICONS = "platform/web/page"
WEB_ICON_SIZES = (192, 512)
MASKABLE_SIZE = 512
MASKABLE_BADGE = 400   # of 512: inside the safe circle of 0.4 x 512 around the middle


def maskable_icon():
    """RGBA of the maskable icon (opaque everywhere)."""
    rgb, alpha = icon_image(MASKABLE_BADGE)
    ground = np.empty((MASKABLE_SIZE, MASKABLE_SIZE, 3), dtype=np.float64)
    ground[:] = np.asarray(drawings.BADGE_EDGE[:3], dtype=np.float64)
    at = (MASKABLE_SIZE - MASKABLE_BADGE) // 2
    a = alpha.astype(np.float64)[..., None] / 255.0
    area = ground[at:at + MASKABLE_BADGE, at:at + MASKABLE_BADGE]
    ground[at:at + MASKABLE_BADGE, at:at + MASKABLE_BADGE] = rgb * a + area * (1.0 - a)
    return to_u8(ground), np.full((MASKABLE_SIZE, MASKABLE_SIZE), 255, dtype=np.uint8)


def web_icons():
    """{file name under platform/web/page: PNG bytes}."""
    icons = {f"icon-{size}.png": icon_png(size) for size in WEB_ICON_SIZES}
    icons[f"icon-maskable-{MASKABLE_SIZE}.png"] = png_bytes(*maskable_icon())
    return icons
