"""The browser test's phases of the page as an app: nothing lost by a careless
Esc, the mute kept for the next visit, the game played with the host gone
(the service worker's cache), a new release installed over the old one
whole, the page's controls reached by Tab, what the screen reader is told,
and a page that says which file broke.

Each phase that needs a host of its own (a service worker of its own, or
none) serves the site on another port: another origin, which the browser
keeps apart from every other.
"""
import os
import re
import shutil
import struct
import subprocess
import time

from checks import check, wait_until
from desktop import TestFailure
from web_host import Site, name_on_host

NEWS = "document.getElementById('news').textContent"
CONFIRM_SHOWN = "!document.getElementById('confirm').hidden"
CONFIRM_TEXT = "document.getElementById('confirm-text').textContent"
SPIN_AND_SETTLE_S = 10      # a spin's light stops within 6 s of GO; room for a busy machine
TOOLS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools")


def news(browser):
    return browser.js(NEWS)


def open_at(browser, site, width=839, height=681, scale=1, touch=False):
    browser.do("open", url=site.url, width=width, height=height, scale=scale, touch=touch, client=[839, 681])
    wait_until("the page's first frame", lambda: browser.js("Module.page.firstFrameAt") is not None, 20)


def reload_page(browser):
    # The reload comes after the answer: a page gone in the middle of one
    # would leave it unanswered.
    browser.js("window.lumekoTestOldPage = true; setTimeout(() => location.reload(), 50); true")
    wait_until("the page to load again", lambda: loaded_fresh(browser), 20)


def loaded_fresh(browser):
    try:  # the page's script is gone while the browser loads the new one
        return browser.js("window.Module && Module.page && Module.page.firstFrameAt !== null && "
                          "!window.lumekoTestOldPage && "
                          "performance.getEntriesByType('navigation')[0].type === 'reload'")
    except TestFailure:
        return False


def coins_told(browser):
    match = re.fullmatch(r"Coins: (\d+)", news(browser))
    return int(match.group(1)) if match else None


def play_round_by_keys(browser, what):
    """One coin on every figure (keys 1 to 9), GO (Space), the light's stop as
    the live region tells it, and the win collected: the coin total told
    afterwards is the total before the round plus what was won less the nine
    coins. Returns the total told at the end."""
    start = wait_until(f"the coin total to be told ({what})", lambda: coins_told(browser), 5)
    for n in range(1, 10):
        browser.do("key", key=str(n))
    wait_until(f"the coins after nine bets ({what})", lambda: coins_told(browser) == start - 9, 5)
    browser.do("key", key="Space")
    told = wait_until(f"the light's stop to be told ({what})",
                      lambda: (lambda t: t if t.startswith("The light stopped") else None)(news(browser)),
                      SPIN_AND_SETTLE_S)
    won = re.search(r"You won (\d+) coins?", told)
    won = int(won.group(1)) if won else 0
    if won:
        browser.do("key", key="Space")
    end = start - 9 + won
    wait_until(f"the coin total {end} after the round ({what}): told {news(browser)!r}",
               lambda: coins_told(browser) == end, 5 + won * 0.05)
    return end


def careless_esc(browser, site):
    """Esc asks before the game ends, naming the coins at stake, while the game
    runs on behind the question; Esc and Enter keep on playing; only the
    question's "End the game" ends it. On the full screen Esc first leaves
    it, and asks nothing."""
    open_at(browser, site, 1400, 900)  # with room for the page's full-screen button
    wait_until("the coin total to be told", lambda: coins_told(browser) == 100, 5)
    browser.do("key", key="1")
    browser.do("key", key="Space")
    time.sleep(0.3)
    browser.do("key", key="Escape")
    wait_until("the question after Esc", lambda: browser.js(CONFIRM_SHOWN), 3)
    text = browser.js(CONFIRM_TEXT)
    check(text == "End the game? 100 coins will be lost", f"the question names the coins at stake (99 and the "
          f"coin bet): {text!r}")
    check(browser.js("document.activeElement.id") == "keep", "keeping on playing is the answer Enter gives")
    wait_until("the light to stop behind the question",
               lambda: news(browser).startswith("The light stopped") and browser.js(CONFIRM_SHOWN),
               SPIN_AND_SETTLE_S)
    check(browser.js("Module.page.endedWith") is None, "the game runs on behind the question")
    browser.do("key", key="Enter")
    wait_until("Enter to keep on playing", lambda: not browser.js(CONFIRM_SHOWN), 3)
    browser.do("key", key="Escape")
    wait_until("the question after Esc again", lambda: browser.js(CONFIRM_SHOWN), 3)
    browser.do("key", key="Escape")
    wait_until("Esc on the question to keep on playing", lambda: not browser.js(CONFIRM_SHOWN), 3)
    time.sleep(0.5)
    check(browser.js("Module.page.endedWith") is None, "neither Enter nor Esc on the question ends the game")
    browser.do("click_element", selector="#full")
    wait_until("the full screen", lambda: browser.js("document.fullscreenElement !== null"), 3)
    browser.do("key", key="Escape")
    wait_until("Esc to leave the full screen", lambda: browser.js("document.fullscreenElement === null"), 3)
    time.sleep(0.6)
    check(not browser.js(CONFIRM_SHOWN), "Esc that leaves the full screen asks nothing")
    browser.do("key", key="Escape")
    wait_until("the question", lambda: browser.js(CONFIRM_SHOWN), 3)
    browser.do("click_element", selector="#end")
    wait_until("the game to end on the answer", lambda: browser.js("Module.page.endedWith") == 0, 5)
    print("Esc asked first (\"End the game? 100 coins will be lost\") while the light ran on; Enter and Esc kept "
          "on playing; on the full screen Esc only left it.", flush=True)


