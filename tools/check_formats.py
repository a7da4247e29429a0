"""Checks of the pictures' file formats, as the game and the desktop read
them: one-frame GIFs with a white transparent ground, discs whose only exact
white is the ground round them, baseline RGB JPEGs without EXIF, the ICO of
six BMP images, and RGBA PNG icons with clear corners.
"""

import io
import math
import struct

import numpy as np
from PIL import Image

from raster import WHITE


def check_gif(data, size):
    image = Image.open(io.BytesIO(data))
    assert image.format == "GIF" and image.mode == "P", "not a palettised GIF"
    assert image.size == size, f"expected {size}, got {image.size}"
    assert getattr(image, "n_frames", 1) == 1, "more than one frame"
    ground = image.info.get("transparency")
    assert ground is not None, "no transparent index"
    palette = image.getpalette()
    assert tuple(palette[3 * ground:3 * ground + 3]) == WHITE, "transparent index is not white"
    w, h = size
    for corner in ((0, 0), (w - 1, 0), (0, h - 1), (w - 1, h - 1)):
        assert image.getpixel(corner) == ground, f"corner {corner} is not ground"
    return image, ground


def check_disc(data, size):
    image, ground = check_gif(data, size)
    indices = np.asarray(image)
    rgb = np.asarray(image.convert("RGB"))
    exact_white = np.all(rgb == 255, axis=2)
    assert np.array_equal(exact_white, indices == ground), "exact white inside the disc"
    # The disc is round: roughly pi/4 of the square is left once white is cut.
    share = 1.0 - exact_white.mean()
    assert abs(share - math.pi / 4) < 0.05, f"disc covers {share:.3f} of its square"


def check_jpeg(data, size):
    image = Image.open(io.BytesIO(data))
    assert image.format == "JPEG" and image.mode == "RGB", "not an RGB JPEG"
    assert image.size == size, f"expected {size}, got {image.size}"
    assert not image.info.get("progressive") and not image.info.get("progression"), "progressive"
    markers = jpeg_markers(data)
    assert markers[0] == 0xE0, "no JFIF header first"
    assert 0xE1 not in markers, "carries EXIF"
    assert 0xC0 in markers and 0xC2 not in markers, "not a baseline JPEG"


def jpeg_markers(data):
    """The markers of a JPEG's header segments, up to the start of the scan."""
    assert data[:2] == b"\xff\xd8", "no SOI"
    markers, pos = [], 2
    while True:
        assert data[pos] == 0xFF, "broken segment chain"
        marker = data[pos + 1]
        markers.append(marker)
        if marker == 0xDA:
            return markers
        pos += 2 + struct.unpack_from(">H", data, pos + 2)[0]


def check_icon(data):
    assert len(data) == 10134, f"icon is {len(data)} bytes, expected 10134"
    reserved, kind, count = struct.unpack_from("<HHH", data, 0)
    assert (reserved, kind, count) == (0, 1, 6), "bad ICONDIR"
    seen = set()
    for i in range(count):
        w, h, colours, _, planes, bits, length, offset = struct.unpack_from("<BBBBHHII", data, 6 + 16 * i)
        header = struct.unpack_from("<IiiHHI", data, offset)
        assert header[0] == 40 and header[1] == w and header[2] == 2 * h, "bad BITMAPINFOHEADER"
        assert header[4] == bits and header[5] == 0, "bad bit depth or compression"
        assert data[offset:offset + 8] != b"\x89PNG\r\n\x1a\n", "PNG image in icon"
        seen.add((w, bits))
    assert seen == {(32, 4), (32, 8), (32, 32), (16, 4), (16, 8), (16, 32)}, seen
    Image.open(io.BytesIO(data)).load()



def check_png_icon(data, size):
    image = Image.open(io.BytesIO(data))
    assert image.format == "PNG" and image.mode == "RGBA", "not an RGBA PNG"
    assert image.size == (size, size), f"expected {size} x {size}, got {image.size}"
    alpha = np.asarray(image)[:, :, 3]
    for corner in ((0, 0), (size - 1, 0), (0, size - 1), (size - 1, size - 1)):
        assert alpha[corner] == 0, f"corner {corner} of the {size} icon is not clear"
    # The badge is round: about pi/4 of the square is covered.
    assert abs(alpha.mean() / 255.0 - math.pi / 4) < 0.06, f"the {size} icon covers {alpha.mean() / 255:.3f}"

