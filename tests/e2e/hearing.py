"""What the player hears in one game, checked against the game's timers.

The captured audio is taken apart into the step and coin sounds that were
started, each at the frame it began at (sound.py). A sound's place in
the capture becomes a moment on the test's own clock through the times its
bytes arrived (Timeline), and is compared with the moments the test clicked.
The game releases its audio stream after a few seconds of silence; the
capture keeps what came before and after each such spell, one after the
other, and during a spell nothing arrives.

Tolerances. A sound starts a fixed latency after it was asked for (a device
buffer and a margin, 14.5 ms) and the bytes arrive up to one stdio buffer
(1024 frames, 23 ms) after they were rendered, so a sound seems at most about
38 ms late and never early; a click is
known only between the start and the end of the xdotool call that made it.
No sound may come before its time by more than EARLY_MS. Later is different:
a busy machine can hold the program up now and then, and each period of the
light's two ramps restarts its timer, so one hold-up delays every later step.
Where that can happen the test bounds the median, not the worst case: the
gaps between steps against their periods, and the rhythm of the blink and
of the payout.

The beat. Between the two ramps the light steps every 20 ms, and each step's
sound starts at the frame that matches its moment: successive step sounds
are heard 20 ms apart, give or take RHYTHM_MS, in the device's own time: the
frames between them at the pace the driver took frames during the spin (the
mixer follows that pace, and the disk driver's pace wanders by a few per cent
on a busy machine), not on the grid of the device's buffers. A step held up by the machine shifts one start; the
test asks this of most gaps (RHYTHM_SHARE) and of their median. After the
device fell behind (a busy machine), the steps come back to their latency
3 % quicker than they were asked for, 19.4 ms apart, for up to fifty steps:
most of the fastest ones, so the median too may lie that far from 20 ms; the
grid of the buffers (23 and 12 ms) lies far outside.
"""
import bisect
import os
import statistics

from checks import check
from rules import BLINK_MS, PAYOUT_MS, runs_stopping_on, spin_step_times
import sound

EARLY_MS = 30
LATE_MS = 120
MEDIAN_MS = 15
FILE_LAG_MS = 1024 * 1000 / sound.RATE
CATCH_UP_MS = 4 * 50
CLINKS_S = 0.3            # the coin sound's clink starts with it and is over by then
RHYTHM_MS = 1.0           # the fastest steps are heard 20 ms apart, within this
RHYTHM_SHARE = 0.75       # of their gaps
LEFT_OVER = 0.05          # of the output's level: what may be neither a step nor a coin sound
PEAK = 0.8                # of full scale: the output keeps 2 dB of room for the peaks between samples
STEP_PEAK = (0.3, 0.6)    # of full scale: a step sound heard alone, neither faint nor loud
MOST_GAIN = 1.05          # a sound heard louder than its count by more than this is out of place


class Timeline:
    """Frames of the captured audio against the test's clock (seconds), from
    samples (time, frames received so far) noted as the bytes arrived;
    segments are the frames at which each opening of the stream began."""

    def __init__(self, samples, segments):
        # The bytes come a stdio buffer at a time; the first sample that sees a
        # new count tells best when the capture reached it.
        self.samples = []
        for t, f in sorted(samples):
            if not self.samples or f > self.samples[-1][1]:
                self.samples.append((t, f))
        self.frames = [f for _, f in self.samples]
        self.segments = list(segments)
        # The pace while the stream ran: over its longest opening.
        bounds = list(segments) + [self.frames[-1]]
        a, b = max(zip(bounds, bounds[1:]), key=lambda s: s[1] - s[0])
        inside = [(t, f) for t, f in self.samples if a < f <= b]
        first, last = inside[0], inside[-1]
        self.pace = (last[1] - first[1]) / (last[0] - first[0])     # frames per second
        self.openings = len(segments)

    def ms(self, frame):
        """When the capture reached frame, in milliseconds of the test's clock.
        Between two openings of the stream nothing arrived: a frame of an opening
        is placed by that opening's own samples only."""
        k = bisect.bisect_right(self.segments, frame) - 1
        begin = self.segments[k] if k >= 0 else 0
        i = bisect.bisect_left(self.frames, frame)
        while i < len(self.frames) and self.frames[i] <= begin:
            i += 1          # the end of the opening before
        if i == 0 or i == len(self.samples) or self.frames[i - 1] <= begin:
            t, f = self.samples[min(i, len(self.samples) - 1)]
            return 1000 * (t + (frame - f) / self.pace)
        (t0, f0), (t1, f1) = self.samples[i - 1], self.samples[i]
        return 1000 * (t0 + (t1 - t0) * (frame - f0) / (f1 - f0))


