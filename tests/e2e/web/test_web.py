#!/usr/bin/env python3
"""End-to-end: one whole game in a real browser, headless Chromium.

The test serves the browser build (build-web/) on this machine, opens it in
Debian's Chromium driven by puppeteer-core (browser.mjs), and plays as a
person would, clicking at the canvas's own coordinates: the first frame is
compared pixel for pixel with the headless platform's (lumeko_first_frame);
GO turns green under the pointer; one coin on every slot (the first click
also starts the page's sound), GO, the light runs (the time of every present
is recorded in the page and checked against the speed profile) and stops on
a win; the winning figure blinks; GO collects the win; the page then idles
without drawing or spending CPU; every coin is bet on two slots until a spin
loses them all, and GO gives the 100 coins with its message box; Esc ends
the game, the page says so and offers another, which starts afresh. Then
the page in a large window (drawn at scale 2) and on a small touch screen
takes a click and a tap on the right buttons. On a 360 x 640 touch screen
at pixel ratio 3 a whole game is played by taps in the upright arrangement,
every touch target measured (upright.py); the phone is turned and back; a
window enlarged from 839 x 681 to 1678 x 1362 is drawn afresh at scale 2.
On phones held sideways, tablets and a large desktop every target is
measured and a round is played by taps alone (sideways.py). Esc asks before
the game ends, the mute outlives a reload, Tab reaches the page's buttons,
the game plays offline after the first visit and a new release replaces the
old one whole, and a broken host is named file by file (app_phases.py).

The site (build-web/site) is served as a host that sends its precompressed
copies would serve it (web_host.py).

    test_web.py --build-web build-web --first-frame build/tests/lumeko_first_frame
                [--screenshot shot.png] [--artifacts folder] [--idle-seconds 3]

It prints the figures the README and bench/RESULTS.md give: the compressed
size of the page, the time from navigation to the first frame, the step
intervals of the spin against the profile, the CPU time while idle.
"""
import argparse
import json
import math
import os
import shutil
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))

from boxes import box_shown  # noqa: E402
from checks import check, run_test, wait_until  # noqa: E402
from desktop import GameWindow, Image, TestFailure, end_group, end_group_id, home_of_its_own  # noqa: E402
from layout import (AWAY, BOX_OK, CLIENT_SIZE, GO_CENTRE, GO_RECT, PENDING_RECT, TOTAL_RECT, bet_rect,  # noqa: E402
                    inner, plus_centre, slot_button_rect, tile_rect)
import looks  # noqa: E402
from rules import (BLINK_LOOKS, MULTIPLES, PAYOUT_MS, RING_SLOTS, START_HEAD, runs_stopping_on,  # noqa: E402
                   spin_step_times)
from screen import green_pixels, hidden_tiles, lit_tiles, marked_slots  # noqa: E402
import upright  # noqa: E402
import app_phases  # noqa: E402
import sideways  # noqa: E402
from web_host import Site  # noqa: E402

# JPEG pictures (the window's and the ring's backgrounds) are decoded by
# libjpeg-turbo on the desktop and by SDL_image's stb_image in the browser:
# their IDCTs round differently, by a level or two. Everything else (the
# GIF figures, the colours, the text) must be the same to the bit.
JPEG_ROUNDING = 3
IDLE_CPU_SHARE = 0.10        # a busy loop would take the whole core
RHYTHM_MEDIAN_MS = 15        # as the desktop's test allows for its sounds
SPIN_GAP_MS = 150            # no step of the light comes sooner after GO
SLOW_END_MS = 4500           # from here on the light steps every 240 ms or more
SETTLE_BEAT_MS = 150         # the settling timer presents every 50 ms after the last step
SPIN_END_S = 6.0             # the longest run of the light and its settling are over by then


