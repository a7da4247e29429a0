"""What a player hears, taken apart again: the game's audio output, captured
by SDL's disk driver, is split into the step sounds and coin sounds that were
started, each with the audio buffer it started in.

How the game's mixer makes its output (runtime/mixer.cpp, limiter.cpp,
resampler.cpp) and what follows:
- every started sound is a voice that begins at the start of the next device
  buffer of 512 frames, so sounds start only on a grid of 512 frames; a
  22,050 Hz sound is resampled with a Kaiser-windowed sinc, done the same way
  here (Resampler);
- the voices are summed, the sum x times the master gain G goes through the
  look-ahead limiter, and the output is y[n] = G x[n - D] g[n], D frames
  late (the look-ahead), with one gain g that the limiter computes from the
  sum alone. Given the voices, the output follows exactly; the limiter is
  followed here step by step (Limiter);
- the output frames D .. 512 after a buffer start come from input frames
  before the next buffer start, and the limiter's gain there depends on no
  later input either: they hold only the voices started at that buffer and
  earlier ones. Going forward buffer by buffer, with the earlier voices
  known, a least-squares fit of that stretch against the two known sounds,
  each times the limiter's gain for the voices supposed, counts the voices
  started there (0, 1, 2...); the supposition is refined until the count
  stays the same.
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

RATE = 44100        # device frames per second
BUFFER = 512        # frames of one device buffer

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
        self.gain = _as_float32(_header_constant("runtime/mixer.h", "kMasterGain"))
        self.lookahead = int(_header_constant("runtime/limiter.h", "kLookahead"))
        self.ceiling = _as_float32(_header_constant("runtime/limiter.h", "kCeiling"))
        self.release = 1.0 - math.exp(-1000.0 / (_header_constant("runtime/limiter.h", "kReleaseMs") * RATE))
        self.reducing = _header_constant("runtime/limiter.h", "kReducing")


# ---- The limiter, step by step -------------------------------------------------

class Limiter:
    """runtime/limiter.cpp on one channel (the game's sounds have two alike):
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
    """runtime/resampler.cpp on one channel, for rates in a small ratio."""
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
    """Voices that started at one device buffer."""

    def __init__(self, frame, steps, coins):
        self.frame, self.steps, self.coins = frame, steps, coins

    def ms(self):
        return self.frame * 1000.0 / RATE

    def __repr__(self):
        return f"Onset({self.ms():.1f} ms, steps={self.steps}, coins={self.coins})"


class Analysis:
    def __init__(self, onsets, residual_peak, residual_rms, misfits, phase, limited):
        self.onsets = onsets
        self.residual_peak = residual_peak    # largest sample left unexplained (1 = a voice at full scale)
        self.residual_rms = residual_rms
        self.misfits = misfits                # buffers whose fit was not close to whole voices
        self.phase = phase                    # frame of the first buffer start, 0..511
        self.limited = limited                # buffers in which the limiter took something away

    def step_frames(self):
        return [f for o in self.onsets for f in [o.frame] * o.steps]

    def coin_frames(self):
        return [f for o in self.onsets for f in [o.frame] * o.coins]


def _dot(a, b):
    return sum(map(operator.mul, a, b))


def _first_buffer(y, step, model):
    """The frame (in the input's time) of the first buffer start: where the first
    sound heard, a step sound alone, fits best."""
    level = 0.05
    first = next((i for i, v in enumerate(y) if abs(v) > level), None)
    if first is None:
        return None
    rise = next(i for i, v in enumerate(step) if abs(v) * model.gain > level)
    guess = first - model.lookahead - rise

    def misfit(start):
        at = start + model.lookahead
        part = y[at:at + 400]
        return sum((p - model.gain * s) ** 2 for p, s in zip(part, step[:400]))

    return min(range(guess - 3, guess + 4), key=misfit)


def _fit(y, x, start, step, coin, limiter, model, window):
    """The voices started at start: counts (as found, not rounded) and the
    limiter's gains for the supposed whole counts."""
    d, g = model.lookahead, model.gain
    out = y[start + d:start + d + window]
    known = x[start:start + BUFFER]
    s, c = step[:BUFFER], coin[:BUFFER]
    counts, found = (0, 0), (0.0, 0.0)
    for _ in range(4):
        a, b = counts
        supposed = [k + a * sv + b * cv for k, sv, cv in zip(known, s, c)]
        gains = limiter.copy().gains(supposed)[d:d + window]
        rest = [o - g * gn * k for o, gn, k in zip(out, gains, known)]
        gs = [g * gn * v for gn, v in zip(gains, s)]
        gc = [g * gn * v for gn, v in zip(gains, c)]
        ss, cc, sc = _dot(gs, gs), _dot(gc, gc), _dot(gs, gc)
        rs, rc = _dot(rest, gs), _dot(rest, gc)
        det = ss * cc - sc * sc
        found = ((rs * cc - rc * sc) / det, (rc * ss - rs * sc) / det)
        whole = (max(round(found[0]), 0), max(round(found[1]), 0))
        if whole == counts:
            break
        counts = whole
    return found, counts


def analyse(output, step, coin):
    """Finds every step and coin voice in the output (16-bit samples of one channel)."""
    model = MixerModel()
    y = [v / 32768.0 for v in output]
    first = _first_buffer(y, step, model)
    if first is None:
        return Analysis([], 0.0, 0.0, [], 0, 0)
    phase = first % BUFFER
    d = model.lookahead
    window = BUFFER - d
    x = [0.0] * (len(y) + BUFFER)       # the voices' sum, in the input's time
    limiter = Limiter(model)
    limiter.gains([0.0] * phase)
    onsets, misfits, limited = [], [], 0
    for start in range(phase, len(y) - BUFFER + 1, BUFFER):
        out = y[start + d:start + BUFFER]
        known = x[start:start + BUFFER]
        if limiter.at_rest() and max(map(abs, out)) < 2e-4 and max(map(abs, known)) < 1e-4:
            limiter.gains(known)
            continue
        found, (steps, coins) = _fit(y, x, start, step, coin, limiter, model, window)
        if abs(found[0] - steps) > 0.15 or abs(found[1] - coins) > 0.15 or min(found) < -0.15:
            misfits.append((start, found[0], found[1]))
        for voice, count in ((step, steps), (coin, coins)):
            if count:
                end = min(start + len(voice), len(x))
                x[start:end] = [r + count * v for r, v in zip(x[start:end], voice)]
        if min(limiter.gains(x[start:start + BUFFER])) < model.reducing:
            limited += 1
        if steps or coins:
            onsets.append(Onset(start, steps, coins))
    # Everything heard, against everything found: the whole output again.
    whole = Limiter(model)
    gains = whole.gains(x[:len(y)])
    residual = [(v - model.gain * gn * (x[n - d] if n >= d else 0.0)) / model.gain
                for n, (v, gn) in enumerate(zip(y, gains))]
    peak = max(map(abs, residual))
    rms = math.sqrt(_dot(residual, residual) / len(residual))
    return Analysis(onsets, peak, rms, misfits, phase, limited)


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