def tab_reaches_controls(browser, site):
    """Tab goes from the game to the page's buttons, each with a ring that
    shows; the game's keys still play from the canvas."""
    open_at(browser, site, 1400, 900)
    check(browser.js("document.activeElement.id") == "canvas", "the game has the focus at start")
    reached = []
    for _ in range(2):
        browser.do("key", key="Tab")
        reached.append(browser.js("document.activeElement.id"))
        if reached[-1] in ("mute", "full"):
            ring = browser.js("(() => { const s = getComputedStyle(document.activeElement);"
                              " return [s.outlineStyle, parseFloat(s.outlineWidth), s.outlineColor]; })()")
            check(ring[0] != "none" and ring[1] >= 2, f"the focused {reached[-1]} button shows a ring: {ring}")
    check(reached == ["mute", "full"], f"Tab goes from the game to the speaker and full-screen buttons: {reached}")
    browser.do("key", key="Shift+Tab")
    browser.do("key", key="Shift+Tab")
    check(browser.js("document.activeElement.id") == "canvas", "Shift+Tab comes back to the game")
    ring = browser.js("getComputedStyle(document.getElementById('canvas')).outlineStyle")
    check(ring != "none", f"the game, reached by Shift+Tab, shows a ring: {ring}")
    before = wait_until("the coin total to be told", lambda: coins_told(browser), 5)
    browser.do("key", key="4")
    wait_until("key 4 to bet from the game", lambda: coins_told(browser) == before - 1, 5)
    print(f"Tab reached {reached} with a focus ring; the game's keys still play.", flush=True)


def mute_remembered(browser, site):
    """The mute outlives a reload; the page keeps nothing else."""
    open_at(browser, site)
    pressed = "document.getElementById('mute').getAttribute('aria-pressed')"
    browser.do("key", key="m")
    wait_until("M to mute", lambda: browser.js(pressed) == "true", 3)
    reload_page(browser)
    wait_until("the game to start muted after the reload", lambda: browser.js(pressed) == "true", 3)
    stored = browser.js("Object.keys(localStorage)")
    check(stored == ["lumeko.muted"], f"the page stores the mute and nothing else: {stored}")
    browser.do("key", key="m")
    wait_until("M to bring the sound back", lambda: browser.js(pressed) == "false", 3)
    check(browser.js("localStorage.length") == 0, "unmuted, the page keeps nothing")
    reload_page(browser)
    time.sleep(0.3)
    check(browser.js(pressed) == "false", "the game starts with sound after an unmuted visit")
    print("The mute outlived a reload; nothing else was stored.", flush=True)


def new_release(build_web, folder, stamp):
    """The browser build with another program (a custom section in the
    WebAssembly, a comment in its loader), released as tools/web_release.py
    releases it: the folder of its site."""
    build = os.path.join(folder, "build-" + stamp)
    os.makedirs(build)
    for name in os.listdir(build_web):
        path = os.path.join(build_web, name)
        if os.path.isfile(path):
            shutil.copy(path, build)
    section_name = b"lumeko-release"
    payload = bytes([len(section_name)]) + section_name + stamp.encode()
    with open(os.path.join(build, "lumeko.wasm"), "ab") as f:
        f.write(b"\x00" + uleb128(len(payload)) + payload)
    with open(os.path.join(build, "lumeko.js"), "a") as f:
        f.write(f"\n// release {stamp}\n")
    site = os.path.join(build, "site")
    subprocess.run(["/usr/bin/python3", os.path.join(TOOLS, "web_release.py"), build, site], check=True,
                   capture_output=True)
    return site