class Browser:
    """Chromium through browser.mjs: one command, one answer."""

    def __init__(self, folder):
        chromium = shutil.which("chromium")
        check(chromium is not None, "Debian's chromium is missing (apt-get install chromium)")
        self.folder = folder
        self.profile = os.path.join(folder, "profile")
        self.log = open(os.path.join(folder, "browser.log"), "w")
        # Chromium keeps its crash reports, its sound server's cookie and
        # caches in the home and runtime folders: these are the test's own.
        env = dict(os.environ, **home_of_its_own(folder))
        self.process = subprocess.Popen(["node", os.path.join(HERE, "browser.mjs"), chromium, self.profile],
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=self.log, text=True,
                                        env=env, start_new_session=True)
        self.shots = 0

    def do(self, command, **arguments):
        self.process.stdin.write(json.dumps({"do": command, **arguments}) + "\n")
        self.process.stdin.flush()
        line = self.process.stdout.readline()
        if not line:
            raise TestFailure(f"the browser's driver ended at '{command}' (see browser.log)")
        answer = json.loads(line)
        if not answer["ok"]:
            raise TestFailure(f"the browser could not '{command}': {answer['error']}")
        return answer["value"]

    def js(self, expression):
        return self.do("eval", js=expression)

    def screenshot(self, whole=False):
        """The canvas as the page shows it (or the whole page)."""
        self.shots += 1
        path = os.path.join(self.folder, f"shot{self.shots % 4}.png")
        self.do("shot", path=path, whole=whole)
        ppm = subprocess.run(["convert", path, "-depth", "8", "ppm:-"], capture_output=True, check=True).stdout
        return Image.from_ppm(ppm)

    def close(self):
        try:
            self.do("close")
            self.process.wait(10)
        except (TestFailure, OSError, ValueError, subprocess.TimeoutExpired):
            pass
        # puppeteer starts Chromium in a session of its own: its process
        # group, with every child, ends here too, whatever became of node.
        for group in self.chromium_groups():
            end_group_id(group)
        end_group(self.process)
        self.log.close()

    def chromium_groups(self):
        """The process groups of the Chromiums started with this test's profile."""
        groups = set()
        for pid in filter(str.isdigit, os.listdir("/proc")):
            try:
                with open(f"/proc/{pid}/cmdline", "rb") as f:
                    if f"--user-data-dir={self.profile}".encode() in f.read().split(b"\0"):
                        groups.add(os.getpgid(int(pid)))
            except (OSError, ProcessLookupError):
                continue
        return groups


def transfer_size(site_root):
    """What a player drawn at scale 1 downloads from a host that sends the
    precompressed copies: every file the page and its service worker fetch,
    each as its smallest copy (br, gz or as it is), in bytes."""
    total = 0
    for name in sorted(os.listdir(site_root)):
        path = os.path.join(site_root, name)
        if name.endswith((".br", ".gz")) or name.startswith("lumeko-2x.") or name.startswith("icon-"):
            continue
        total += min(os.path.getsize(p) for p in (path, path + ".br", path + ".gz") if os.path.exists(p))
    return total


def percentile(values, share):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(share * len(ordered)))]


