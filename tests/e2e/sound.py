"""What a player hears, measured in the game's captured output: which of the
game's two sounds (assets/step.wav, assets/coin.wav) begin at which frame,
how many at once, how loud the output is, and whether anything else is
heard at all.

The output is taken apart as a listener who knows the two sounds would:
going forward through it, with the sounds found so far taken away, the
first sample that rises above RISE is where something new begins. The
REACH frames from there are matched, by least squares, against the opening
of a step sound and of a coin sound at every frame it may have begun at (and
against two, for two sounds that began within a few frames of each other),
beside the sounds found before. The best match gives the kinds, their
start frames and their loudness.

When sounds pile up, the game turns its whole output down for a moment
rather than clip it. The match measures that too: how loud the sounds found
before are heard in those frames against how loud they began (the gain).
A new sound's loudness is taken at that gain, so that counting does not
depend on how the game turns its output down; only a pile of sounds that
begins on silence leaves nothing to measure the gain by (TURNED_DOWN).

The game plays both sounds at one level, so the loudness of most sounds is
the unit; two begun at the same frame are heard twice as loud. A start whose
loudness is no whole number of units (WHOLE) is a misfit: not one of the
game's sounds, or one bent out of shape.

Last, every sound found, at its whole count and the gain measured frame by
frame, is taken out of the output: what is left, against how loud the
output is around it, says whether anything else was heard. The output's
own peak and its samples at full scale say whether it clipped.

The sounds are matched in the band below HEARD_HZ: a 22,050 Hz sound is
brought to the device's rate here by FFT interpolation, which need not
agree with the game's own resampling at the top of its band.
"""
import math
import wave

import numpy as np

RATE = 44100        # device frames per second
HEARD_HZ = 9000     # the band the sounds are matched in (a 22,050 Hz sound has nothing above 10 kHz)
RISE = 0.01         # the output level (full scale 1) at which a new sound shows
REACH = 160         # frames of a new sound matched to tell its kind and loudness (3.6 ms)
SHORTER = (80, 40)  # and fewer, when another sound began within them
LATEST = 40         # frames after the output rose that a sound may have begun at
CHUNK = 4096        # frames looked through at a time
WHOLE = 0.2         # how far a count may come out from a whole number
TURNED_DOWN = 0.2   # and how much lower, for a pile of sounds the game turned down as it began
FAINT = 0.35        # a match this much of a unit or less is what taking a sound away left, not a new one
FULL_SCALE = 32767  # the largest 16-bit sample


def _low_pass(cutoff=HEARD_HZ, taps=129):
    """A windowed-sinc low-pass filter: flat below about cutoff - 500 Hz, silent above cutoff + 500."""
    n = np.arange(taps) - taps // 2
    h = np.sinc(2.0 * cutoff / RATE * n) * np.hanning(taps)
    return h / h.sum()


LOW_PASS = _low_pass()


def heard(samples):
    """The samples (at the device's rate) in the band they are matched in."""
    return np.convolve(samples, LOW_PASS, mode="same")


def at_device_rate(samples, rate):
    """samples of a sound at another rate brought to the device's rate, by FFT interpolation."""
    if rate == RATE:
        return samples
    n, m = len(samples), round(len(samples) * RATE / rate)
    spectrum = np.fft.rfft(samples, 2 * n)          # room against wrapping around
    wide = np.zeros(m + 1, dtype=complex)
    keep = min(len(spectrum), len(wide))
    wide[:keep] = spectrum[:keep]
    return np.fft.irfft(wide, 2 * m)[:m] * (RATE / rate)


def read_sound(path):
    """The left channel of a WAV asset, at the device's rate, in the band it is heard in."""
    with wave.open(path) as wav:
        channels, width, rate = wav.getnchannels(), wav.getsampwidth(), wav.getframerate()
        data = wav.readframes(wav.getnframes())
    if width != 2:
        raise ValueError(f"{path}: expected 16-bit samples")
    left = np.frombuffer(data, dtype="<i2")[::channels] / 32768.0
    return heard(at_device_rate(left, rate))


def read_capture(path):
    """The left channel of the raw S16LE stereo file that the disk driver wrote, as 16-bit samples."""
    with open(path, "rb") as f:
        data = f.read()
    frames = len(data) // 4
    return np.frombuffer(data[:frames * 4], dtype="<i2")[::2].astype(np.int64)


class Onset:
    """Sounds that began at one frame of the output."""

    def __init__(self, frame, steps, coins):
        self.frame, self.steps, self.coins = frame, steps, coins

    def ms(self):
        return self.frame * 1000.0 / RATE

    def __repr__(self):
        return f"Onset({self.ms():.1f} ms, steps={self.steps}, coins={self.coins})"


