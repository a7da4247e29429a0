"""The browser test's phone phases: the game on a phone held upright, turned,
and a desktop window enlarged.

The arrangement's places are layout.Upright's. The pictures compared here are the canvas's own pixels (the framebuffer the
program drew), read at the drawing scale, so that a label drawn afresh at a
new scale can be told from one merely enlarged.
"""
import os
import subprocess
import time

from checks import check, wait_until
from desktop import Image
import layout
from layout import Upright, centre

UPRIGHT_CLIENT = Upright.CLIENT_SIZE
DESKTOP_CLIENT = layout.CLIENT_SIZE
SIDEWAYS_CLIENT = (1144, 660)
FINGER = 44                   # CSS pixels: the least a thing to press may be
SPIN_END_S = 6.0
bet_rect, plus_square, minus_square = Upright.bet_rect, Upright.plus_square, Upright.minus_square


class Canvas:
    """The framebuffer as the page holds it, at the drawing scale."""

    def __init__(self, browser, client):
        self.browser, self.client = browser, client
        self.count = 0

    def read(self):
        self.count += 1
        path = os.path.join(self.browser.folder, f"canvas{self.count % 4}.png")
        self.browser.do("canvas", path=path)
        ppm = subprocess.run(["convert", path, "-depth", "8", "ppm:-"], capture_output=True, check=True).stdout
        image = Image.from_ppm(ppm)
        self.scale = image.width // self.client[0]
        check(image.width == self.scale * self.client[0] and image.height == self.scale * self.client[1],
              f"the canvas {image.width} x {image.height} holds the {self.client[0]} x {self.client[1]} game at a "
              f"whole scale")
        return image

    def crop(self, image, rect):
        return image.crop(tuple(v * self.scale for v in rect))