class Player:
    """Plays the game in the page and keeps what it saw."""

    def __init__(self, browser, site, artifacts, screenshot_path):
        self.browser = browser
        self.site = site
        self.artifacts = artifacts
        self.screenshot_path = screenshot_path
        self.refs = {}
        self.figures = {}

    def shot(self, name=None):
        image = self.browser.screenshot()
        if name and self.artifacts:
            image.write_png(os.path.join(self.artifacts, name + ".png"))
        return image

    def click(self, x, y):
        self.browser.do("click", x=x, y=y)

    def lit(self, image):
        """The lit tiles as the colour test finds them; exactly the hidden ones."""
        lit = lit_tiles(image)
        hidden = hidden_tiles(image, self.refs["tiles"])
        check(lit == hidden, f"the colour test finds tiles {lit} lit, but tiles {hidden} are hidden")
        return lit

    def marked_slot(self, image):
        marked = marked_slots(image)
        check(len(marked) <= 1, f"the marker is over more than one bet label: {marked}")
        return marked[0] if marked else None

    # -- Phases --

    def open_page(self, width=CLIENT_SIZE[0], height=CLIENT_SIZE[1], scale=1, touch=False):
        self.browser.do("open", url=self.site.url, width=width, height=height, scale=scale, touch=touch,
                        client=list(CLIENT_SIZE))
        self.wait_for_first_frame()

    def wait_for_first_frame(self):
        wait_until("the page's first frame", lambda: self.browser.js("Module.page.firstFrameAt") is not None, 10)
        title = self.browser.js("document.title")
        check(title == GameWindow.TITLE, f"expected the tab's title {GameWindow.TITLE!r}, got {title!r}")
        check(self.browser.js("document.getElementById('loading').hidden"),
              "the loading indicator goes at the first frame")

    def compare_first_frame(self, first_frame_tool):
        """The page's first frame against the headless platform's, pixel for pixel."""
        self.figures["first_frame_ms"] = self.browser.js("Module.page.firstFrameAt")
        width = self.browser.js("document.getElementById('canvas').width")
        check(width == CLIENT_SIZE[0], f"a window the game's size is drawn at scale 1: canvas {width} wide")
        page = self.shot("first_frame")
        reference = os.path.join(self.browser.folder, "headless.ppm")
        subprocess.run([first_frame_tool, reference], check=True, timeout=60)
        with open(reference, "rb") as f:
            headless = Image.from_ppm(f.read())
        check((page.width, page.height) == (headless.width, headless.height),
              f"expected the first frame {headless.width} x {headless.height}, got {page.width} x {page.height}")
        differing, worst = 0, 0
        for i in range(0, len(page.rgb), 3):
            if page.rgb[i:i + 3] != headless.rgb[i:i + 3]:
                differing += 1
                worst = max(worst, *(abs(page.rgb[i + c] - headless.rgb[i + c]) for c in range(3)))
        print(f"First frame: {differing} of {page.width * page.height} pixels differ from the headless frame, "
              f"by at most {worst} levels (JPEG decoding)", flush=True)
        check(worst <= JPEG_ROUNDING, f"pixels differ from the headless frame by up to {worst} levels; only the "
              f"JPEG backgrounds may, by at most {JPEG_ROUNDING}")
        # GO's cut-away corners show the background; its middle is its own picture.
        go_middle = (GO_RECT[0] + 24, GO_RECT[1] + 24, GO_RECT[2] - 48, GO_RECT[3] - 48)
        exact = [TOTAL_RECT, PENDING_RECT, go_middle] + [bet_rect(n) for n in range(1, 10)] + \
                [slot_button_rect(n) for n in range(1, 10)] + [tile_rect(p) for p in range(1, 17) if p != START_HEAD]
        for rect in exact:
            check(page.crop(rect) == headless.crop(rect), f"the area {rect} (labels, figures, GO) differs from the "
                  f"headless frame")

    def look_at_start(self):
        image = self.shot()
        tiles = {p: image.crop(tile_rect(p)) for p in range(1, 17)}
        twin = next(p for p in range(1, 17) if p != START_HEAD and RING_SLOTS[p - 1] == RING_SLOTS[START_HEAD - 1])
        tiles[START_HEAD] = tiles[twin]
        self.refs.update(tiles=tiles, masks={p: looks.ground_mask(tiles[p]) for p in range(1, 17)},
                         bet00=image.crop(bet_rect(1)), pending0=image.crop(PENDING_RECT),
                         totals={100: image.crop(TOTAL_RECT)}, slots={n: image.crop(slot_button_rect(n))
                                                                      for n in range(1, 10)})
        lit = self.lit(image)
        check(lit == [START_HEAD], f"expected only tile {START_HEAD} lit at start, got {lit}")

    def hover_go(self):
        self.browser.do("move", x=GO_CENTRE[0], y=GO_CENTRE[1])
        wait_until("GO to turn green under the pointer", lambda: green_pixels(self.shot(), GO_RECT) > 4000, 3)
        self.browser.do("move", x=AWAY[0], y=AWAY[1])
        wait_until("GO to turn orange again", lambda: green_pixels(self.shot(), GO_RECT) < 50, 3)

    def bet_one_coin_on_every_slot(self):
        totals = self.refs["totals"]
        for n in range(1, 10):
            previous = totals[101 - n]
            self.click(*plus_centre(n))
            image = wait_until(f"the coin total to change after the bet on slot {n}",
                               lambda: (lambda i: i if i.crop(TOTAL_RECT) != previous and
                                        i.crop(bet_rect(n)) != self.refs["bet00"] else None)(self.shot()), 3)
            totals[100 - n] = image.crop(TOTAL_RECT)
            self.refs.setdefault("bet01_inner", image.crop(inner(bet_rect(n))))
            if n == 1:
                wait_until("the first click to start the page's sound", lambda: self.audio_state() == "running", 3)
        self.shot("bets")

    def spin(self):
        """GO, with the time of every present; the light runs and stops on a win."""
        self.browser.js("window.addEventListener('mouseup', () => { Module.page.goAt = performance.now(); }, "
                        "{capture: true, once: true}); Module.page.presentTimes = []; true")
        self.click(*GO_CENTRE)
        # No screenshot while the light runs: each one holds the page up a little.
        time.sleep(SPIN_END_S)
        marked = wait_until("the win marker after the spin", lambda: self.marked_slot(self.shot()), 3)
        image = self.shot("settled")
        lit = self.lit(image)
        check(len(lit) == 1, f"expected one lit tile after the spin, got {lit}")
        self.stop, self.winner = lit[0], RING_SLOTS[lit[0] - 1]
        self.win = MULTIPLES[self.winner - 1]
        print(f"The light stopped on tile {self.stop} (slot {self.winner}, x{self.win}).", flush=True)
        check(marked == self.winner, f"expected the marker over bet label {self.winner}, got {marked}")
        check(image.crop(inner(bet_rect(self.winner))) == self.refs["bet01_inner"],
              "the marker shows the winning bet \"01\"")
        check(image.crop(PENDING_RECT) != self.refs["pending0"], "the pending win is shown after the spin")
        check(image.crop(TOTAL_RECT) == self.refs["totals"][91], "the coin total stays 91 through the spin")
        told = self.browser.js(app_phases.NEWS)
        check(f"You won {self.win} coin" in told, f"the live region tells the win of {self.win} coins: {told!r}")
        print(f"The live region says: {told!r}", flush=True)
        self.check_rhythm(self.browser.js("Module.page.goAt"), self.browser.js("Module.page.presentTimes"))
        self.browser.js("Module.page.presentTimes = null; true")

    def check_rhythm(self, go, presents):
        """Each step of the light is presented when it is due: the gaps between
        the presents are the profile's periods, and the last comes when the
        profile says. A page held up for a while presents the steps that came
        due meanwhile late, or two at once; those gaps count as they are."""
        after_go = [t - go for t in presents if t - go >= SPIN_GAP_MS]
        check(after_go, "nothing was presented while the light ran")
        # The light ends slowly, a step every 240 ms or more from 4.5 s on;
        # then the settling timer presents every 50 ms. The last step is the
        # last present before that quicker beat.
        last = len(after_go) - 1
        for i in range(len(after_go) - 1):
            if after_go[i] >= SLOW_END_MS and after_go[i + 1] - after_go[i] < SETTLE_BEAT_MS:
                last = i
                break
        run = after_go[:last + 1]
        candidates = runs_stopping_on(self.stop)
        check(candidates, f"no run of 48 to 64 steps stops on tile {self.stop}")
        span = lambda s: spin_step_times(s)[-1] - spin_step_times(s)[0]  # noqa: E731
        count = min(candidates, key=lambda s: abs((run[-1] - run[0]) - span(s)))
        expected = spin_step_times(count)
        check(0.9 * count <= len(run) <= count, f"expected a present for (nearly) every one of the {count} steps "
              f"of the light, got {len(run)}: {[round(t) for t in after_go[:70]]}")
        if len(run) == count:
            step_of = dict(enumerate(run))
        else:
            # Where two steps were due at once (the page was held up in the
            # run's even stretch), one present shows both: each present is
            # given the step due nearest to it, in order; the last is the last.
            delay, step_of, k = run[0] - expected[0], {}, -1
            for t in run[:-1]:
                k = min(range(k + 1, count - 1), key=lambda j: abs(t - delay - expected[j]), default=count - 2)
                step_of[k] = t
            step_of[count - 1] = run[-1]
        gaps = [(step_of[k + 1] - step_of[k], expected[k + 1] - expected[k])
                for k in range(count - 1) if k in step_of and k + 1 in step_of]
        off = [abs(g - p) for g, p in gaps]
        last = count - 1
        since_go = step_of[last]
        total_off = (since_go - expected[last]) / expected[last]
        # From the first step to the last: without the time the click takes
        # to reach the game, which is not the timers' doing.
        run, nominal = step_of[last] - step_of[0], expected[last] - expected[0]
        run_off = (run - nominal) / nominal
        self.figures.update(steps=count, step_p90_ms=percentile(off, 0.9), step_median_ms=statistics.median(off),
                            spin_ms=since_go, spin_nominal_ms=expected[last], spin_off=total_off, run_off=run_off)
        print(f"Spin of {count} steps, {len(step_of)} presented: the gaps between presents off the profile by "
              f"{statistics.median(off):.1f} ms (median), {percentile(off, 0.9):.1f} ms (p90), {max(off):.1f} ms "
              f"(worst); the last step {since_go:.0f} ms after GO's release (profile {expected[last]}, "
              f"{100 * total_off:+.2f} %), {run:.0f} ms after the first (profile {nominal}, {100 * run_off:+.2f} %)",
              flush=True)
        if os.environ.get("LUMEKO_E2E_VERBOSE"):
            print("Lateness of each presented step (ms):", {k: round(t - expected[k]) for k, t in step_of.items()})
        check(statistics.median(off) <= RHYTHM_MEDIAN_MS, f"the light's steps keep the profile's periods: off by "
              f"{statistics.median(off):.0f} ms (median)")

    def watch_blink(self):
        rect, shown, seen = slot_button_rect(self.winner), self.refs["slots"][self.winner], set()

        def both_seen():
            image = self.shot()
            seen.add(image.crop(rect) == shown)
            if image.crop(rect) == shown and self.screenshot_path and not os.path.exists(self.screenshot_path):
                image.write_png(self.screenshot_path)
            return {True, False} <= seen

        wait_until(f"slot {self.winner}'s figure to blink (seen shown and hidden)", both_seen, 5,
                   interval=BLINK_LOOKS)

    def collect(self):
        self.browser.do("move", x=AWAY[0], y=AWAY[1])
        self.browser.do("move", x=GO_CENTRE[0], y=GO_CENTRE[1])
        wait_until("GO, enabled again, to turn green", lambda: green_pixels(self.shot(), GO_RECT) > 4000, 3)
        self.click(*GO_CENTRE)
        totals, expected = self.refs["totals"], 91 + self.win

        def paid(image):
            return (image.crop(PENDING_RECT) == self.refs["pending0"] and
                    image.crop(bet_rect(self.winner)) == self.refs["bet00"] and
                    image.crop(TOTAL_RECT) not in (totals[91], None) and
                    (expected not in totals or image.crop(TOTAL_RECT) == totals[expected]))

        wait_until("the payout to end (pending win \"0\", marker gone, total changed)", lambda: paid(self.shot()),
                   4 + self.win * PAYOUT_MS / 1000)
        self.shot("paid")
        self.browser.do("move", x=AWAY[0], y=AWAY[1])
        self.coins = expected

    def idle(self, seconds):
        """Nothing moves: the page neither draws nor spends CPU on its own."""
        time.sleep(1.0)  # the last blink and sound are over
        self.browser.js("Module.page.presentTimes = []; true")
        before = self.browser.do("metrics")
        time.sleep(seconds)
        after = self.browser.do("metrics")
        presents = len(self.browser.js("Module.page.presentTimes"))
        self.browser.js("Module.page.presentTimes = null; true")
        busy = after["TaskDuration"] - before["TaskDuration"]
        wall = after["Timestamp"] - before["Timestamp"]
        script = after["ScriptDuration"] - before["ScriptDuration"]
        self.figures.update(idle_s=wall, idle_cpu_s=busy, idle_script_s=script)
        print(f"Idle for {wall:.1f} s: {presents} presents, the page's CPU {1000 * busy:.1f} ms "
              f"({100 * busy / wall:.2f} %), of which script {1000 * self.figures['idle_script_s']:.1f} ms", flush=True)
        check(presents == 0, f"nothing is drawn while the game waits; got {presents} presents")
        check(busy <= IDLE_CPU_SHARE * wall, f"the idle page takes {100 * busy / wall:.0f} % of a core: a busy loop")
        wait_until("the page to release its sound after 3 s of silence",
                   lambda: self.browser.js("Module.SDL2.audioContext === undefined"), 3)

    def audio_state(self):
        return self.browser.js("Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state")

    def lose_everything_and_take_the_gift(self, attempts=5):
        """All coins on slots 1 and 2 (two tiles of sixteen) until a spin loses
        them; then GO gives 100 coins with a message box. A win starts a fresh
        page (100 coins)."""
        for attempt in range(attempts):
            coins = self.coins
            for n, count in ((1, min(coins, 99)), (2, coins - min(coins, 99))):
                for _ in range(count):
                    self.click(*plus_centre(n))
            if attempt == 0:
                wait_until("the next sound to open the released audio again",
                           lambda: self.audio_state() == "running", 3)
            self.click(*GO_CENTRE)
            time.sleep(1.5)
            lit = self.lit(self.shot("running" if attempt == 0 else None))
            check(2 <= len(lit) <= 6, f"expected the light to run 1.5 s after GO (2 to 6 tiles lit), got {lit}")
            time.sleep(SPIN_END_S - 1.5)
            wait_until("the spin to end", lambda: len(self.lit(self.shot())) == 1, 3)
            if self.marked_slot(self.shot()) is None:
                break
            print(f"The spin of attempt {attempt + 1} won; a fresh page.", flush=True)
            self.open_page()
            self.coins = 100
        else:
            raise TestFailure(f"every one of {attempts} spins with all coins on two figures won")
        self.click(*GO_CENTRE)
        wait_until("the gift's message box", lambda: box_shown(self.shot()), 5)
        self.shot("gift")
        self.click(*BOX_OK)
        wait_until("the box to go", lambda: not box_shown(self.shot()), 5)
        wait_until("the coin total of 100 after the gift",
                   lambda: self.shot().crop(TOTAL_RECT) == self.refs["totals"][100], 3)

    def quit_and_play_again(self):
        self.browser.do("key", key="Escape")
        wait_until("the page to ask before the game ends", lambda: self.browser.js(app_phases.CONFIRM_SHOWN), 3)
        self.browser.do("click_element", selector="#end")
        wait_until("the page to say that the game has ended", lambda: self.browser.js("Module.page.endedWith") == 0, 5)
        check(not self.browser.js("document.getElementById('ended').hidden"), "the page says that the game ended")
        if self.artifacts:
            self.browser.screenshot(whole=True).write_png(os.path.join(self.artifacts, "ended.png"))
        self.browser.js("document.getElementById('again').click(); true")
        wait_until("a fresh page", lambda: self.fresh_page_loaded(), 10)
        self.wait_for_first_frame()
        check(self.shot().crop(TOTAL_RECT) == self.refs["totals"][100], "the new game starts with 100 coins")

    def fresh_page_loaded(self):
        try:  # the page's script is gone while the browser loads the new one
            return self.browser.js("window.Module && Module.page.endedWith === null && "
                                   "Module.page.firstFrameAt !== null")
        except TestFailure:
            return False

    def bet_at_another_size(self, width, height, scale, touch):
        """At another size and pixel ratio, a click or tap on slot 5's plus bets there and nowhere else. A touch
        screen held sideways shows the sideways arrangement."""
        sideways_touch = touch and width > height
        client = sideways.SIDEWAYS_CLIENT if sideways_touch else CLIENT_SIZE
        bet = sideways.sideways_bet_rect if sideways_touch else bet_rect
        plus = sideways.centre(sideways.sideways_square(5, True)) if sideways_touch else plus_centre(5)
        self.browser.do("open", url=self.site.url, width=width, height=height, scale=scale, touch=touch,
                        client=list(client))
        self.wait_for_first_frame()
        room = min(width / client[0], height / client[1]) * scale
        expected_scale = max(1, min(4, math.ceil(room - 0.1)))
        canvas = self.browser.js("document.getElementById('canvas').width")
        check(canvas == expected_scale * client[0], f"in a {width} x {height} window at a pixel ratio of {scale} "
              f"the game is drawn at scale {expected_scale}: expected a canvas {expected_scale * client[0]} "
              f"wide, got {canvas}")
        if expected_scale >= 2:
            # The game is drawn at once with its pictures enlarged, and afresh
            # when their sharp twins come.
            wait_until("the sharp twins to come", lambda: self.browser.js("Module.page.packs[1] === true"), 10)
            time.sleep(0.3)
        before = self.shot()
        factor = before.width / client[0]
        scaled = lambda rect: tuple(round(v * factor) for v in rect)  # noqa: E731
        if touch:
            self.browser.do("tap", x=plus[0], y=plus[1])
        else:
            self.click(*plus)
        how = "tap" if touch else "click"
        after = wait_until(f"the {how} at {width} x {height} to bet on slot 5",
                           lambda: (lambda i: i if i.crop(scaled(bet(5))) != before.crop(scaled(bet(5)))
                                    else None)(self.shot()), 3)
        for n in (4, 6):
            check(after.crop(scaled(bet(n))) == before.crop(scaled(bet(n))),
                  f"the {how} at {width} x {height} bets on slot 5 only, not on slot {n}")
        print(f"A {how} in a {width} x {height} window at pixel ratio {scale} (drawn at scale {expected_scale}) "
              f"bet on slot 5.", flush=True)

    def keys_mute_and_full_screen(self):
        """In a window with room beside the game: keys bet and take back, M and
        the speaker button mute and bring the sound back (the mark in the
        game's corner, the button's state), F11 and the page's button fill
        the screen and give it back, the canvas filling the viewport."""
        self.browser.do("open", url=self.site.url, width=1400, height=900, scale=1, touch=False,
                        client=list(CLIENT_SIZE))
        self.wait_for_first_frame()
        check(self.browser.js("getComputedStyle(document.getElementById('bar')).display") != "none",
              "the speaker and full-screen buttons show beside the game")
        before = self.shot()
        factor = before.width / CLIENT_SIZE[0]
        scaled = lambda rect: tuple(round(v * factor) for v in rect)  # noqa: E731
        self.browser.do("key", key="3")
        wait_until("key 3 to bet on slot 3", lambda: self.shot().crop(scaled(bet_rect(3))) !=
                   before.crop(scaled(bet_rect(3))), 3)
        self.browser.do("key", key="Shift+Digit3")
        wait_until("Shift+3 to take the coin back", lambda: self.shot().crop(scaled(bet_rect(3))) ==
                   before.crop(scaled(bet_rect(3))), 3)
        mark = (round(16 * factor), round(14 * factor))
        pressed = "document.getElementById('mute').getAttribute('aria-pressed')"
        for how in ("key", "button"):
            if how == "key":
                self.browser.do("key", key="m")
            else:
                self.browser.js("document.getElementById('mute').click(); true")
            wait_until(f"the {how} to mute", lambda: self.browser.js(pressed) == "true", 3)
            wait_until(f"the mark after the {how}", lambda: self.shot().pixel(*mark) != before.pixel(*mark), 3)
            self.browser.do("key", key="m")
            wait_until(f"M to bring the sound back after the {how}", lambda: self.browser.js(pressed) == "false", 3)
            wait_until("the mark to go", lambda: self.shot().pixel(*mark) == before.pixel(*mark), 3)
        fills = ("(() => { const b = document.getElementById('canvas').getBoundingClientRect();"
                 " return Math.abs(b.width - innerWidth) < 1.5 || Math.abs(b.height - innerHeight) < 1.5; })()")
        full = "document.fullscreenElement !== null"
        for how in ("F11", "button"):
            if how == "F11":
                self.browser.do("key", key="F11")
            else:
                self.browser.do("click_element", selector="#full")
            wait_until(f"{how} to fill the screen", lambda: self.browser.js(full), 3)
            check(self.browser.js(fills), f"the canvas fills the viewport on the full screen ({how})")
            if how == "F11":
                self.browser.do("key", key="F11")
            else:
                self.browser.do("click_element", selector="#full")
            wait_until(f"{how} again to leave the full screen", lambda: not self.browser.js(full), 3)
        print("Keys bet and took back; M and the speaker button muted; F11 and the page's button filled the screen.",
              flush=True)