def uleb128(value):
    out = bytearray()
    while True:
        byte = value & 0x7F
        value >>= 7
        out.append(byte | (0x80 if value else 0))
        if not value:
            return bytes(out)


def site_files(root):
    return {name for name in os.listdir(root) if not name.endswith((".br", ".gz"))}


def loaded_files(browser):
    """The names of the files the page has fetched, its own address aside."""
    names = browser.js("performance.getEntriesByType('resource').map((e) => new URL(e.name).pathname.slice(1))")
    return {n for n in names if n}


def offline_and_new_release(browser, build_web, folder):
    """After the first visit the game starts and plays a whole round with the
    host gone; a new release put on the host replaces the old one whole at
    the next visit: every file the page then has is the new release's, and
    the browser keeps no other."""
    old_root = os.path.join(build_web, "site")
    site = Site(old_root)
    try:
        open_at(browser, site)
        wait_until("the service worker to take the page", lambda: browser.js(
            "navigator.serviceWorker.controller !== null"), 20)
        site.offline = True
        reload_page(browser)
        check(browser.js("navigator.serviceWorker.controller !== null"), "the service worker serves the page")
        coins = play_round_by_keys(browser, "offline")
        print(f"Offline after the first visit: reloaded and played a whole round ({coins} coins after it).",
              flush=True)

        new_root = new_release(build_web, folder, "second")
        old_names, new_names = site_files(old_root), site_files(new_root)
        check(old_names != new_names, "the new release has files of other names")
        site.root = new_root
        site.offline = False
        old_cache = browser.js("caches.keys()")
        reload_page(browser)
        wait_until("the new release to replace the old one in the browser's caches",
                   lambda: (lambda keys: len(keys) == 1 and keys != old_cache)(browser.js("caches.keys()")), 20)
        reload_page(browser)
        loaded = loaded_files(browser)
        check(loaded and loaded <= new_names, f"the page after the update has only the new release's files: "
              f"{sorted(loaded - new_names)} are not")
        check(not (loaded & (old_names - new_names)), "nothing of the old release is loaded")
        for file in ("lumeko.js", "lumeko.wasm", "lumeko.data"):
            check(site.name_of(file) in loaded, f"the new {file} ({site.name_of(file)}) is loaded")
        kept = browser.js("caches.keys().then((keys) => caches.open(keys[0])).then((cache) => cache.keys())"
                          ".then((requests) => requests.map((r) => new URL(r.url).pathname.slice(1)))")
        check(set(kept) <= new_names, f"the cache holds only the new release: {sorted(set(kept) - new_names)}")
        site.offline = True
        reload_page(browser)
        play_round_by_keys(browser, "offline, new release")
        print("A new release replaced the old one whole: after the update every file loaded and kept was the new "
              "release's, and it played offline.", flush=True)
    finally:
        site.close()


