"""A number read off a label in a screenshot, as a player would read it: the
runs of columns that hold its white figures, how far the outermost figures
stand from the label's frame, and the figures read back by OCR (tesseract,
on the label enlarged).
"""
import os
import shutil
import subprocess

from checks import check, wait_until
from desktop import Image, TestFailure


def figure_columns(image, rect):
    """Runs of columns inside the label's one-pixel frame that hold white
    ink, and the columns clear of ink at its left and at its right."""
    x0, y0, w, h = rect[0] + 1, rect[1] + 1, rect[2] - 2, rect[3] - 2
    columns = [any(image.pixel(x, y)[2] > 0x90 for y in range(y0, y0 + h)) for x in range(x0, x0 + w)]
    runs = sum(1 for i, ink in enumerate(columns) if ink and (i == 0 or not columns[i - 1]))
    inked = [i for i, ink in enumerate(columns) if ink] or [w - 1]
    return runs, inked[0], w - 1 - inked[-1]


def read_digits(image, rect, folder, name):
    """The figures tesseract reads in the label (its crops are kept in folder)."""
    if not shutil.which("tesseract"):
        raise TestFailure("tesseract is missing: scripts/install-deps.sh --tests installs it")
    crop = os.path.join(folder, f"{name}.png")
    big = os.path.join(folder, f"{name}_big.png")
    Image(rect[2], rect[3], image.crop(rect)).write_png(crop)
    subprocess.run(["convert", crop, "-negate", "-colorspace", "Gray", "-resize", "300%", big], check=True,
                   timeout=20)
    out = subprocess.run(["tesseract", big, "-", "--psm", "7", "-c", "tessedit_char_whitelist=0123456789"],
                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, timeout=60, check=True)
    return out.stdout.decode().strip().replace(" ", "")


LARGE_TOTALS = (12673, 123456, 9999999)
MARGIN = 2  # pixels of the label clear on each side of its number


def wait_for_total(take_screenshot, rect, total):
    """The first screenshot that shows the total's every figure."""
    return wait_until(f"the coin total {total} drawn",
                      lambda: (lambda i: i if figure_columns(i, rect)[0] == len(str(total)) else None)(
                          take_screenshot()), 5)


def check_total(image, rect, folder, total):
    """Every figure of the total shows with MARGIN pixels of the label clear
    around them, and OCR reads the total back."""
    runs, left, right = figure_columns(image, rect)
    read = read_digits(image, rect, folder, f"total_{total}")
    print(f"coin total {total}: {runs} figures, {left} and {right} px clear of the frame, read as {read!r}",
          flush=True)
    check(min(left, right) >= MARGIN, f"the coin total {total} comes within {min(left, right)} px of its frame")
    check(read == str(total), f"the coin total {total} reads back as {read!r}")
