"""What a player hears, taken apart again: the game's audio output, captured
by SDL's disk driver, is split into the step sounds and coin sounds that were
started, each with the audio buffer it started in.

How the game's mixer makes its output (runtime/mixer.cpp) and what follows:
- every started sound is a voice that begins at the start of the next device
  buffer of 512 frames, so sounds start only on a grid of 512 frames;
- the voices are summed and the sum y = softLimit(x) is written as 16 bits.
  softLimit is monotonic, so the sum x is recovered from y exactly enough;
- both sounds begin with 25 ms of silence (1101 frames or more), so the 480
  frames from 1101 frames after a buffer start hold only the voices started
  at that buffer and earlier ones. Going forward buffer by buffer, with the
  earlier voices already taken out, a least-squares fit of that stretch
  against the two known sounds counts the voices started there (0, 1, 2...).
What is left after all found voices are taken out must be silence: then
every sound that was heard is accounted for.
"""
import math
import operator
import struct
import wave

RATE = 44100        # device frames per second
BUFFER = 512        # frames of one device buffer
LEAD = 1101         # frames before either sound is heard
WINDOW = 480        # frames of the stretch fitted at each buffer

KNEE = 0.5


def soft_limit(x):
    """The mixer's limiter (runtime/mixer.cpp), for checking the inverse."""
    a = abs(x)
    u = max(a - KNEE, 0.0) / (1.0 - KNEE)
    u = min(u, 1.0e6)
    return math.copysign(min(a, KNEE) + (1.0 - KNEE) * (u + u ** 3) / (1.0 + u * u + u ** 3), x)


def _unlimit_magnitude(y):
    """The x >= 0 with soft_limit(x) = y, for 0.5 <= y < 1."""
    q = (y - KNEE) / (1.0 - KNEE)
    lo, hi = 0.0, 1.0e6
    for _ in range(80):
        mid = 0.5 * (lo + hi)
        if (mid + mid ** 3) / (1.0 + mid * mid + mid ** 3) < q:
            lo = mid
        else:
            hi = mid
    return KNEE + (1.0 - KNEE) * 0.5 * (lo + hi)


class Unlimiter:
    """Maps 16-bit output samples back to the sum of the voices."""

    def __init__(self):
        self.cache = {}

    def __call__(self, sample):
        magnitude = abs(sample)
        if magnitude < 16384:
            return sample / 32768.0
        x = self.cache.get(magnitude)
        if x is None:
            x = self.cache[magnitude] = _unlimit_magnitude(min(magnitude, 32767.4) / 32768.0)
        return x if sample > 0 else -x


def read_wav_voice(path):
    """The left channel of a WAV asset as the mixer's voice: floats at 44,100 Hz.

    At 22,050 Hz the mixer's linear resampling gives every source frame and,
    between two of them, their mean (runtime/mixer.cpp, resample)."""
    with wave.open(path) as wav:
        channels, width, rate, frames = wav.getnchannels(), wav.getsampwidth(), wav.getframerate(), wav.getnframes()
        data = wav.readframes(frames)
    if width != 2:
        raise ValueError(f"{path}: expected 16-bit samples")
    left = [v / 32768.0 for v in struct.unpack(f"<{frames * channels}h", data)[::channels]]
    if rate == RATE:
        return left
    if rate * 2 != RATE:
        raise ValueError(f"{path}: expected 44100 or 22050 Hz, got {rate}")
    out = []
    for i, v in enumerate(left):
        following = left[min(i + 1, frames - 1)]
        out.extend((v, v + (following - v) * 0.5))
    return out


def read_output(path):
    """The left channel of the raw S16LE stereo file that the disk driver wrote."""
    with open(path, "rb") as f:
        data = f.read()
    frames = len(data) // 4
    return list(struct.unpack(f"<{frames * 2}h", data[:frames * 4])[::2])


class Onset:
    """Voices that started at one device buffer."""

    def __init__(self, frame, steps, coins):
        self.frame, self.steps, self.coins = frame, steps, coins

    def ms(self):
        return self.frame * 1000.0 / RATE

    def __repr__(self):
        return f"Onset({self.ms():.1f} ms, steps={self.steps}, coins={self.coins})"


class Analysis:
    def __init__(self, onsets, residual_peak, residual_rms, misfits, phase):
        self.onsets = onsets
        self.residual_peak = residual_peak    # largest sample left unexplained (1 = full scale)
        self.residual_rms = residual_rms
        self.misfits = misfits                # buffers whose fit was not close to whole voices
        self.phase = phase                    # frame of the first buffer start, 0..511

    def step_frames(self):
        return [f for o in self.onsets for f in [o.frame] * o.steps]

    def coin_frames(self):
        return [f for o in self.onsets for f in [o.frame] * o.coins]


def _dot(a, b):
    return sum(map(operator.mul, a, b))


def analyse(output, step, coin):
    """Finds every step and coin voice in the output (16-bit samples of one channel)."""
    unlimit = Unlimiter()
    residual = [unlimit(v) for v in output]
    first = next((i for i, v in enumerate(output) if v != 0), None)
    if first is None:
        return Analysis([], 0.0, 0.0, [], 0)
    step_lead = next(i for i, v in enumerate(step) if v != 0)
    phase = (first - step_lead) % BUFFER

    s = step[LEAD:LEAD + WINDOW]
    c = coin[LEAD:LEAD + WINDOW]
    ss, cc, sc = _dot(s, s), _dot(c, c), _dot(s, c)
    det = ss * cc - sc * sc
    onsets, misfits = [], []
    for start in range(phase, len(residual) - LEAD - WINDOW + 1, BUFFER):
        stretch = residual[start + LEAD:start + LEAD + WINDOW]
        if max(map(abs, stretch)) < 2e-4:
            continue
        rs, rc = _dot(stretch, s), _dot(stretch, c)
        steps = (rs * cc - rc * sc) / det
        coins = (rc * ss - rs * sc) / det
        whole_steps, whole_coins = round(steps), round(coins)
        if abs(steps - whole_steps) > 0.15 or abs(coins - whole_coins) > 0.15 or whole_steps < 0 or whole_coins < 0:
            misfits.append((start, steps, coins))
        whole_steps, whole_coins = max(whole_steps, 0), max(whole_coins, 0)
        for voice, count in ((step, whole_steps), (coin, whole_coins)):
            if count:
                end = min(start + len(voice), len(residual))
                residual[start:end] = [r - count * v for r, v in zip(residual[start:end], voice)]
        if whole_steps or whole_coins:
            onsets.append(Onset(start, whole_steps, whole_coins))
    peak = max(map(abs, residual))
    rms = math.sqrt(_dot(residual, residual) / len(residual))
    return Analysis(onsets, peak, rms, misfits, phase)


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