def play(args, folder):
    site_root = os.path.join(os.path.abspath(args.build_web), "site")
    site = Site(site_root)
    browser = Browser(folder)
    player = Player(browser, site, args.artifacts, args.screenshot)
    try:
        player.figures["transfer_bytes"] = transfer_size(site_root)
        player.open_page()
        player.compare_first_frame(os.path.abspath(args.first_frame))
        player.look_at_start()
        player.hover_go()
        player.bet_one_coin_on_every_slot()
        player.spin()
        player.watch_blink()
        player.collect()
        player.idle(args.idle_seconds)
        player.lose_everything_and_take_the_gift()
        player.quit_and_play_again()
        player.bet_at_another_size(1700, 1400, 1, touch=False)
        player.bet_at_another_size(420, 360, 3, touch=True)
        player.keys_mute_and_full_screen()
        upright.UprightPlayer(browser, site, args.artifacts).play()
        upright.enlarge_a_desktop_window(browser, site)
        sideways.play(browser, site)
        app_phases.careless_esc(browser, site)
        app_phases.mute_remembered(browser, site)
        app_phases.tab_reaches_controls(browser, site)
        app_phases.reduced_motion(browser, site)
        app_phases.large_totals(browser, site, args.artifacts or folder)
        app_phases.offline_and_new_release(browser, os.path.abspath(args.build_web), folder)
        app_phases.broken_hosts(browser, os.path.abspath(args.build_web))
    finally:
        browser.close()
        site.close()
    f = player.figures
    print(f"Figures: transfer at scale 1 {f['transfer_bytes'] / 1e6:.2f} MB compressed; first frame {f['first_frame_ms']:.0f} ms "
          f"after navigation; step gaps off the profile {f['step_p90_ms']:.1f} ms (p90); spin {f['spin_ms']:.0f} ms "
          f"of {f['spin_nominal_ms']} ({100 * f['spin_off']:+.2f} %; first to last step {100 * f['run_off']:+.2f} %); "
          f"idle CPU {1000 * f['idle_cpu_s']:.1f} ms in {f['idle_s']:.1f} s", flush=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build-web", required=True, help="the browser build's folder (build-web)")
    parser.add_argument("--first-frame", required=True, help="the headless first-frame tool (lumeko_first_frame)")
    parser.add_argument("--screenshot", help="where to save a PNG of the canvas at the win")
    parser.add_argument("--artifacts", help="a folder to keep the screenshots and the browser's log in")
    parser.add_argument("--idle-seconds", type=float, default=3.0, help="how long the idle page is watched")
    args = parser.parse_args()
    if args.artifacts:
        shutil.rmtree(args.artifacts, ignore_errors=True)
        os.makedirs(args.artifacts)
    if args.screenshot and os.path.exists(args.screenshot):
        os.remove(args.screenshot)

    def keep(folder, _failed):
        if args.artifacts and os.path.exists(os.path.join(folder, "browser.log")):
            shutil.copy(os.path.join(folder, "browser.log"), args.artifacts)

    return run_test("lumeko-web-", lambda folder: play(args, folder), ("browser.log",), keep)


if __name__ == "__main__":
    sys.exit(main())
