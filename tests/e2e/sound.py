"""What a player hears, taken apart again: the game's audio output, captured
by SDL's disk driver, is split into the step sounds and coin sounds that were
started, each with the frame it started at.

How the game's mixer makes its output (audio/mixer.cpp, limiter.cpp,
resampler.cpp) and what follows:
- every started sound is a voice that begins at a frame of its own (the
  frame that matches when it was asked for, a fixed latency later), not on a
  grid; a 22,050 Hz sound is resampled with a Kaiser-windowed sinc, done the
  same way here (Resampler);
- the voices are summed, the sum x times the master gain G goes through the
  look-ahead limiter, and the output is y[n] = G x[n - D] g[n], D frames
  late (the look-ahead), with one gain g that the limiter computes from the
  sum alone. Given the voices, the output follows exactly; the limiter is
  followed here step by step (Limiter);
- going forward through the output, with the voices found so far taken
  out, the first sample that rises above THRESHOLD is the beginning of a new
  sound. Its first REACH frames are fitted, by least squares, with a step
  sound and a coin sound, each at every frame it may have started at (and
  with two, for two sounds that began within a few frames of each other): the best fit gives
  the kinds, their start frames and their counts (1, 2...), which must come
  out whole (if they do not, fewer frames are fitted, in case another sound
  began within them).
What is left after all found voices are taken out must be silence: then
every sound that was heard is accounted for.

The mixer's constants are read from its headers, so that a change of the
levels needs no change here.
"""
import collections
import math
import operator
import os
import re
import struct
import wave

import numpy as np

RATE = 44100        # device frames per second
BUFFER = 512        # frames of one device buffer
THRESHOLD = 1e-3    # the output level at which a new sound shows (a 16-bit step is 3e-5)
REACH = 160         # frames of a new sound fitted to tell its kind and count (3.6 ms)
SHORTER = (80, 40)  # and fewer, when another sound began within them
CHUNK = 4096        # frames looked through at a time
MAX_MISFITS = 50    # beyond these the output is not made of the two sounds at all

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.normpath(os.path.join(HERE, "..", ".."))


def _header_constant(path, name):
    with open(os.path.join(SOURCE, path)) as f:
        found = re.search(rf"\b{name}\s*=\s*([-\d.]+)f?\s*;", f.read())
    if not found:
        raise ValueError(f"{name} not found in {path}")
    return float(found.group(1))


def _as_float32(x):
    return struct.unpack("f", struct.pack("f", x))[0]


class MixerModel:
    """The constants of the game's mixer and limiter."""

    def __init__(self):
        self.gain = _as_float32(_header_constant("audio/mixer.h", "kMasterGain"))
        self.lookahead = int(_header_constant("audio/limiter.h", "kLookahead"))
        self.ceiling = _as_float32(_header_constant("audio/limiter.h", "kCeiling"))
        self.release = 1.0 - math.exp(-1000.0 / (_header_constant("audio/limiter.h", "kReleaseMs") * RATE))
        self.reducing = _header_constant("audio/limiter.h", "kReducing")


# ---- The limiter, step by step -------------------------------------------------

class Limiter:
    """audio/limiter.cpp on one channel (the game's sounds have two alike):
    gain(x) takes the next input sample (the voices' sum) and returns the gain
    of the output frame that comes out at the same time, D frames late."""

    RESTING = 1.0 - 1e-6

    def __init__(self, model):
        self.m = model
        self.frame = 0
        self.envelope = 1.0
        self.held = collections.deque()     # (frame, target), rising
        self.envelopes = [1.0] * model.lookahead
        self.total = float(model.lookahead)
        self.below = 0

    def copy(self):
        other = Limiter.__new__(Limiter)
        other.m, other.frame, other.envelope = self.m, self.frame, self.envelope
        other.held = collections.deque(self.held)
        other.envelopes = list(self.envelopes)
        other.total, other.below = self.total, self.below
        return other

    def at_rest(self):
        return self.envelope == 1.0 and self.below == 0 and all(t == 1.0 for _, t in self.held)

    def gain(self, x):
        m = self.m
        peak = abs(_as_float32(x * m.gain)) if x else 0.0
        target = m.ceiling / peak if peak > m.ceiling else 1.0
        held = self.held
        while held and held[-1][1] >= target:
            held.pop()
        held.append((self.frame, target))
        if held[0][0] + m.lookahead < self.frame:
            held.popleft()
        self.envelope = min(held[0][1], self.envelope + (1.0 - self.envelope) * m.release)
        if self.envelope > self.RESTING:
            self.envelope = 1.0
        slot = self.frame % m.lookahead
        oldest = self.envelopes[slot]
        self.below += (self.envelope < 1.0) - (oldest < 1.0)
        self.total += self.envelope - oldest
        self.envelopes[slot] = self.envelope
        if self.below == 0:
            self.total = float(m.lookahead)
        self.frame += 1
        return self.total / m.lookahead

    def gains(self, xs):
        """The gains for a run of input samples; quick while nothing comes near the ceiling."""
        limit = self.m.ceiling / self.m.gain * 0.999
        if self.at_rest() and max(map(abs, xs), default=0.0) < limit:
            self.frame += len(xs)
            self.held = collections.deque([(self.frame - 1, 1.0)])
            return [1.0] * len(xs)
        return [self.gain(x) for x in xs]


