"""The file formats the game reads, written from pixel arrays: one-frame GIF
with a white transparent ground, baseline JPEG, RGBA PNG, the ICO of the
window icon (BMP images written by hand) and canonical 16-bit PCM WAV.

Every writer gives the same bytes for the same pixels: no timestamps, no
dithering, fixed options.
"""

import io
import struct

import numpy as np
from PIL import Image

from raster import WHITE, to_u8

def gif_bytes(rgb, inside):
    """A one-frame GIF of an RGB picture whose pixels outside `inside` are ground.

    The ground gets its own palette index, exactly white and marked transparent;
    the figure's colours share the other 255 entries and never use exact white.
    """
    h, w, _ = rgb.shape
    pixels = rgb[inside]
    strip = Image.fromarray(pixels.reshape(1, -1, 3))
    quant = strip.quantize(colors=255, method=Image.Quantize.MEDIANCUT,
                           dither=Image.Dither.NONE)
    codes = np.asarray(quant, dtype=np.uint8).reshape(-1)
    used = int(codes.max()) + 1
    palette = quant.getpalette()[:3 * used]
    for i in range(0, len(palette), 3):
        if tuple(palette[i:i + 3]) == WHITE:
            palette[i:i + 3] = [254, 254, 254]
    ground_index = used
    palette += list(WHITE)
    indices = np.full((h, w), ground_index, dtype=np.uint8)
    indices[inside] = codes
    image = Image.fromarray(indices, mode="P")
    image.putpalette(palette)
    out = io.BytesIO()
    image.save(out, "GIF", transparency=ground_index, optimize=False)
    return out.getvalue()


def jpeg_bytes(rgb, quality=90):
    out = io.BytesIO()
    Image.fromarray(to_u8(rgb), mode="RGB").save(
        out, "JPEG", quality=quality, subsampling=0, optimize=True, progressive=False)
    return out.getvalue()


def bmp_bytes(rgb):
    """A 24-bit BMP of an RGB picture (uint8), as installers take them."""
    out = io.BytesIO()
    Image.fromarray(rgb, mode="RGB").save(out, "BMP")
    return out.getvalue()


def png_bytes(rgb, alpha):
    """An RGBA PNG of straight colour and alpha (uint8 arrays)."""
    out = io.BytesIO()
    Image.fromarray(np.dstack([rgb, alpha]), "RGBA").save(out, "PNG", optimize=True)
    return out.getvalue()


# An ICO of BMP images: each a BITMAPINFOHEADER, a palette for the indexed
# ones, the colour rows bottom-up and a 1-bit AND mask.


def row_bytes(bits_per_row):
    return ((bits_per_row + 31) // 32) * 4


def and_mask(alpha, threshold):
    size = alpha.shape[0]
    out = bytearray()
    for row in alpha[::-1]:
        bits = (row < threshold).astype(np.uint8)
        packed = np.packbits(bits).tobytes()
        out += packed + bytes(row_bytes(size) - len(packed))
    return bytes(out)


def bmp_header(size, bits, colours, image_bytes):
    return struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, bits, 0, image_bytes,
                       0, 0, colours, 0)


def indexed_icon_image(rgb, alpha, colours):
    """A palettised icon image (4 or 8 bits a pixel); index 0 is black, for the ground."""
    size = alpha.shape[0]
    bits = 4 if colours == 16 else 8
    shown = alpha >= 128
    strip = Image.fromarray(rgb[shown].reshape(1, -1, 3))
    quant = strip.quantize(colors=colours - 1, method=Image.Quantize.MEDIANCUT,
                           dither=Image.Dither.NONE)
    codes = np.asarray(quant, dtype=np.uint8).reshape(-1) + 1
    pal = quant.getpalette()[:3 * (colours - 1)]
    pal += [0] * (3 * (colours - 1) - len(pal))
    palette = [(0, 0, 0)] + [tuple(pal[i:i + 3]) for i in range(0, len(pal), 3)]
    indices = np.zeros((size, size), dtype=np.uint8)
    indices[shown] = codes
    xor = bytearray()
    for row in indices[::-1]:
        if bits == 4:
            packed = bytes((int(row[i]) << 4) | int(row[i + 1]) for i in range(0, size, 2))
        else:
            packed = row.tobytes()
        xor += packed + bytes(row_bytes(size * bits) - len(packed))
    mask = and_mask(alpha, 128)
    pal_bytes = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in palette)
    body = bytes(xor) + mask
    return bmp_header(size, bits, colours, len(body)) + pal_bytes + body, bits, colours


def true_colour_icon_image(rgb, alpha):
    size = alpha.shape[0]
    bgra = np.dstack([rgb[:, :, 2], rgb[:, :, 1], rgb[:, :, 0], alpha])
    bgra[alpha == 0] = 0
    xor = bgra[::-1].tobytes()
    body = xor + and_mask(alpha, 1)
    return bmp_header(size, 32, 0, len(body)) + body, 32, 0


def ico_bytes(pictures):
    """An ICO holding each picture (rgb, alpha), square, in the order given, in
    16 colours, in 256 colours and in 32-bit colour."""
    images = []
    for rgb, alpha in pictures:
        size = alpha.shape[0]
        images.append((size, indexed_icon_image(rgb, alpha, 16)))
        images.append((size, indexed_icon_image(rgb, alpha, 256)))
        images.append((size, true_colour_icon_image(rgb, alpha)))
    return ico_from_images(images)


def ico_from_images(images):
    """An ICO of images given as (size, (bytes, bits, colours)); an image of
    256 x 256 is written as 0 in the directory, as ICO files say it."""
    header = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    entries, blobs = b"", b""
    for size, (blob, bits, colours) in images:
        entries += struct.pack("<BBBBHHII", size % 256, size % 256, colours if colours == 16 else 0, 0,
                               1, bits, len(blob), offset)
        blobs += blob
        offset += len(blob)
    return header + entries + blobs


def wav_bytes(samples, rate):
    """A canonical 16-bit stereo PCM WAV; both channels carry the same samples."""
    mono = np.asarray(samples, dtype="<i2")
    data = np.repeat(mono, 2).astype("<i2").tobytes()
    fmt = struct.pack("<HHIIHH", 1, 2, rate, rate * 4, 4, 16)
    return (b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVE"
            + b"fmt " + struct.pack("<I", 16) + fmt
            + b"data" + struct.pack("<I", len(data)) + data)
