"""The browser test's screens by touch: on every viewport of the table the
game takes the arrangement its screen calls for, and every bet button, GO,
the box's OK and the page's own speaker and full-screen buttons take a finger
in a square of 44 CSS pixels or more, inside the window; on a phone held
sideways and on a 1024 x 768 tablet a whole round is played by taps alone.

The sizes are measured on the page: a control's place in the game times the
canvas's shown size over the game's, and the page's buttons as the browser
lays them out.
"""
import re

from app_phases import coins_told, news
from checks import check, wait_until
import layout
from layout import Upright

FINGER = 44
SIDEWAYS_CLIENT = (1144, 660)
SIDEWAYS_GRID = (476, 24)    # the corner of slot 1's cell
SIDEWAYS_GO = (172, 508, 128, 128)
SPIN_AND_SETTLE_S = 10

# (width, height, pixel ratio, touch, the arrangement's client size)
VIEWPORTS = [
    (640, 360, 2, True, SIDEWAYS_CLIENT),
    (740, 360, 3, True, SIDEWAYS_CLIENT),
    (768, 1024, 2, True, Upright.CLIENT_SIZE),
    (1024, 768, 2, True, SIDEWAYS_CLIENT),
    (1920, 1080, 1, False, layout.CLIENT_SIZE),
]


def sideways_square(n, plus):
    """The square that takes a finger for slot n's plus (or minus) button in the sideways arrangement."""
    x = SIDEWAYS_GRID[0] + 220 * ((n - 1) % 3) + (120 if plus else 18)
    y = SIDEWAYS_GRID[1] + 204 * ((n - 1) // 3) + 120
    return x, y, 82, 82


def sideways_bet_rect(n):
    """Slot n's bet label in the sideways arrangement."""
    return SIDEWAYS_GRID[0] + 220 * ((n - 1) % 3) + 122, SIDEWAYS_GRID[1] + 204 * ((n - 1) // 3) + 49, 80, 56


def targets(client):
    """{name: the rect in the game that takes a press} of the bet buttons and GO."""
    found = {}
    for n in range(1, 10):
        for plus in (True, False):
            name = f"slot {n}'s {'plus' if plus else 'minus'}"
            if client == SIDEWAYS_CLIENT:
                found[name] = sideways_square(n, plus)
            elif client == Upright.CLIENT_SIZE:
                found[name] = Upright.plus_square(n) if plus else Upright.minus_square(n)
            else:
                left = (layout.PLUS_LEFT if plus else layout.MINUS_LEFT)[n - 1]
                found[name] = (left, layout.ARROW_TOP[n - 1], 32, 32)
    found["GO"] = {SIDEWAYS_CLIENT: SIDEWAYS_GO, Upright.CLIENT_SIZE: Upright.GO_RECT}.get(client, layout.GO_RECT)
    return found


def centre(rect):
    return rect[0] + rect[2] // 2, rect[1] + rect[3] // 2


def shown_scale(browser, client):
    return browser.js("document.getElementById('canvas').getBoundingClientRect().width") / client[0]


def measure_viewport(browser, site, width, height, ratio, touch, client):
    browser.do("open", url=site.url, width=width, height=height, scale=ratio, touch=touch, client=list(client))
    wait_until(f"the first frame at {width} x {height}", lambda: browser.js("Module.page.firstFrameAt") is not None, 20)
    canvas = browser.js("document.getElementById('canvas').width")
    check(canvas % client[0] == 0, f"at {width} x {height} the game takes the arrangement {client}: the canvas is "
          f"{canvas} pixels wide")
    shown = shown_scale(browser, client)
    smallest = min((min(r[2], r[3]) * shown, name) for name, r in targets(client).items())
    check(smallest[0] >= FINGER, f"at {width} x {height}, {smallest[1]} takes {smallest[0]:.1f} CSS pixels; at "
          f"least {FINGER}")
    buttons = browser.js("[...document.querySelectorAll('#bar button')].map((b) => { const r = "
                         "b.getBoundingClientRect(); return [b.id, r.left, r.top, r.width, r.height, "
                         "getComputedStyle(b).visibility]; })")
    for name, left, top, w, h, visibility in buttons:
        check(w >= FINGER and h >= FINGER and visibility == "visible" and w > 0,
              f"at {width} x {height} the page's {name} button is {w:.0f} x {h:.0f} CSS pixels; at least {FINGER}")
        check(left >= 0 and top >= 0 and left + w <= width + 0.5 and top + h <= height + 0.5,
              f"at {width} x {height} the page's {name} button lies inside the window: {left, top, w, h}")
    # The box's OK: GO with no bet to repeat brings a box up.
    tap_or_click(browser, touch, *centre(targets(client)["GO"]))
    ok = wait_until(f"the box at {width} x {height}", lambda: browser.js("Module.page.boxButton"), 5)
    ok_size = min(ok["width"], ok["height"]) * shown
    check(ok_size >= FINGER, f"at {width} x {height} the box's OK takes {ok_size:.1f} CSS pixels; at least {FINGER}")
    tap_or_click(browser, touch, ok["x"] + ok["width"] // 2, ok["y"] + ok["height"] // 2)
    wait_until(f"the OK to close the box at {width} x {height}", lambda: browser.js("Module.page.boxButton") is None, 5)
    page_buttons = ", ".join(f"{name} {w:.0f} x {h:.0f}" for name, _, _, w, h, _ in buttons)
    print(f"{width} x {height} at pixel ratio {ratio} ({'touch' if touch else 'mouse'}): the {client[0]} x "
          f"{client[1]} arrangement shown at {shown:.3f}; smallest game target {smallest[1]} "
          f"{smallest[0]:.1f} CSS px, the box's OK {ok_size:.1f}; page buttons {page_buttons}", flush=True)


def tap_or_click(browser, touch, x, y):
    browser.do("tap" if touch else "click", x=x, y=y)


def round_by_taps(browser, client, what):
    """On a page just opened, one coin on every figure by taps at the far corner of each plus square,
    GO, and the win collected by a tap: what the live region tells."""
    start = 100  # a fresh page: the box it showed changed no coins
    for n in range(1, 10):
        x, y, w, h = sideways_square(n, True) if client == SIDEWAYS_CLIENT else Upright.plus_square(n)
        browser.do("tap", x=x + w - 2, y=y + h - 2)
    wait_until(f"the nine bets ({what}): told {news(browser)!r}", lambda: coins_told(browser) == start - 9, 5)
    go = targets(client)["GO"]
    browser.do("tap", x=centre(go)[0], y=centre(go)[1])
    told = wait_until(f"the light's stop ({what})", lambda: (lambda t: t if t.startswith("The light stopped")
                                                              else None)(news(browser)), SPIN_AND_SETTLE_S)
    won = re.search(r"You won (\d+) coins?", told)
    check(won, f"a coin on every figure always wins: {told!r}")
    browser.do("tap", x=centre(go)[0], y=centre(go)[1])
    end = start - 9 + int(won.group(1))
    wait_until(f"the win counted in ({what})", lambda: coins_told(browser) == end, 5 + int(won.group(1)) * 0.05)
    print(f"A round by taps alone {what}: {told!r}, {end} coins after it.", flush=True)


def play(browser, site):
    for width, height, ratio, touch, client in VIEWPORTS:
        measure_viewport(browser, site, width, height, ratio, touch, client)
        if (width, height) in ((640, 360), (1024, 768)):
            round_by_taps(browser, client, f"at {width} x {height}")