# ---- The resampler -----------------------------------------------------------------

def _bessel_i0(x):
    total, term, k = 1.0, 1.0, 1
    while k < 100 and term > 1e-12 * total:
        f = x / (2.0 * k)
        term *= f * f
        total += term
        k += 1
    return total


def resample(samples, in_rate, out_rate):
    """audio/resampler.cpp on one channel, for rates in a small ratio."""
    zero_crossings, cutoff, beta = 32.0, 0.91, 8.0
    scale = min(1.0, out_rate / in_rate)
    reach = math.ceil(zero_crossings / scale)
    norm = _bessel_i0(beta)
    step = math.gcd(in_rate, out_rate)

    def weights(remainder):
        fraction = remainder / out_rate
        out = []
        for t in range(2 * reach):
            d = fraction - (t - reach + 1)
            x = scale * d / zero_crossings
            if abs(x) >= 1.0:
                out.append(0.0)
                continue
            a = math.pi * cutoff * scale * d
            s = 1.0 if a == 0 else math.sin(a) / a
            out.append(s * _bessel_i0(beta * math.sqrt(1.0 - x * x)) / norm)
        total = sum(out)
        return [w / total for w in out]

    table = [weights(p * step) for p in range(out_rate // step)]
    frames = len(samples)
    out_frames = max((frames * out_rate + in_rate // 2) // in_rate, 1)
    padded = [0.0] * reach + list(samples) + [0.0] * (reach + 1)
    out = []
    for j in range(out_frames):
        position = j * in_rate
        base, remainder = divmod(position, out_rate)
        w = table[remainder // step]
        first = base - reach + 1 + reach           # index into padded
        out.append(_as_float32(sum(map(operator.mul, w, padded[first:first + 2 * reach]))))
    return out


def read_wav_voice(path):
    """The left channel of a WAV asset as the mixer's voice: floats at 44,100 Hz."""
    with wave.open(path) as wav:
        channels, width, rate, frames = wav.getnchannels(), wav.getsampwidth(), wav.getframerate(), wav.getnframes()
        data = wav.readframes(frames)
    if width != 2:
        raise ValueError(f"{path}: expected 16-bit samples")
    left = [v / 32768.0 for v in struct.unpack(f"<{frames * channels}h", data)[::channels]]
    return left if rate == RATE else resample(left, rate, RATE)


def read_output(path):
    """The left channel of the raw S16LE stereo file that the disk driver wrote."""
    with open(path, "rb") as f:
        data = f.read()
    frames = len(data) // 4
    return list(struct.unpack(f"<{frames * 2}h", data[:frames * 4])[::2])


# ---- Taking the output apart ----------------------------------------------------------

class Onset:
    """Voices that started at one frame."""

    def __init__(self, frame, steps, coins):
        self.frame, self.steps, self.coins = frame, steps, coins

    def ms(self):
        return self.frame * 1000.0 / RATE

    def __repr__(self):
        return f"Onset({self.ms():.1f} ms, steps={self.steps}, coins={self.coins})"


class Analysis:
    def __init__(self, onsets, residual_peak, residual_rms, misfits, limited):
        self.onsets = onsets
        self.residual_peak = residual_peak    # largest sample left unexplained (1 = a voice at full scale)
        self.residual_rms = residual_rms
        self.misfits = misfits                # (frame, steps, coins) where the fit was not close to whole voices
        self.limited = limited                # blocks of 512 frames in which the limiter took something away

    def step_frames(self):
        return [f for o in self.onsets for f in [o.frame] * o.steps]

    def coin_frames(self):
        return [f for o in self.onsets for f in [o.frame] * o.coins]


class _Search:
    """The voices found so far, and the limiter followed over the frames where
    no more can start."""

    def __init__(self, y, voices, model):
        self.y, self.voices, self.m = y, voices, model
        self.x = np.zeros(len(y) + max(len(v) for v in voices) + REACH)
        self.limiter = Limiter(model)
        self.settled = 0                  # the limiter has taken x[:settled]
        self.rises = [int(np.argmax(np.abs(v) * model.gain > THRESHOLD)) for v in voices]

    def settle(self, frame):
        if frame > self.settled:
            self.limiter.gains(self.x[self.settled:frame].tolist())
            self.settled = frame

    def gains(self, x, end):
        """The output gains for the frames settled .. end of x, as the limiter would give them."""
        return np.array(self.limiter.copy().gains(x[self.settled:end].tolist()))

    def residual(self, begin, end, x=None):
        """Output minus the known voices for input frames begin .. end."""
        x = self.x if x is None else x
        d = self.m.lookahead
        gains = self.gains(x, end + d)[begin + d - self.settled:]
        return self.y[begin + d:end + d] - self.m.gain * gains * x[begin:end], gains

    def basis(self, kind, start, begin, end, gains):
        """The output of one voice of a kind started at start, over frames begin .. end."""
        v = self.voices[kind]
        out = np.zeros(end - begin)
        a = max(start, begin)
        out[a - begin:] = v[a - start:end - start]
        return self.m.gain * gains * out

    def fit(self, first):
        """The voices that begin near first (where the output first rose): a list of
        (kind, start, count as found). When the counts do not come out whole,
        another sound may have begun within the frames fitted: fewer are tried,
        up to where that other sound shows once the first is taken out."""
        found = self.fit_over(first, REACH)
        for reach in SHORTER:
            if self.whole(found):
                break
            found = self.fit_over(first, reach)
            clean = self.clean_until(found, first + reach, first + REACH)
            if clean - first > reach:
                found = self.fit_over(first, clean - first)
        if all(round(count) < 1 for _, _, count in found):
            # Less than a sound: the limiter bringing its gain down ahead of a
            # peak to come, up to its look-ahead later.
            found = self.fit_over(first, REACH, self.m.lookahead + 4)
        return found

    @staticmethod
    def whole(found):
        return all(abs(count - round(count)) <= 0.15 and round(count) >= 1 for _, _, count in found)

    def clean_until(self, found, begin, end):
        """With the voices found taken out, the first frame from begin on where
        the output rises again (another sound), or end."""
        supposed = self.x.copy()
        for k, p, count in found:
            self.add(supposed, k, p, max(round(count), 1))
        r, _ = self.residual(begin, min(end, len(self.y) - self.m.lookahead), supposed)
        loud = np.flatnonzero(np.abs(r) > THRESHOLD)
        return begin + int(loud[0]) - 2 if len(loud) else end

    def fit_over(self, first, reach, later=2):
        lo = max(first - max(self.rises) - 6, self.settled)
        hi = min(first + later + reach, len(self.y) - self.m.lookahead)
        r, gains = self.residual(lo, hi)
        # A second sound may begin a little after the first rose.
        candidates = [[p for p in range(first - rise - 4, first + max(later, 40) + 1) if p >= lo] for rise in self.rises]
        bases = [np.array([self.basis(k, p, lo, hi, gains) for p in candidates[k]]) for k in (0, 1)]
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
            usable = (ss[:, None] > 1e-3 * ss.max()) & (cc[None, :] > 1e-3 * cc.max()) & (det > 1e-6 * ss[:, None] * cc[None, :])
            if k1 == k2:
                usable &= np.triu(np.ones_like(usable), 1).astype(bool)
            det = np.where(usable, det, 1.0)
            a = (rs[:, None] * cc[None, :] - rc[None, :] * sc) / det
            b = (rc[None, :] * ss[:, None] - rs[:, None] * sc) / det
            left = np.where(usable, rr - (a * rs[:, None] + b * rc[None, :]), np.inf)
            i, j = np.unravel_index(int(np.argmin(left)), left.shape)
            if left[i, j] < min(0.25 * single, best[0]) and min(a[i, j], b[i, j]) > 0.5:
                best = (left[i, j], [(k1, candidates[k1][i], a[i, j]), (k2, candidates[k2][j], b[i, j])])
        return self.refine([(k, p, float(np.clip(count, -99, 99))) for k, p, count in best[1]], lo, hi)

    def refine(self, found, lo, hi):
        """Fits the counts again with the limiter's gains for the voices supposed."""
        supposed = self.x.copy()
        for k, p, count in found:
            self.add(supposed, k, p, max(round(count), 1))
        _, gains = self.residual(lo, hi)
        _, supposed_gains = self.residual(lo, hi, supposed)
        if np.allclose(gains, supposed_gains):
            return found
        # What the known voices leave, under the gains the new ones bring.
        d = self.m.lookahead
        r = self.y[lo + d:hi + d] - self.m.gain * supposed_gains * self.x[lo:hi]
        columns = np.array([self.basis(k, p, lo, hi, supposed_gains) for k, p, _ in found])
        counts = np.linalg.lstsq(columns.T, r, rcond=None)[0]
        return [(k, p, c) for (k, p, _), c in zip(found, counts)]

    def add(self, x, kind, start, count):
        v = self.voices[kind]
        end = min(start + len(v), len(x))
        x[start:end] += count * v[:end - start]


def analyse(output, step, coin):
    """Finds every step and coin voice in the output (16-bit samples of one channel)."""
    model = MixerModel()
    y = np.asarray(output, dtype=float) / 32768.0
    search = _Search(y, [np.asarray(step), np.asarray(coin)], model)
    d = model.lookahead
    onsets, misfits = {}, []
    at, last = 0, len(y) - d - REACH
    while at < last:
        stop = min(at + CHUNK, last)
        r, _ = search.residual(at, stop)
        loud = np.flatnonzero(np.abs(r) > THRESHOLD)
        if not len(loud):
            at = max(stop - max(search.rises) - 8, at + 1)
            search.settle(at)
            continue
        first = at + int(loud[0])
        found = search.fit(first)
        counts = [(k, p, count, max(round(count), 0)) for k, p, count in found]
        if any(abs(count - whole) > 0.15 or whole < 1 for _, _, count, whole in counts):
            misfits.append((first, *[round(float(count), 2) for _, _, count, _ in counts]))
            if len(misfits) > MAX_MISFITS:
                break       # this is not the game's mix of its two sounds: no use going on
        for k, p, _, whole in counts:
            if whole:
                search.add(search.x, k, p, whole)
                steps, coins = onsets.get(p, (0, 0))
                onsets[p] = (steps + whole, coins) if k == 0 else (steps, coins + whole)
        search.settle(min(p for _, p, _, _ in counts))
        at = max(max(p for _, p, _, _ in counts) + 1, first + 1)
        if not any(whole for _, _, _, whole in counts):
            at = first + REACH      # nothing whole here: look on past it rather than frame by frame
    # Everything heard, against everything found: the whole output again.
    whole = Limiter(model)
    x = search.x[:len(y)]
    gains = np.array(whole.gains(x.tolist()))
    carried = np.concatenate([np.zeros(d), x[:len(y) - d]])
    residual = (y - model.gain * gains * carried) / model.gain
    limited = sum(1 for b in range(0, len(y), BUFFER) if gains[b:b + BUFFER].min() < model.reducing)
    found = [Onset(f, s, c) for f, (s, c) in sorted(onsets.items())]
    peak = float(np.abs(residual).max()) if len(residual) else 0.0
    rms = float(np.sqrt(np.mean(residual ** 2))) if len(residual) else 0.0
    return Analysis(found, peak, rms, misfits, limited)


def band_energy(samples, start, end, low=1750.0, high=2350.0, step_hz=50.0, block=2048):
    """Mean energy per block in the band low..high Hz (Goertzel at every step_hz)."""
    freqs = [low + i * step_hz for i in range(int((high - low) / step_hz) + 1)]
    total, blocks = 0.0, 0
    for at in range(max(start, 0), min(end, len(samples)) - block + 1, block):
        part = samples[at:at + block]
        for f in freqs:
            w = 2.0 * math.cos(2.0 * math.pi * f / RATE)
            s1 = s2 = 0.0
            for v in part:
                s1, s2 = v + w * s1 - s2, s1
            total += s1 * s1 + s2 * s2 - w * s1 * s2
        blocks += 1
    return total / blocks if blocks else 0.0


def spin_step_times(steps):
    """Milliseconds from GO to each step of the light in a run of `steps` steps
    (game/spin.cpp): 300 ms to the first, then 20 ms less after each of the
    first 14 steps, 20 ms while more than 14 remain, 20 ms more after each of
    the last 14 (but the last)."""
    period, at, times = 300, 300, [300]
    for k in range(1, steps):
        if k < 15:
            period -= 20
        if (steps - k) - 15 < 0:
            period += 20
        at += period
        times.append(at)
    return times