# The broken hosts: each a file of the release answered wrongly, and what the
# page must name. (file, fault, the name the message must hold)
def broken_cases(root):
    data = name_on_host(root, "lumeko.data")
    with open(os.path.join(root, data), "rb") as f:
        whole = f.read()
    noise = bytes((i * 2654435761 >> 13) & 0xFF for i in range(len(whole)))
    html = b"<!doctype html><html><head><title>Welcome</title></head><body>Welcome to our host</body></html>\n"
    return [
        ("lumeko.data cut short", data, whole[:len(whole) // 2], "lumeko.data"),
        ("lumeko.data of noise", data, noise, "lumeko.data"),
        ("lumeko.data an HTML page with status 200", data, html, "lumeko.data"),
        ("no page.js", name_on_host(root, "page.js"), "missing", "page.js"),
        ("no lumeko.js", name_on_host(root, "lumeko.js"), "missing", "lumeko.js"),
        ("lumeko.wasm held by the host", name_on_host(root, "lumeko.wasm"), "hold", "lumeko.wasm"),
    ]


def broken_hosts(browser, build_web):
    """A broken file of the release gives a message that names it and offers
    to try again, within 20 s; trying again on a host mended starts the
    game. A missing lumeko-2x.data says nothing: the game plays enlarged."""
    root = os.path.join(build_web, "site")
    for what, name, fault, named in broken_cases(root):
        site = Site(root)  # an origin of its own: no service worker of an earlier visit
        try:
            site.faults[name] = fault
            started = time.monotonic()
            browser.do("open", url=site.url, width=839, height=681, scale=1, touch=False, client=[839, 681])
            message = wait_until(f"a message naming {named} ({what})", lambda: (lambda text: text if named in text
                                 and "could not start" in text else None)(
                                 browser.js("document.querySelector('#loading p').textContent")), 23)
            took = time.monotonic() - started
            check(took <= 22, f"the message came {took:.1f} s after the page was opened ({what})")
            check(browser.js("!document.getElementById('retry').hidden && !document.getElementById('loading').hidden"),
                  f"the page offers to try again ({what})")
            check(browser.js("typeof Module === 'undefined' || Module.page.firstFrameAt === null"),
                  f"the game did not start on a broken {named}")
            print(f"{what}: \"{message}\" after {took:.1f} s", flush=True)
            if named == "lumeko.data":
                site.faults.clear()
                browser.do("click_element", selector="#retry")
                wait_until(f"the game to start on trying again ({what})", lambda: loaded_fresh(browser), 20)
        finally:
            site.close()
    site = Site(root)
    try:
        site.faults[site.name_of("lumeko-2x.data")] = "missing"
        browser.do("open", url=site.url, width=839, height=681, scale=2, touch=False, client=[839, 681])
        wait_until("the first frame without the sharp twins", lambda: browser.js("Module.page.firstFrameAt !== null"),
                   20)
        wait_until("the page to ask for lumeko-2x.data", lambda: any(
            p == site.name_of("lumeko-2x.data") for p, _, _ in site.sent) or browser.js(
            "performance.getEntriesByType('resource').some((e) => e.name.includes('lumeko-2x'))"), 5)
        time.sleep(0.5)
        check(browser.js("document.getElementById('loading').hidden && Module.page.failed === null"),
              "a missing lumeko-2x.data shows no message")
        check(browser.js("document.getElementById('canvas').width") == 2 * 839, "the game plays at scale 2, enlarged")
        play_round_by_keys(browser, "without the sharp twins")
        print("A missing lumeko-2x.data: no message, the game played enlarged at scale 2.", flush=True)
    finally:
        site.close()


def reduced_motion(browser, site):
    """With reduced motion asked for, nothing on the page moves that need not:
    the loading spinner stands still, and the winning figure does not blink
    (it stays as it is, its lamp lit, for as long as it would blink)."""
    from layout import slot_button_rect
    browser.do("open", url=site.url, width=839, height=681, scale=1, touch=False, client=[839, 681])
    browser.do("media", features=[{"name": "prefers-reduced-motion", "value": "reduce"}])
    reload_page(browser)
    spinner = browser.js("getComputedStyle(document.querySelector('.spinner')).animationName")
    check(spinner == "none", f"the spinner stands still: its animation is {spinner!r}")
    for n in range(1, 10):
        browser.do("key", key=str(n))
    browser.do("key", key="Space")
    told = wait_until("the light's stop", lambda: (lambda t: t if t.startswith("The light stopped") else None)(
        news(browser)), SPIN_AND_SETTLE_S)
    figure = int(re.search(r"figure (\d)", told).group(1))
    time.sleep(0.5)  # the stop is told as the light stops, before the window is drawn again
    looks = set()
    for _ in range(20):  # 1.5 s or so: the blink's period is 150 ms
        looks.add(bytes(browser.screenshot().crop(slot_button_rect(figure))))
        time.sleep(0.03)
    browser.do("media", features=[])
    check(len(looks) == 1, f"figure {figure} showed {len(looks)} different looks while its win waited: it blinked")
    print(f"Reduced motion: the spinner stood still; figure {figure} stayed steady while its win waited.", flush=True)



def large_totals(browser, site, folder):
    """The game started with large coin totals (the page hands the program
    LUMEKO_TEST_COINS, as a test's environment does on the desktop) shows
    every figure with two pixels of its label clear around them, and OCR
    reads the total back."""
    from layout import TOTAL_RECT
    from number_reading import LARGE_TOTALS, check_total, wait_for_total
    for total in LARGE_TOTALS:
        browser.do("open", url=site.url, width=839, height=681, scale=1, touch=False, client=[839, 681],
                   before=f"window.lumekoTestEnvironment = {{LUMEKO_TEST_COINS: '{total}'}};")
        wait_until(f"the coin total {total} told", lambda: coins_told(browser) == total, 20)
        check_total(wait_for_total(browser.screenshot, TOTAL_RECT, total), TOTAL_RECT, folder, total)
