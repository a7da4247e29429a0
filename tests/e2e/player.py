"""A player of one whole game in the game's real window: it opens the window
and checks it (title, fixed size, icon, caption), looks at the start, bets a
coin on every figure, spins, watches the blink and collects the win, keeping
crops of what it saw and the moments it clicked; hear() takes the captured
sound apart beside those moments (hearing.py)."""
import json
import os
import time

from checks import check, wait_until
from desktop import GameWindow, TestFailure
import hearing
from layout import AWAY, CLIENT_SIZE, GO_CENTRE, GO_RECT, PENDING_RECT, TOTAL_RECT, bet_rect, inner, plus_centre, \
    slot_button_rect, tile_rect
import looks
from rules import BLINK_LOOKS, MULTIPLES, PAYOUT_MS, RING_SLOTS, START_HEAD
from screen import green_pixels, has_border, hidden_tiles, lit_tiles, lit_tiles_at_half_size, marked_slots

ICON_SIZES = [(n, n) for n in (16, 24, 32, 48, 64, 128, 256)]  # the window icon's sizes
WINDOWS_ICON_SIZES = [(16, 16), (32, 32)]                      # a window's small and big icon on Windows
BLINK_CONTRAST = 2.0                                           # a slot shown against hidden, by mean colour
IDLE_S = 4.5               # the stream is released after 3 s of silence, looked at once a second