class Analysis:
    def __init__(self, onsets, misfits, units, left_over, least_gain, most_gain, peak, at_full_scale):
        self.onsets = onsets
        self.misfits = misfits                # (frame, kind, count) where the loudness was no whole number of units
        self.units = units                    # the peak level of one step sound and of one coin sound (full scale 1)
        self.left_over = left_over            # the largest share of the output's level nothing accounts for
        self.least_gain = least_gain          # how far the output was turned down, at the most (1: not at all)
        self.most_gain = most_gain            # and up (above 1: louder than the sounds found at their counts)
        self.peak = peak                      # the output's largest sample, full scale 1
        self.at_full_scale = at_full_scale    # samples at the largest 16-bit values

    def step_frames(self):
        return [f for o in self.onsets for f in [o.frame] * o.steps]

    def coin_frames(self):
        return [f for o in self.onsets for f in [o.frame] * o.coins]


class _Search:
    """The output and the sounds found in it so far: found holds them at the
    level they would have if nothing were turned down, gain how far the
    output was turned down where that was measured (1 elsewhere), left what
    they leave of the output."""

    def __init__(self, y, voices):
        self.voices = voices
        self.heard = y
        tail = max(len(v) for v in voices) + REACH
        self.y = np.concatenate([y, np.zeros(tail)])
        self.found = np.zeros(len(self.y))
        self.gain = np.ones(len(self.y))
        self.left = self.y.copy()
        self.end = len(y)
        # Frames from a sound's first sample until it shows above RISE at the level of a unit.
        self.rises = [int(np.argmax(np.abs(v) > RISE)) for v in voices]

    def add(self, kind, start, loudness):
        v = self.voices[kind]
        end = start + len(v)
        self.found[start:end] += loudness * v
        self.left[start:end] = self.y[start:end] - self.gain[start:end] * self.found[start:end]

    def turned_down(self, lo, hi, gain):
        self.gain[lo:hi] = gain
        self.left[lo:hi] = self.y[lo:hi] - gain * self.found[lo:hi]

    def opening(self, kind, start, lo, hi):
        """A sound of a kind begun at start, over frames lo .. hi."""
        v = self.voices[kind]
        out = np.zeros(hi - lo)
        a = max(start, lo)
        if a < hi:
            out[a - lo:] = v[a - start:hi - start]
        return out

    def match(self, first, reach, later=2):
        """The best match of one new sound, or two, begun near first, over reach
        frames, beside the sounds found before, which the output may have turned
        down: (the share of the output left unexplained, the frames matched,
        the gain of the output there, [(kind, start, loudness at that gain)])."""
        lo = max(first - max(self.rises) - 6, 0)
        hi = min(first + later + reach, self.end)
        r, e = self.y[lo:hi], self.found[lo:hi]
        candidates = [[p for p in range(first - rise - 4, first + max(later, LATEST) + 1) if p >= lo]
                      for rise in self.rises]
        bases = [np.array([self.opening(k, p, lo, hi) for p in candidates[k]]) for k in (0, 1)]
        ee = e @ e
        earlier = ee > 1e-6 * max(r @ r, 1e-12)
        if earlier:
            # What the sounds found before explain, at whatever gain, is no part of the new ones.
            r = r - (r @ e / ee) * e
            bases = [b - np.outer(b @ e / ee, e) for b in bases]
        rr = r @ r
        best = None
        for k in (0, 1):
            along = bases[k] @ r
            norms = np.einsum("ij,ij->i", bases[k], bases[k])
            # A start so late that the sound has hardly begun within the frames says nothing.
            usable = norms > 1e-3 * norms.max()
            left = np.where(usable, rr - along ** 2 / np.where(usable, norms, 1.0), np.inf)
            i = int(np.argmin(left))
            if best is None or left[i] < best[0]:
                best = (left[i], [(k, candidates[k][i], along[i] / norms[i])])
        # Two sounds that began a few frames apart: a step and a coin, or two of a kind.
        single = best[0]
        for k1, k2 in ((0, 1), (0, 0), (1, 1)):
            s, c = bases[k1], bases[k2]
            ss, cc = np.einsum("ij,ij->i", s, s), np.einsum("ij,ij->i", c, c)
            sc = s @ c.T
            rs, rc = s @ r, c @ r
            det = ss[:, None] * cc[None, :] - sc ** 2
            usable = (ss[:, None] > 1e-3 * ss.max()) & (cc[None, :] > 1e-3 * cc.max()) & \
                (det > 1e-6 * ss[:, None] * cc[None, :])
            if k1 == k2:
                usable &= np.triu(np.ones_like(usable), 1).astype(bool)
            det = np.where(usable, det, 1.0)
            a = (rs[:, None] * cc[None, :] - rc[None, :] * sc) / det
            b = (rc[None, :] * ss[:, None] - rs[:, None] * sc) / det
            left = np.where(usable, rr - (a * rs[:, None] + b * rc[None, :]), np.inf)
            i, j = np.unravel_index(int(np.argmin(left)), left.shape)
            if left[i, j] < min(0.25 * single, best[0]) and min(a[i, j], b[i, j]) > 0.5 * max(a[i, j], b[i, j]):
                best = (left[i, j], [(k1, candidates[k1][i], a[i, j]), (k2, candidates[k2][j], b[i, j])])
        gain = 1.0
        if earlier:
            new = sum(loudness * self.opening(k, p, lo, hi) for k, p, loudness in best[1])
            gain = float((self.y[lo:hi] - new) @ e / ee)
        return best[0] / max(rr, 1e-30), (lo, hi), gain, best[1]


