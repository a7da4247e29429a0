"""The game's two sounds, synthesised: the step sound and the coin sound.

Both are made for the rhythms they are played in. The step sound comes every
20 ms at the fastest part of a spin and every 150 ms while a win blinks, so
it is a short bell: a bright strike that is over in a few milliseconds and a
tone that halves every 18 ms, with a faint ring for the bell's body; each
start stands out above the ones before it. Its fundamental, 1010 Hz, is not a
whole number of cycles in the 512 frames of a device buffer, so starts some
buffers apart do not pile up in step. The coin sound comes every 50 ms in a
payout, so its clink comes first, at the very start of the sound, and dies
away within about 50 ms; a coin settling on the pile follows, in bounces that
come quicker and quieter. Neither sound has energy of its own near 2 kHz where
the other is loud: the step's partials sit at 1010, 2788 and 5454 Hz, the
coin's main partial at 2050 Hz.

Both begin with half a millisecond of silence and a smooth attack, end in
exact silence, and stay below full scale. The coin sound is band-limited
below 9 kHz, so that the game's resampler passes all of it.
"""

import math
import random
import struct

import numpy as np

STEP_RATE, STEP_FRAMES = 44100, 27500
COIN_RATE, COIN_FRAMES = 22050, 17500
STEP_PEAK = 0.70
COIN_PEAK = 0.80
LEAD_S = 0.0005           # silence before either sound
ATTACK_S = 0.0008
STEP_FUNDAMENTAL = 1010.0
COIN_FUNDAMENTAL = 2050.0


def wav_bytes(samples, rate):
    """A canonical 16-bit stereo PCM WAV; both channels carry the same samples."""
    mono = np.asarray(samples, dtype="<i2")
    data = np.repeat(mono, 2).astype("<i2").tobytes()
    fmt = struct.pack("<HHIIHH", 1, 2, rate, rate * 4, 4, 16)
    return (b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVE"
            + b"fmt " + struct.pack("<I", 16) + fmt
            + b"data" + struct.pack("<I", len(data)) + data)


def attack(t):
    """A raised-cosine rise over ATTACK_S."""
    a = np.minimum(t / ATTACK_S, 1.0)
    return 0.5 - 0.5 * np.cos(np.pi * a)


def fade_out(t, start, end):
    """1 until start, then a raised-cosine fall to exactly 0 at end."""
    a = np.clip((t - start) / (end - start), 0.0, 1.0)
    return 0.5 + 0.5 * np.cos(np.pi * a)


def partials(t, fundamental, table, phases):
    """Sum of decaying sines: table rows are (ratio, weight, half-life in s)."""
    out = np.zeros_like(t)
    for (ratio, weight, half_life), phase in zip(table, phases):
        out += weight * np.sin(2 * np.pi * fundamental * ratio * t + phase) * 0.5 ** (t / half_life)
    return out


def finish(out, rate, frames, peak):
    """Scales to peak, rounds to 16 bits, and returns the WAV."""
    out = out * (peak / np.abs(out).max())
    samples = np.rint(out * 32767.0)
    assert np.abs(samples).max() < 32767, "a sample at full scale"
    assert len(samples) == frames
    return wav_bytes(samples, rate)


def step_sound():
    """A short bell: a bright strike and a 1010 Hz tone that halves every 18 ms."""
    rate, frames = STEP_RATE, STEP_FRAMES
    lead = round(LEAD_S * rate)
    t = np.arange(frames - lead) / rate
    tone = partials(t, STEP_FUNDAMENTAL, [
        (1.00, 1.00, 0.018),     # the tone
        (1.00, 0.07, 0.110),     # its faint ring
        (2.76, 0.45, 0.008),     # the strike: inharmonic partials that die at once
        (5.40, 0.25, 0.003),
    ], [0.0, 0.0, 0.6, 1.9])
    tone *= attack(t) * fade_out(t, 0.35, 0.55)
    out = np.zeros(frames)
    out[lead:] = tone
    return finish(out, rate, frames, STEP_PEAK)


def coin_sound():
    """A coin lands on the pile: a clink at once, then it settles in quickening bounces."""
    rate, frames = COIN_RATE, COIN_FRAMES
    rng = random.Random(20261212)
    out = np.zeros(frames)
    clink_table = [
        (1.00, 1.00, 0.014),     # most of the energy, near 2 kHz
        (1.47, 0.45, 0.008),
        (2.09, 0.30, 0.005),
        (3.30, 0.15, 0.003),
    ]

    def clink(at, level, pitch):
        start = round(at * rate)
        t = np.arange(frames - start) / rate
        phases = [rng.uniform(0, 2 * math.pi) for _ in clink_table]
        out[start:] += level * attack(t) * partials(t, COIN_FUNDAMENTAL * pitch, clink_table, phases)

    clink(LEAD_S, 1.0, 1.0)
    # The bounces of the coin as it settles: each sooner and quieter.
    at, gap, level = LEAD_S, 0.085, 0.22
    for _ in range(6):
        at += gap
        clink(at, level, rng.uniform(0.96, 1.06))
        gap *= 0.72
        level *= 0.6
    t = np.arange(frames) / rate
    out *= fade_out(t, 0.45, 0.60)
    return finish(out, rate, frames, COIN_PEAK)


def check_sound(samples, rate, frames):
    """The checks both sounds pass: the frame count, no sample at full scale, silent ends."""
    assert len(samples) == frames, "bad length"
    assert np.abs(samples.astype(np.int32)).max() < 32767, "a sample at full scale"
    assert samples[0] == 0 and np.all(samples[-round(0.05 * rate):] == 0), "does not start and end in silence"
