#!/usr/bin/env python3
"""End-to-end: the game's sound through a real sound server.

The test starts its own PulseAudio (Debian's `pulseaudio`, in a private
runtime folder, with a null sink and nothing else), its own Xvfb, and the
game on both with SDL_AUDIODRIVER=pulseaudio. It records the sink's monitor
with `parec` and plays: a first bet, nine more, a pause long enough for the
game to release its audio stream, one more bet, GO, the spin, GO to collect.
It checks that every bet's step sound arrives, that the stream is released
in the pause (the server has no stream of the game any more) and opened
again, that the spin's steps arrive, and that the payout's coins arrive. It
measures, and prints without judging:
- the delay from each of the nine bets' clicks to its step sound in the
  recording (through the game, the server and the recording, so an upper
  bound), and from the first bet after start-up;
- the same for the first sound after the pause, when the stream must open
  again first;
- the wake-ups per second of the game's threads while silent, with the
  stream open and once it is released (voluntary and involuntary context
  switches, from /proc).

    test_pulse.py --binary build/lumeko [--artifacts folder]

Needs pulseaudio, pulseaudio-utils (parec, pactl), python3-numpy, and what
test_play.py needs.
"""
import argparse
import json
import os
import shutil
import signal
import subprocess
import sys
import threading
import time

import numpy as np

from checks import check, keep_in, run_test, wait_until
from desktop import GameWindow, Xvfb, end_group
from layout import AWAY, GO_CENTRE, plus_centre
from pulse_server import PulseServer

RATE = 44100
IDLE_S = 4.5                  # longer than the game keeps a silent stream open (3 s, looked at once a second)
STEP_BAND = (2600, 3000)      # the step sound's strike (2788 Hz); coins have nothing there but a faint partial
COIN_BAND = (1900, 2200)      # the coin sound's clink (2050 Hz); the step sound has nothing there


class Recorder:
    """parec on the sink's monitor; notes when each piece of sound arrived."""

    def __init__(self, server, folder):
        self.process = subprocess.Popen(
            ["parec", "-d", "lumeko.monitor", "--raw", "--format=s16le", "--rate=44100", "--channels=2",
             "--latency-msec=5"], env=server.env, stdout=subprocess.PIPE,
            stderr=open(os.path.join(folder, "parec.log"), "wb"), start_new_session=True)
        self.data = bytearray()
        self.clock = []
        self.thread = threading.Thread(target=self.read, daemon=True)
        self.thread.start()

    def read(self):
        fd = self.process.stdout.fileno()
        while True:
            chunk = os.read(fd, 4096)
            if not chunk:
                return
            self.data += chunk
            self.clock.append((time.monotonic(), len(self.data) // 4))

    def stop(self):
        end_group(self.process)
        self.thread.join(5)

    def samples(self):
        frames = len(self.data) // 4
        return np.frombuffer(bytes(self.data[:frames * 4]), dtype="<i2")[0::2].astype(np.float64) / 32768.0

    def seconds(self, frame):
        """When the frame arrived, on the test's clock."""
        frames = np.array([f for _, f in self.clock])
        times = np.array([t for t, _ in self.clock])
        i = int(np.searchsorted(frames, frame))
        i = min(i, len(frames) - 1)
        # The piece that held the frame arrived at times[i]; the frame was its
        # (frames[i] - frame)-th from the end.
        return times[i] - (frames[i] - frame) / RATE


def band_levels(x, band, hop=44, size=256):
    """The level (dB) in a band every hop frames, from Hann-windowed spectra."""
    count = 1 + (len(x) - size) // hop
    frames = np.lib.stride_tricks.as_strided(x, shape=(count, size), strides=(x.strides[0] * hop, x.strides[0]))
    spectra = np.abs(np.fft.rfft(frames * np.hanning(size), axis=1)) ** 2
    freqs = np.fft.rfftfreq(size, 1 / RATE)
    energy = spectra[:, (freqs >= band[0]) & (freqs <= band[1])].sum(axis=1)
    return 10 * np.log10(energy + 1e-12), hop, size


def onsets(x, band, rise_db=6.0, floor_db=-10.0, gap_ms=12.0):
    """Frames where the band's level rises by rise_db within 10 ms and is above
    floor_db (relative to the band's loudest), at least gap_ms apart."""
    levels, hop, size = band_levels(x, band)
    loud = levels.max()
    back = max(1, int(0.010 * RATE / hop))
    found, last = [], -1e9
    for k in range(back, len(levels)):
        if levels[k] < loud + floor_db or levels[k] - levels[k - back:k].min() < rise_db:
            continue
        if k > 0 and levels[k] < levels[k - 1]:
            continue
        frame = k * hop + size // 2
        if frame - last >= gap_ms * RATE / 1000:
            found.append(frame)
            last = frame
    return found


def wakeups(pid):
    """Context switches so far of each thread of the process: {thread name: count}."""
    counts = {}
    task = f"/proc/{pid}/task"
    for tid in os.listdir(task):
        try:
            with open(f"{task}/{tid}/comm") as f:
                name = f"{f.read().strip()} ({tid})"
            with open(f"{task}/{tid}/status") as f:
                fields = dict(line.split(":", 1) for line in f if "ctxt_switches" in line)
            counts[name] = sum(int(v) for v in fields.values())
        except FileNotFoundError:
            continue
    return counts


def wakeups_per_second(pid, seconds):
    before = wakeups(pid)
    time.sleep(seconds)
    after = wakeups(pid)
    return {name: (after[name] - before.get(name, 0)) / seconds for name in after}


def percentile(values, q):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(q * len(ordered)))]