def analyse(output, step, coin):
    """Finds every step and coin sound in the output (16-bit samples of one channel)."""
    y = np.asarray(output, dtype=float) / 32768.0
    search = _Search(heard(y), [np.asarray(step), np.asarray(coin)])
    found, unit = [], None      # (kind, start, loudness as if not turned down); the loudness of the first sound
    at, last = 0, len(y) - REACH
    while at < last:
        stop = min(at + CHUNK, last)
        loud = np.flatnonzero(np.abs(search.left[at:stop]) > RISE)
        if not len(loud):
            at = stop
            continue
        first = at + int(loud[0])
        share, frames, gain, match = search.match(first, REACH)
        for reach in SHORTER:
            if share < 0.02:
                break
            shorter = search.match(first, reach)
            if shorter[0] < share:
                share, frames, gain, match = shorter
        gain = min(max(gain, 0.1), 1.0)
        unit = unit or max(loudness for _, _, loudness in match) / gain
        sounds = [(k, p, loudness / gain) for k, p, loudness in match if loudness / gain > FAINT * unit]
        search.turned_down(*frames, gain)
        for k, p, loudness in sounds:
            search.add(k, p, loudness)
            found.append((k, p, loudness))
        # With nothing new, the output was only turned down there (or something
        # else was heard, which the left-over shows): on past the latest start matched.
        at = max(p + 1 for _, p, _ in sounds) if sounds else first + LATEST
    return _count(found, y, search)


def _count(found, y, search):
    """The counts of the sounds found, in units of a sound heard alone, and
    what is left of the output once they are taken away, whole."""
    # The game plays both sounds at one level: most are heard alone.
    unit = float(np.median([loudness for _, _, loudness in found])) if found else 1.0
    units = [unit, unit]
    onsets, misfits = {}, []
    whole_sum = np.zeros(len(search.y))
    for kind, start, loudness in found:
        count = loudness / unit
        whole = max(math.ceil(count - WHOLE), 1)
        if count < whole * (1 - TURNED_DOWN) - WHOLE:
            misfits.append((start, kind, round(count, 2)))
        v = search.voices[kind]
        whole_sum[start:start + len(v)] += whole * unit * v
        steps, coins = onsets.get(start, (0, 0))
        onsets[start] = (steps + whole, coins) if kind == 0 else (steps, coins + whole)
    output = search.heard
    explained = whole_sum[:len(y)]
    gain = _level(output, explained)
    return Analysis([Onset(f, s, c) for f, (s, c) in sorted(onsets.items())], misfits,
                    [units[k] * float(np.abs(v).max()) for k, v in enumerate(search.voices)],
                    _left_over_share(output, output - gain * explained), float(gain.min()), float(gain.max()),
                    float(np.abs(y).max()), int(np.count_nonzero(np.abs(y) >= FULL_SCALE / 32768.0)))


def _level(heard, explained, width=48):
    """How far the output is turned down against the sounds found at their whole
    counts, frame by frame: the least-squares gain over a short window."""
    window = np.hanning(width + 2)[1:-1]
    along = np.convolve(heard * explained, window, mode="same")
    power = np.convolve(explained * explained, window, mode="same")
    sounding = power > 1e-6 * max(power.max(), 1e-30)
    return np.where(sounding, along / np.where(sounding, power, 1.0), 1.0)


def _left_over_share(heard, left, block=2205):
    """The largest share, over blocks of 50 ms, of the output's peak that nothing found accounts for."""
    worst = 0.0
    for at in range(0, len(heard), block):
        peak = np.abs(heard[at:at + block]).max()
        worst = max(worst, np.abs(left[at:at + block]).max() / max(peak, 0.01))
    return worst


def band_energy(samples, start, end, low=1750.0, high=2350.0, block=2048):
    """Mean energy per block of the samples start .. end in the band low .. high Hz."""
    x = np.asarray(samples[max(start, 0):min(end, len(samples))], dtype=float)
    blocks = len(x) // block
    if not blocks:
        return 0.0
    spectra = np.abs(np.fft.rfft(x[:blocks * block].reshape(blocks, block), axis=1)) ** 2
    freqs = np.fft.rfftfreq(block, 1.0 / RATE)
    return float(spectra[:, (freqs >= low) & (freqs <= high)].sum(axis=1).mean())