class Hearing:
    def __init__(self, audio_path, step_wav, coin_wav, marks, clock, segments):
        self.output = sound.read_capture(audio_path)
        self.analysis = sound.analyse(self.output, sound.read_sound(step_wav), sound.read_sound(coin_wav))
        self.marks = marks
        self.timeline = Timeline(clock, segments)
        self.step_frames = self.analysis.step_frames()
        self.steps = [self.timeline.ms(f) for f in self.step_frames]
        self.coins = [self.timeline.ms(f) for f in self.analysis.coin_frames()]

    def click_ms(self, mark):
        """When a click began (ms) and how long after that it may have come, as heard in the file."""
        before, after = self.marks[mark]
        return 1000 * before, 1000 * (after - before) + FILE_LAG_MS

    def check_within(self, what, measured, expected, spread):
        check(expected - EARLY_MS <= measured <= expected + LATE_MS + spread,
              f"{what}: expected {expected:.0f} ms (-{EARLY_MS}/+{LATE_MS + spread:.0f}), got {measured:.0f} ms")

    # -- The checks --

    def check_all(self, stop, win, start_head):
        a = self.analysis
        step_peak, coin_peak = a.units
        print(f"Audio: {len(self.output) / sound.RATE:.1f} s in {self.timeline.openings} opening(s) of the stream, "
              f"{len(self.steps)} step sounds, {len(self.coins)} coin sounds; a step peaks at {step_peak:.3f} and a "
              f"coin at {coin_peak:.3f} of full scale, the output at {a.peak:.3f}; turned down to {a.least_gain:.3f} "
              f"at the most; left over {a.left_over:.4f} of the level around it; the audio came at "
              f"{self.timeline.pace:.0f} frames/s", flush=True)
        self.check_sound(a)
        check(0.9 < self.timeline.pace / sound.RATE < 1.1,
              f"the disk driver writes about in real time: {self.timeline.pace:.0f} frames/s")
        check(self.timeline.openings >= 2, "the audio stream was released in the pause after the bets and opened "
              f"again for the spin: {self.timeline.openings} opening(s)")
        go, _ = self.click_ms("go")
        collect, _ = self.click_ms("collect")
        self.check_bets(go, collect)
        last_step, steps = self.check_spin(go, stop, start_head)
        blinks = [t for t in self.steps if t >= go][steps:]
        self.check_blink(blinks, last_step, collect)
        self.check_payout(blinks, collect, win)

    def check_sound(self, a):
        """The sounds themselves: the game's two, whole, at their level, and nothing else, unclipped."""
        check(not a.misfits, f"every sound that begins is a whole step or coin sound; not so at (ms, kind, count) "
              f"{[(round(m[0] * 1000 / sound.RATE), *m[1:]) for m in a.misfits[:5]]}")
        check(a.left_over < LEFT_OVER, f"nothing but step and coin sounds is heard: {a.left_over:.3f} of the "
              f"output's level around it is neither (at most {LEFT_OVER})")
        check(a.at_full_scale == 0 and a.peak <= PEAK,
              f"the sound never clips: peak {a.peak:.3f} of full scale, {a.at_full_scale} samples at full scale")
        check(STEP_PEAK[0] <= a.units[0] <= STEP_PEAK[1], f"a step sound alone peaks at {STEP_PEAK[0]} to "
              f"{STEP_PEAK[1]} of full scale: {a.units[0]:.3f}")
        check(a.most_gain <= MOST_GAIN, f"no sound is heard louder than the rest: at {a.most_gain:.3f} times its "
              f"level at the most")

    def check_bets(self, go, collect):
        bets = [t for t in self.steps if t < go]
        check(len(bets) == 9, f"expected one step sound for each of the 9 bets, got {len(bets)}")
        check(not [t for t in self.coins if t < collect], "no coin sound before the payout")
        for n, heard in enumerate(bets, 1):
            clicked, spread = self.click_ms(f"bet{n}")
            self.check_within(f"the step sound of bet {n} after its click", heard - clicked, 0, spread)

    def check_spin(self, go, stop, start_head):
        heard = [t - go for t in self.steps if t >= go]
        # The run's length from the tile it stopped on; 48 and 64 stop on the same tile.
        candidates = [s for s in runs_stopping_on(stop, start_head) if len(heard) > s]
        check(candidates, f"expected more than 48 step sounds after GO for a stop on tile {stop}, got {len(heard)}")
        steps = min(candidates, key=lambda s: abs(heard[s - 1] - spin_step_times(s)[-1]))
        expected = spin_step_times(steps)
        heard = heard[:steps]
        late = [h - e for h, e in zip(heard, expected)]
        _, spread = self.click_ms("go")
        print(f"Spin of {steps} steps: first step {heard[0]:.0f} ms after GO (expected 300), last {heard[-1]:.0f} "
              f"(expected {expected[-1]}); off by {min(late):+.0f} to {max(late):+.0f} ms; the click spread over "
              f"{spread:.0f} ms", flush=True)
        if os.environ.get("LUMEKO_E2E_VERBOSE"):
            print("Lateness of each step (ms):", [round(x) for x in late])
            print("Openings of the stream at frames", self.timeline.segments, "; buffers with more than one sound:",
                  [o for o in self.analysis.onsets if o.steps + o.coins > 1])
        self.check_within("the first step of the light after GO", heard[0], expected[0], spread)
        for k, lateness in enumerate(late, 1):
            check(lateness >= -EARLY_MS, f"step {k} of {steps} came {-lateness:.0f} ms before its time "
                  f"({expected[k - 1]} ms after GO)")
        gaps = [b - a for a, b in zip(heard, heard[1:])]
        periods = [b - a for a, b in zip(expected, expected[1:])]
        self.check_ramp("speeding up (280, 260, ... 20 ms)", gaps[:14], periods[:14])
        self.check_ramp("slowing down (40, 60, ... 300 ms)", gaps[-14:], periods[-14:])
        cruise = heard[14:steps - 14]
        pairs = [b - a for a, b in zip(cruise, cruise[2:])]
        check(abs(statistics.median(pairs) - 40) <= 12, f"the light runs at 20 ms a step between the two ramps: "
              f"two steps took {statistics.median(pairs):.0f} ms (median)")
        first = len([t for t in self.steps if t < go])
        self.check_beat(self.step_frames[first + 14:first + steps - 14], first, steps)
        # When the last step was due, late as the run's end was late (the median of
        # its last five steps, so that one sound held up does not count).
        return go + expected[-1] + statistics.median(late[-5:]), steps

    def check_beat(self, frames, first, steps):
        """The fastest steps, heard 20 ms apart in the device's time during the spin."""
        spin = self.step_frames[first:first + steps]
        pace = (spin[-1] - spin[0]) * 1000.0 / (self.timeline.ms(spin[-1]) - self.timeline.ms(spin[0]))
        gaps = [(b - a) * 1000.0 / pace for a, b in zip(frames, frames[1:])]
        near = [g for g in gaps if abs(g - 20) <= RHYTHM_MS]
        print(f"The fastest steps (the driver took {pace:.0f} frames a second during the spin): {len(gaps)} gaps, median {statistics.median(gaps):.2f} ms, "
              f"{len(near)} within {RHYTHM_MS} ms of 20; gaps {[round(g, 1) for g in gaps]}", flush=True)
        check(abs(statistics.median(gaps) - 20) <= RHYTHM_MS and len(near) >= RHYTHM_SHARE * len(gaps),
              f"the fastest steps are heard 20 +/- {RHYTHM_MS} ms apart: median {statistics.median(gaps):.2f} ms, "
              f"{len(near)} of {len(gaps)} gaps within; gaps {[round(g, 1) for g in gaps]}")

    def check_ramp(self, what, gaps, periods):
        """Each period of a ramp restarts the timer, so the gaps between the steps
        are the periods, give or take a buffer; a step that the machine held up
        makes one gap longer and, if only its sound was late, the next one shorter."""
        off = [g - p for g, p in zip(gaps, periods)]
        check(abs(statistics.median(off)) <= MEDIAN_MS, f"{what}: the gaps were off their periods by "
              f"{statistics.median(off):+.0f} ms (median); gaps {[round(g) for g in gaps]}")

    def check_rhythm(self, what, times, period):
        """A periodic timer keeps its rhythm: over several periods the median gap is
        the period. Fewer gaps say little, since a sound held up makes one gap
        longer and the next shorter: then only their sum is checked, loosely."""
        gaps = [b - a for a, b in zip(times, times[1:])]
        if len(gaps) >= 4:
            check(abs(statistics.median(gaps) - period) <= MEDIAN_MS, f"{what} every {period} ms: got "
                  f"{statistics.median(gaps):.0f} ms (median of {[round(g) for g in gaps]})")
        elif gaps:
            span, expected = times[-1] - times[0], len(gaps) * period
            check(abs(span - expected) <= LATE_MS, f"{what} every {period} ms: {len(gaps)} gaps took {span:.0f} ms")

    def check_blink(self, blinks, last_step, collect):
        """The blink starts 350 ms after the last step: four catch-up ticks of 50 ms
        to the settlement, then its first period of 150 ms. last_step is when the
        last step was due, with the lateness of the run's end."""
        check(blinks, "the blink is heard after the spin")
        self.check_within("the first blink after the last step", blinks[0] - last_step, CATCH_UP_MS + BLINK_MS, 0)
        self.check_rhythm("the blink's step sound", [t for t in blinks if t < collect], BLINK_MS)

    def check_payout(self, blinks, collect, win):
        coins = self.coins
        check(len(coins) == win, f"expected {win} coin sounds for a win of {win}, got {len(coins)}")
        _, spread = self.click_ms("collect")
        self.check_within("the first coin after GO collects", coins[0] - collect, PAYOUT_MS, spread)
        self.check_rhythm("a coin sound", coins, PAYOUT_MS)
        after = [round(t - coins[-1]) for t in blinks if t > coins[-1] + 30]
        check(not after, f"the blink stops with the last coin; step sounds came {after} ms after it")
        print(f"Payout: {len(coins)} coin sounds, {coins[-1] - coins[0]:.0f} ms from the first to the last; "
              f"{len([t for t in blinks if t >= collect])} blinks meanwhile", flush=True)
        self.check_clinks()

    def check_clinks(self):
        """The coin sounds' clinks: energy near 2 kHz in the payout, where the blink alone has little."""
        first = self.analysis.coin_frames()[0]
        loud = sound.band_energy(self.output, first, first + round(CLINKS_S * sound.RATE))
        quiet = sound.band_energy(self.output, first - round(0.5 * sound.RATE), first)
        print(f"Energy near 2 kHz: {loud:.3g} in the payout, {quiet:.3g} in the half second before the first coin", flush=True)
        check(loud > 20 * max(quiet, 1.0), f"the coin sounds' clinks near 2 kHz: energy {loud:.3g} in the payout "
              f"against {quiet:.3g} before it")