class Player:
    """Plays one game and keeps what it saw and when it acted."""

    def __init__(self, game, screenshot_path, artifacts):
        self.game = game
        self.screenshot_path = screenshot_path
        self.artifacts = artifacts
        self.marks = {}           # click name -> (monotonic time before, after the release)
        self.refs = {}            # crops of known states
        self.last_image = None
        self.screenshot_saved = False

    def lit(self, image):
        """The lit tiles, as the colour test finds them; they must be exactly
        the hidden ones, in the window and at half size."""
        lit = lit_tiles(image)
        hidden = hidden_tiles(image, self.refs["tiles"])
        check(lit == hidden, f"the colour test finds tiles {lit} lit, but tiles {hidden} are hidden")
        half = lit_tiles_at_half_size(image)
        check(half == hidden, f"at half size the colour test finds tiles {half} lit, but tiles {hidden} are hidden")
        return lit

    def save_screenshot(self, state, image):
        """Saves the window in one of the states the README shows (rest, spin, win)."""
        if not self.screenshot_path:
            return
        if "{state}" in self.screenshot_path:
            image.write_png(self.screenshot_path.replace("{state}", state))
        elif state == "win":
            image.write_png(self.screenshot_path)

    def check_glow(self, image, positions, when):
        """Every lit tile shines: around the figure its square is red to
        orange and saturated, far from the tile shown and the ring frame."""
        for position in positions:
            light = looks.Light(image, tile_rect(position), self.refs["tiles"][position], self.refs["masks"][position])
            print(f"Lit tile {position} {when}: {light}", flush=True)
            problems = light.problems()
            check(not problems, f"expected lit tile {position} {when} to shine: {', '.join(problems)}; {light}")

    def shot(self, name=None):
        image = self.game.screenshot()
        self.last_image = image
        if name and self.artifacts:
            image.write_png(os.path.join(self.artifacts, name + ".png"))
        return image

    def click(self, name, x, y, while_pressed=None):
        """Moves there, presses, and releases: the click, between two marks of time."""
        self.game.move(x, y)
        self.game.tool("xdotool", "mousedown", "1")
        if while_pressed:
            while_pressed()
        before = time.monotonic()
        self.game.tool("xdotool", "mouseup", "1")
        self.marks[name] = (before, time.monotonic())

    # -- Phases --

    def open_window(self):
        game = self.game
        game.wait_for_window("^Lumeko大转盘1\\.0$")
        if game.launcher.wine:
            # Wine writes WM_NAME as compound text, which xprop reads back.
            wm_name = game.property_text("WM_NAME").strip()
            check(wm_name == f'WM_NAME(COMPOUND_TEXT) = "{GameWindow.TITLE}"',
                  f"expected WM_NAME {GameWindow.TITLE!r} in compound text, got {wm_name!r}")
        else:
            wm_name = game.property_bytes("WM_NAME")
            check(wm_name is not None and wm_name.decode("utf-8", "replace") == GameWindow.TITLE,
                  f"expected WM_NAME {GameWindow.TITLE!r}, got {wm_name and wm_name.decode('utf-8', 'replace')!r}")
        net_name = game.property_bytes("_NET_WM_NAME")
        check(net_name is not None and net_name.decode("utf-8", "replace") == GameWindow.TITLE,
              f"expected _NET_WM_NAME {GameWindow.TITLE!r}, got {net_name and net_name.decode('utf-8', 'replace')!r}")
        width, height, _, _ = game.geometry()
        check((width, height) == CLIENT_SIZE, f"expected a client area of 839 x 681, got {width} x {height}")
        hints = game.property_text("WM_NORMAL_HINTS")
        for kind in ("minimum", "maximum"):
            check(f"program specified {kind} size: 839 by 681" in hints,
                  f"expected the {kind} size 839 by 681 in WM_NORMAL_HINTS, got:\n{hints}")
        icons = looks.icon_sizes(game.tool("xprop", "-len", "1000000", "-id", str(game.window), "_NET_WM_ICON")
                                 .decode(errors="replace"))
        if game.launcher.wine:
            check(sorted(set(icons)) == WINDOWS_ICON_SIZES,
                  f"expected _NET_WM_ICON to hold the program file's icon at 16 x 16 and 32 x 32, got {icons}")
        else:
            check(len(icons) >= 4 and sorted(set(icons)) == ICON_SIZES,
                  f"expected _NET_WM_ICON to hold the icon at {len(ICON_SIZES)} sizes, 16 x 16 to 256 x 256, got {icons}")
        motif = game.property_text("_MOTIF_WM_HINTS")
        values = [int(v, 16) for v in motif.split("=")[-1].replace(",", " ").split()] if "=" in motif else []
        functions_limited = len(values) >= 2 and values[0] & 1 and not values[1] & (1 << 1 | 1 << 3 | 1 << 4)
        check(bool(functions_limited), f"the caption offers no resize, minimise or maximise ({motif.strip()})")
        wait_until("the first picture of the window",
                   lambda: self.shot().pixel(TOTAL_RECT[0] + 20, TOTAL_RECT[1] + 20) == (255, 128, 0), 10)

    def look_at_start(self):
        image = self.shot("start")
        # Tile 2 is lit at start; the tiles of the same figure show its picture.
        tiles = {p: image.crop(tile_rect(p)) for p in range(1, 17)}
        twin = next(p for p in range(1, 17) if p != START_HEAD and RING_SLOTS[p - 1] == RING_SLOTS[START_HEAD - 1])
        tiles[START_HEAD] = tiles[twin]
        self.refs["tiles"] = tiles
        self.refs["masks"] = {p: looks.ground_mask(tiles[p]) for p in range(1, 17)}
        labels = [image.crop(bet_rect(n)) for n in range(1, 10)]
        check(all(label == labels[0] for label in labels), "the nine bet labels look alike at start (all \"00\")")
        check(all(has_border(image, n) for n in range(1, 10)), "no win marker at start: every bet label has its border")
        lit = self.lit(image)
        check(lit == [START_HEAD], f"expected only tile {START_HEAD} lit at start, got {lit}")
        self.check_glow(image, lit, "at start")
        self.save_screenshot("rest", image)
        self.refs.update(bet00=labels[0], pending0=image.crop(PENDING_RECT), totals={100: image.crop(TOTAL_RECT)},
                         slots={n: image.crop(slot_button_rect(n)) for n in range(1, 10)})

    def hover_go(self):
        self.game.move(*GO_CENTRE)
        wait_until("GO to turn green under the pointer", lambda: green_pixels(self.shot(), GO_RECT) > 4000, 3)
        self.shot("go_hover")
        self.game.move(*AWAY)
        wait_until("GO to turn orange again when the pointer leaves",
                   lambda: green_pixels(self.shot(), GO_RECT) < 50, 3)

    def settled_shot(self, condition, timeout=1.0):
        """A screenshot in which condition holds, or the last one tried after timeout
        seconds: the window is presented a control at a time, so a screenshot
        taken just after a change may show some controls changed and others not yet."""
        deadline = time.monotonic() + timeout
        while True:
            image = self.shot()
            if condition(image) or time.monotonic() > deadline:
                return image
            time.sleep(0.03)

    def bet_one_coin_on_every_slot(self):
        totals = self.refs["totals"]
        for n in range(1, 10):
            previous = totals[100 - n + 1]
            self.click(f"bet{n}", *plus_centre(n))
            wait_until(f"the coin total to change after the bet on slot {n}",
                       lambda: self.shot().crop(TOTAL_RECT) != previous, 3)
            image = self.settled_shot(lambda i: i.crop(bet_rect(n)) != self.refs["bet00"])
            total = image.crop(TOTAL_RECT)
            check(total not in totals.values(), f"the coin total after {n} bets looks like an earlier total")
            totals[100 - n] = total
            label = image.crop(bet_rect(n))
            check(label != self.refs["bet00"], f"bet label {n} changed from \"00\"")
            self.refs.setdefault("bet01", label)
            self.refs.setdefault("bet01_inner", image.crop(inner(bet_rect(n))))
            check(label == self.refs["bet01"], f"bet label {n} reads like bet label 1 (\"01\")")
        self.shot("bets")

    def rest(self):
        """A spell without sound, longer than the game keeps its audio stream open
        in silence: the stream is released, and GO's steps open it again."""
        time.sleep(IDLE_S)

    def spin(self):
        self.game.move(*GO_CENTRE)
        wait_until("GO to turn green under the pointer", lambda: green_pixels(self.shot(), GO_RECT) > 4000, 3)
        pressed = lambda: wait_until("GO to turn orange again while the button is held on it",
                                     lambda: green_pixels(self.shot(), GO_RECT) < 50, 3)
        self.click("go", *GO_CENTRE, while_pressed=pressed)
        go_time = self.marks["go"][0]
        time.sleep(max(0.0, go_time + 1.5 - time.monotonic()))
        image = self.shot("spinning")
        lit = self.lit(image)
        check(2 <= len(lit) <= 6, f"expected the light to run 1.5 s after GO (2 to 6 tiles lit), got {lit}")
        check(green_pixels(image, GO_RECT) < 50, "GO, disabled during the spin, shows its normal picture under the pointer")
        self.check_glow(image, lit, "in the run")
        # The README's picture of a spin shows the whole light: five tiles.
        full = image if len(lit) == 5 else self.settled_shot(lambda i: len(self.lit(i)) == 5, timeout=0.5)
        self.save_screenshot("spin", full)
        # Every frame until the light slows down to stop: the colour test
        # finds exactly the hidden tiles (self.lit checks each frame).
        frames = 0
        while time.monotonic() < go_time + 4.8:
            self.lit(self.shot())
            frames += 1
        check(frames >= 3, f"expected at least 3 frames of the run to look at, got {frames}")
        print(f"The colour test found exactly the hidden tiles in {frames} frames of the run.", flush=True)
        # The run lasts 5.2 to 5.5 s and the settlement comes 0.2 s later.
        time.sleep(max(0.0, go_time + 5.2 - time.monotonic()))
        wait_until("the win marker after the spin", lambda: self.marked_slot(self.shot()), go_time + 9 - time.monotonic())
        self.settled_at = time.monotonic()
        bets00 = lambda i: sum(i.crop(bet_rect(n)) == self.refs["bet00"] for n in range(1, 10)) == 8
        image = self.settled_shot(lambda i: len(self.lit(i)) == 1 and bets00(i) and self.marked_slot(i))
        if self.artifacts:
            image.write_png(os.path.join(self.artifacts, "settled.png"))
        lit = self.lit(image)
        check(len(lit) == 1, f"expected one lit tile after the spin, got {lit}")
        self.check_glow(image, lit, "where the light stopped")
        self.stop = lit[0]
        self.winner = RING_SLOTS[self.stop - 1]
        self.win = MULTIPLES[self.winner - 1]
        print(f"The light stopped on tile {self.stop} (slot {self.winner}, x{self.win}).", flush=True)
        marked = self.marked_slot(image)
        check(marked == self.winner, f"expected the marker over bet label {self.winner}, got {marked}")
        for n in range(1, 10):
            if n != self.winner:
                check(image.crop(bet_rect(n)) == self.refs["bet00"], f"bet label {n} reads \"00\" after the spin")
        check(image.crop(inner(bet_rect(self.winner))) == self.refs["bet01_inner"],
              f"the marker over bet label {self.winner} shows the winning bet \"01\"")
        check(image.crop(PENDING_RECT) != self.refs["pending0"], "the pending win is shown after the spin")
        check(image.crop(TOTAL_RECT) == self.refs["totals"][91], "the coin total stays 91 through the spin")

    def marked_slot(self, image):
        marked = marked_slots(image)
        if len(marked) > 1:
            raise TestFailure(f"the marker is over more than one bet label: {marked}")
        return marked[0] if marked else None

    def watch_blink(self):
        """The winning figure blinks: shown and hidden in turn. The README's
        picture is taken here, with the figure shown and the marker on."""
        rect = slot_button_rect(self.winner)
        shown = self.refs["slots"][self.winner]
        seen = set()
        hidden_looks = []

        def both_seen():
            image = self.shot()
            crop = image.crop(rect)
            is_shown = crop == shown
            seen.add(is_shown)
            if not is_shown:
                hidden_looks.append(crop)
            if is_shown and self.screenshot_path and not self.screenshot_saved:
                check(self.marked_slot(image) == self.winner, "the marker stays on while the figure blinks")
                self.save_screenshot("win", image)
                self.screenshot_saved = True
            return {True, False} <= seen

        wait_until(f"slot {self.winner}'s figure to blink (seen shown and hidden)", both_seen, 3,
                   interval=BLINK_LOOKS)
        # The blink flashes: the hidden phase shows the slot's lamp.
        on, off = looks.mean_colour(shown), looks.mean_colour(hidden_looks[0])
        ratio = looks.contrast(on, off)
        print(f"The blink of slot {self.winner}: mean colour shown {tuple(round(v) for v in on)}, "
              f"hidden {tuple(round(v) for v in off)}, contrast {ratio:.2f}:1", flush=True)
        check(ratio >= BLINK_CONTRAST, f"expected the blink to flash (contrast at least {BLINK_CONTRAST}:1), got {ratio:.2f}:1")
        # Some more blinks, for the sound of the blink to show its rhythm.
        time.sleep(max(0.0, self.settled_at + 1.0 - time.monotonic()))

    def collect(self):
        self.game.move(*AWAY)
        time.sleep(0.1)
        self.game.move(*GO_CENTRE)
        wait_until("GO, enabled again, to turn green under the pointer",
                   lambda: green_pixels(self.shot(), GO_RECT) > 4000, 3)
        self.click("collect", *GO_CENTRE)
        winner = self.winner

        totals = self.refs["totals"]
        expected = 91 + self.win

        def total_right(image):
            total = image.crop(TOTAL_RECT)
            return total == totals[expected] if expected in totals else total not in totals.values()

        def paid(image):
            return (image.crop(PENDING_RECT) == self.refs["pending0"]
                    and image.crop(bet_rect(winner)) == self.refs["bet00"] and total_right(image))

        wait_until("the payout to end (pending win \"0\", marker gone, total changed)",
                   lambda: paid(self.shot()), 4 + self.win * PAYOUT_MS / 1000)
        self.paid_at = time.monotonic()
        image = self.shot("paid")
        check(paid(image), f"the payout leaves the pending win \"0\", no marker and the coin total {expected}")
        for _ in range(3):
            time.sleep(0.15)
            check(self.shot().crop(slot_button_rect(winner)) == self.refs["slots"][winner],
                  f"slot {winner}'s figure stays shown after the payout (the blink stopped)")

    def play_round(self):
        """One coin on every figure, a spin, its blink and its payout."""
        self.bet_one_coin_on_every_slot()
        self.rest()
        self.spin()
        self.watch_blink()
        self.collect()

    def play_game(self, before_round=lambda: None):
        """The whole game: the window, the start, GO's hover, before_round(),
        one round, Esc."""
        started = time.monotonic()
        self.open_window()
        self.look_at_start()
        self.hover_go()
        before_round()
        self.play_round()
        self.quit()
        print(f"Played in {time.monotonic() - started:.1f} s.", flush=True)

    def quit(self):
        # Let the last coin sound ring out before the program ends.
        time.sleep(max(0.0, self.paid_at + 0.9 - time.monotonic()))
        self.game.press_key("Escape")
        code = self.game.wait_for_exit(10)
        check(code == 0, f"expected exit code 0 after Esc, got {code}")


def hear(capture, player, folder, assets):
    """Ends the capture and takes what was heard apart, beside the player's marks."""
    audio = os.path.join(folder, "audio.raw")
    capture.stop(audio)
    with open(os.path.join(folder, "timing.json"), "w") as f:
        json.dump({"clock": capture.clock, "segments": capture.segments, "marks": player.marks}, f)
    return hearing.Hearing(audio, os.path.join(assets, "step.wav"), os.path.join(assets, "coin.wav"),
                           player.marks, capture.clock, capture.segments)