class Session:
    def __init__(self, game, server, recorder):
        self.game, self.server, self.recorder = game, server, recorder
        self.marks = {}

    def click(self, name, x, y):
        self.game.move(x, y)
        before = time.monotonic()
        self.game.tool("xdotool", "click", "1")
        self.marks[name] = before

    def play(self):
        game = self.game
        game.wait_for_window("^Lumeko大转盘1\\.0$")
        # The pointer's first moves over the window, before anything is timed.
        for x, y in (GO_CENTRE, AWAY, plus_centre(1), AWAY):
            game.move(x, y)
            time.sleep(0.3)
        # The first sound after start-up is timed on its own: through PulseAudio
        # it has come late (see the figures in bench/RESULTS.md).
        self.click("first", *plus_centre(9))
        time.sleep(1.0)
        for n in range(1, 10):
            self.click(f"bet{n}", *plus_centre(n))
            time.sleep(0.4)
        # Silent, the stream still open (the last step sound has ended).
        time.sleep(0.8)
        self.open_idle = wakeups_per_second(game.process.pid, 2.0)
        check(self.server.streams(), "the game keeps its stream while it has been silent for less than 3 s")
        wait_until("the game to release its silent audio stream", lambda: not self.server.streams(), IDLE_S)
        self.released_idle = wakeups_per_second(game.process.pid, 3.0)
        self.click("after idle", *plus_centre(5))
        time.sleep(0.8)
        check(self.server.streams(), "the stream is open again for the bet after the pause")
        game.move(*AWAY)
        self.click("go", *GO_CENTRE)
        time.sleep(7.5)                 # the spin (at most 5.5 s) and its settlement, then the blink
        self.click("collect", *GO_CENTRE)
        time.sleep(6.0)                 # the payout: up to 100 coins, 50 ms apart
        game.press_key("Escape")
        code = game.wait_for_exit(10)
        check(code == 0, f"expected exit code 0 after Esc, got {code}")

    def check_heard(self):
        x = self.recorder.samples()
        check(len(x) > RATE, f"parec recorded {len(x) / RATE:.1f} s")
        seconds = self.recorder.seconds
        steps = [(seconds(f), f) for f in onsets(x, STEP_BAND)]
        coins = [(seconds(f), f) for f in onsets(x, COIN_BAND)]
        print(f"Recorded {len(x) / RATE:.1f} s; {len(steps)} step onsets, {len(coins)} coin onsets", flush=True)

        def first_after(events, t, within=0.3):
            later = [s for s, _ in events if t - 0.005 <= s <= t + within]
            return later[0] if later else None

        first = first_after(steps, self.marks["first"], 1.0)
        check(first is not None, "the step sound of the first bet arrives within 1 s of its click")
        delays = []
        for n in range(1, 10):
            heard = first_after(steps, self.marks[f"bet{n}"])
            check(heard is not None, f"the step sound of bet {n} arrives within 300 ms of its click")
            delays.append(1000 * (heard - self.marks[f"bet{n}"]))
        after_idle = first_after(steps, self.marks["after idle"], 1.0)
        check(after_idle is not None, "the step sound of the bet after the pause arrives within 1 s of its click")
        go, collect = self.marks["go"], self.marks["collect"]
        spin = [s for s, _ in steps if go < s < go + 5.8]
        check(40 <= len(spin) <= 64, f"the spin's 48 to 64 steps arrive (some may share a buffer): {len(spin)}")
        check(0.25 < spin[0] - go < 0.4, f"the spin's first step 300 ms after GO: {1000 * (spin[0] - go):.0f} ms")
        # The win is at least 2 coins. Through the server the sounds' places in the
        # stream vary by a buffer or so, and coins that land in one buffer are one
        # onset, so the rhythm is left to test_play.py.
        paid = [s for s, _ in coins if s > collect]
        check(len(paid) >= 2, f"the payout's coins arrive: {len(paid)} coin onsets after GO collects")
        print(f"Payout: {len(paid)} coin onsets from {1000 * (paid[0] - collect):.0f} to "
              f"{1000 * (paid[-1] - collect):.0f} ms after GO", flush=True)
        print(f"Click to sound through PulseAudio and parec, 9 bets: p50 {percentile(delays, 0.5):.1f} ms, "
              f"max {max(delays):.1f} ms ({', '.join(f'{d:.0f}' for d in delays)}); the first bet after start-up "
              f"{1000 * (first - self.marks['first']):.0f} ms", flush=True)
        arrivals = np.diff([t for t, _ in self.recorder.clock])
        print(f"parec handed over the sound every {1000 * np.median(arrivals):.1f} ms (median), at worst after "
              f"{1000 * arrivals.max():.0f} ms", flush=True)
        print(f"First sound after the stream was released: {1000 * (after_idle - self.marks['after idle']):.1f} ms",
              flush=True)
        for what, counts in (("silent, stream open", self.open_idle), ("silent, stream released", self.released_idle)):
            total = sum(counts.values())
            busy = ", ".join(f"{name} {rate:.1f}" for name, rate in sorted(counts.items()) if rate > 0)
            print(f"Wake-ups per second, {what}: {total:.1f} ({busy or 'none'})", flush=True)


def run(binary, folder):
    with PulseServer(folder) as server, Xvfb(folder) as display:
        recorder = Recorder(server, folder)
        try:
            with GameWindow(binary, display, folder, audio_env=server.client_env()) as game:
                session = Session(game, server, recorder)
                session.play()
            time.sleep(0.3)
        finally:
            recorder.stop()
        with open(os.path.join(folder, "recording.raw"), "wb") as f:
            f.write(recorder.data)
        with open(os.path.join(folder, "timing.json"), "w") as f:
            json.dump({"clock": recorder.clock, "marks": session.marks}, f)
        session.check_heard()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--binary", required=True, help="the game program (build/lumeko)")
    parser.add_argument("--artifacts", help="a folder to keep the logs and the recording in")
    args = parser.parse_args()
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("ended by SIGTERM"))

    if args.artifacts:
        shutil.rmtree(args.artifacts, ignore_errors=True)
    return run_test("lumeko-pulse-", lambda folder: run(os.path.abspath(args.binary), folder),
                    ("game.log", "pulse.log", "parec.log"), keep_in(args.artifacts))


if __name__ == "__main__":
    sys.exit(main())