class UprightPlayer:
    """Plays on a 360 x 640 touch screen at pixel ratio 3 by taps alone."""

    def __init__(self, browser, site, artifacts):
        self.browser, self.site, self.artifacts = browser, site, artifacts
        self.canvas = Canvas(browser, UPRIGHT_CLIENT)

    def tap(self, x, y):
        self.browser.do("tap", x=x, y=y)

    def keep(self, name):
        if self.artifacts:
            self.browser.screenshot(whole=True).write_png(os.path.join(self.artifacts, name + ".png"))

    def open(self):
        self.browser.do("open", url=self.site.url, width=360, height=640, scale=3, touch=True,
                        client=list(UPRIGHT_CLIENT))
        wait_until("the upright page's first frame", lambda: self.browser.js("Module.page.firstFrameAt") is not None,
                   10)
        check(self.browser.js("document.body.classList.contains('tall') && !document.getElementById('bar').hidden"),
              "a phone held upright shows the page's bar above the game")
        width = self.browser.js("document.getElementById('canvas').width")
        check(width == 2 * UPRIGHT_CLIENT[0], f"360 x 640 at pixel ratio 3 is drawn at scale 2 in the upright "
              f"arrangement: expected a canvas {2 * UPRIGHT_CLIENT[0]} wide, got {width}")
        # Drawn at once with the pictures enlarged, then afresh with their
        # sharp twins: the pictures compared below are the sharp ones.
        wait_until("the sharp twins to come", lambda: self.browser.js("Module.page.packs[1] === true"), 10)
        time.sleep(0.3)

    def measure_targets(self):
        """Every bet button's square, GO, the box's OK and the page's buttons, in CSS pixels."""
        box = self.browser.js("(() => { const r = document.getElementById('canvas').getBoundingClientRect(); "
                              "return [r.left, r.top, r.width, r.height]; })()")
        css = box[2] / UPRIGHT_CLIENT[0]
        check(abs(box[3] / UPRIGHT_CLIENT[1] - css) < 1e-3, "the canvas keeps the game's aspect")
        check(box[1] >= 48 and box[1] + box[3] <= 640.5 and box[2] <= 360.5, f"the canvas {box} fits under the bar")
        sizes = {"a bet button's square": Upright.SQUARE * css, "GO": Upright.GO_RECT[2] * css,
                 "the box's OK (height)": Upright.BOX_OK[3] * css}
        page_buttons = self.browser.js("[...document.querySelectorAll('#bar button, #bar [role=button]')]"
                                       ".filter(b => b.offsetParent).map(b => { const r = b.getBoundingClientRect();"
                                       " return [b.id || b.textContent, Math.min(r.width, r.height)]; })")
        for name, least in page_buttons:
            sizes[f"the page's {name}"] = least
        for name, size in sizes.items():
            check(size >= FINGER, f"{name} is {size:.1f} CSS pixels on a 360 x 640 screen; at least {FINGER}")
        print("Touch targets on 360 x 640 (CSS px): " + ", ".join(f"{n} {s:.1f}" for n, s in sizes.items()),
              flush=True)

    def refuse_and_close_the_box(self):
        """GO before any bet: the box, closed by a tap on its OK."""
        before = self.canvas.crop(self.canvas.read(), Upright.BOX_MIDDLE)
        self.tap(*centre(Upright.GO_RECT))
        wait_until("the box that has no bets to repeat",
                   lambda: self.canvas.crop(self.canvas.read(), Upright.BOX_MIDDLE) != before, 5)
        self.keep("upright_box")
        self.tap(*centre(Upright.BOX_OK))
        wait_until("the box to go at a tap on its OK",
                   lambda: self.canvas.crop(self.canvas.read(), Upright.BOX_MIDDLE) == before, 5)

    def bet_on_every_figure(self):
        """One coin on each figure: a tap at a far corner of each plus square
        bets exactly one coin (the same label as a mouse click's)."""
        start = self.canvas.read()
        self.zero = self.canvas.crop(start, bet_rect(1))
        self.pending0 = self.canvas.crop(start, Upright.PENDING_RECT)
        x, y, w, h = plus_square(1)
        self.browser.do("click", x=x + w // 2, y=y + h // 2)
        self.one = wait_until("a mouse click to bet on figure 1", lambda: (lambda c: c if c != self.zero else None)(
            self.canvas.crop(self.canvas.read(), bet_rect(1))), 3)
        mx, my, mw, mh = minus_square(1)
        self.browser.do("click", x=mx + mw // 2, y=my + mh // 2)
        wait_until("a mouse click to take the coin back",
                   lambda: self.canvas.crop(self.canvas.read(), bet_rect(1)) == self.zero, 3)
        # A touch lands on a whole CSS pixel, almost two of the game's here:
        # the taps go three pixels in from the corners.
        corners = [(3, 3), (w - 4, 3), (3, h - 4), (w - 4, h - 4)]
        for n in range(1, 10):
            x, y, _, _ = plus_square(n)
            dx, dy = corners[n % 4]
            self.tap(x + dx, y + dy)
            wait_until(f"the tap to bet on figure {n}",
                       lambda: self.canvas.crop(self.canvas.read(), bet_rect(n)) != self.zero, 3)
        time.sleep(0.3)  # a second firing of any tap would show by now
        image = self.canvas.read()
        for n in range(1, 10):
            check(self.canvas.crop(image, bet_rect(n)) == self.one, f"one tap bets one coin: figure {n}'s bet is "
                  f"not the \"01\" a single click shows")
        self.keep("upright_bets")

    def spin_win_and_collect(self):
        self.tap(*centre(Upright.GO_RECT))
        time.sleep(SPIN_END_S)

        def settled():
            image = self.canvas.read()
            bets = [self.canvas.crop(image, bet_rect(n)) for n in range(1, 10)]
            marked = [n for n in range(1, 10) if bets[n - 1] not in (self.zero, self.one)]
            cleared = all(b == self.zero for i, b in enumerate(bets) if i + 1 not in marked)
            return marked[0] if len(marked) == 1 and cleared else None

        winner = wait_until("the settlement: the marker on one bet, the others cleared", settled, 4)
        check(self.canvas.crop(self.canvas.read(), Upright.PENDING_RECT) != self.pending0, "the win is pending")
        self.keep("upright_won")
        print(f"Upright: the spin won on figure {winner}.", flush=True)
        self.tap(*centre(Upright.GO_RECT))

        def paid():
            image = self.canvas.read()
            return (self.canvas.crop(image, Upright.PENDING_RECT) == self.pending0 and
                    all(self.canvas.crop(image, bet_rect(n)) == self.zero for n in range(1, 10)))

        wait_until("the payout: the pending win \"0\", the marker gone", paid, 8)

    def check_no_zoom_or_scroll(self):
        """Two quick taps where nothing is pressed neither zoom nor scroll the page."""
        self.tap(330, 1000)
        self.tap(330, 1000)
        time.sleep(0.4)
        state = self.browser.js("[visualViewport.scale, window.scrollX, window.scrollY, "
                                "getComputedStyle(document.body).touchAction, "
                                "getComputedStyle(document.getElementById('canvas')).touchAction]")
        check(state[0] == 1 and state[1] == 0 and state[2] == 0, f"the page zoomed or scrolled: {state}")
        check(state[4] == "none", f"the canvas leaves no touch to the browser: {state}")
        viewport = self.browser.js("document.querySelector('meta[name=viewport]').content")
        check(state[3] != "none" and "user-scalable=no" not in viewport and "maximum-scale" not in viewport,
              f"the page itself may be zoomed: body touch-action {state[3]}, viewport {viewport!r}")

    def turn(self):
        """Turned sideways the sideways arrangement shows, turned back the upright one."""
        self.browser.do("resize", width=640, height=360, scale=3, touch=True)
        self.browser.do("client", client=list(SIDEWAYS_CLIENT))
        wait_until("the sideways arrangement after a turn to landscape",
                   lambda: self.browser.js("document.getElementById('canvas').width") % SIDEWAYS_CLIENT[0] == 0 and
                   not self.browser.js("document.body.classList.contains('tall')"), 5)
        self.browser.do("resize", width=360, height=640, scale=3, touch=True)
        self.browser.do("client", client=list(UPRIGHT_CLIENT))
        wait_until("the upright arrangement after a turn back",
                   lambda: self.browser.js("document.getElementById('canvas').width") == 2 * UPRIGHT_CLIENT[0], 5)
        image = self.canvas.read()
        check(all(self.canvas.crop(image, bet_rect(n)) == self.zero for n in range(1, 10)),
              "after two turns the bets are where they were")

    def play(self):
        self.open()
        self.measure_targets()
        self.refuse_and_close_the_box()
        self.bet_on_every_figure()
        self.spin_win_and_collect()
        self.check_no_zoom_or_scroll()
        self.turn()


def enlarge_a_desktop_window(browser, site):
    """Loaded at 839 x 681 and enlarged to twice that: drawn afresh at scale 2,
    its labels as sharp as a page loaded at that size, and a click lands."""
    canvas = Canvas(browser, DESKTOP_CLIENT)
    browser.do("open", url=site.url, width=1678, height=1362, scale=1, client=list(DESKTOP_CLIENT))
    wait_until("the large page's first frame", lambda: browser.js("Module.page.firstFrameAt") is not None, 10)
    fresh = canvas.read()
    check(canvas.scale == 2, f"a 1678 x 1362 window is drawn at scale 2, got {canvas.scale}")
    browser.do("open", url=site.url, width=839, height=681, scale=1, client=list(DESKTOP_CLIENT))
    wait_until("the small page's first frame", lambda: browser.js("Module.page.firstFrameAt") is not None, 10)
    canvas.read()
    check(canvas.scale == 1, f"an 839 x 681 window is drawn at scale 1, got {canvas.scale}")
    browser.do("resize", width=1678, height=1362, scale=1)
    wait_until("the canvas at scale 2 after the window grew",
               lambda: browser.js("document.getElementById('canvas').width") == 2 * DESKTOP_CLIENT[0], 5)
    total, multiple = layout.TOTAL_RECT, layout.multiple_rect(1)

    def sharp():
        image = canvas.read()
        return all(canvas.crop(image, r) == canvas.crop(fresh, r) for r in (total, multiple, layout.bet_rect(5)))

    wait_until("the coin total and the multiples drawn as sharp as at a load at scale 2", sharp, 5)
    before = canvas.read()
    browser.do("click", x=layout.plus_centre(5)[0], y=layout.plus_centre(5)[1])
    after = wait_until("the click after the resize to bet on slot 5", lambda: (lambda i: i if canvas.crop(
        i, layout.bet_rect(5)) != canvas.crop(before, layout.bet_rect(5)) else None)(canvas.read()), 3)
    for n in (4, 6):
        check(canvas.crop(after, layout.bet_rect(n)) == canvas.crop(before, layout.bet_rect(n)),
              f"the click after the resize bets on slot 5 only, not on slot {n}")
    print("Resized from 839 x 681 to 1678 x 1362: drawn afresh at scale 2, labels sharp, a click lands.", flush=True)
