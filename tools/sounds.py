"""The game's two sounds, synthesised: the step sound and the coin sound.

Both are made for the rhythms they are played in. The step sound comes every
20 ms at the fastest part of a spin and every 150 ms while a win blinks, so
it is a small bell that is over quickly: a 1010 Hz tone that halves every
16 ms and three inharmonic partials of a struck bell (2.76, 4.18 and 5.40
times the tone) strong enough to be heard with it, each within 12 dB of the
tone in the sound's spectrum, and dying a little sooner; a faint ring is the
bell's body. Each start stands out above the ones before it. The coin sound
comes every 50 ms in a payout, so its clink comes first, at the very start
of the sound, and dies away within about 50 ms; a coin settling on the pile
follows, in bounces that come quicker and quieter. The clink is metal: over
its 2050 Hz partial, the inharmonic partials of a thin disc between 4 and
9 kHz hold more than a fifth of its energy. Neither sound has energy of its
own near 2 kHz where the other is loud: the step's partials sit at 1010,
2788, 4222 and 5454 Hz, the coin's main partial at 2050 Hz.

Their levels are set for a long payout: a thousand coins, one every 50 ms
with the blink's step every 150 ms, must stay pleasant, so the coin sound is
the quieter of the two (bench/RESULTS.md measures a whole game).

Both begin with half a millisecond of silence and a smooth attack, end in
exact silence, and stay below full scale. The coin sound is band-limited
below 9 kHz, so that the game's resampler passes all of it. check_sounds.py
checks the files written: their lengths, their silent ends, the bell's partials
and the clink's metal.
"""

import math
import random

import numpy as np

from encoders import wav_bytes

STEP_RATE, STEP_FRAMES = 44100, 27500
COIN_RATE, COIN_FRAMES = 22050, 17500
STEP_PEAK = 0.70
COIN_PEAK = 0.44
LEAD_S = 0.0005           # silence before either sound
ATTACK_S = 0.0008
STEP_FUNDAMENTAL = 1010.0
COIN_FUNDAMENTAL = 2050.0

# The step: (ratio to the fundamental, weight, half-life in s). The three
# upper partials are those of a small bell; a partial's peak in the spectrum
# goes with its weight times its half-life.
STEP_PARTIALS = [
    (1.00, 1.00, 0.016),     # the tone
    (1.00, 0.03, 0.110),     # its faint ring, the bell's body
    (2.76, 0.75, 0.014),
    (4.18, 0.60, 0.011),
    (5.40, 0.65, 0.012),
]
STEP_PHASES = [0.0, 0.0, 0.6, 1.9, 0.4]

# The coin's clink: a 2050 Hz partial and the inharmonic partials of a thin
# metal disc; those from 4 to 9 kHz give it its metal.
COIN_PARTIALS = [
    (1.00, 1.00, 0.014),     # near 2 kHz
    (1.47, 0.45, 0.008),
    (2.09, 0.50, 0.010),
    (2.56, 0.40, 0.009),
    (3.30, 0.45, 0.008),
    (4.20, 0.35, 0.006),
]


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
    """A small bell: a 1010 Hz tone that halves every 16 ms with three inharmonic partials."""
    rate, frames = STEP_RATE, STEP_FRAMES
    lead = round(LEAD_S * rate)
    t = np.arange(frames - lead) / rate
    tone = partials(t, STEP_FUNDAMENTAL, STEP_PARTIALS, STEP_PHASES)
    tone *= attack(t) * fade_out(t, 0.35, 0.55)
    out = np.zeros(frames)
    out[lead:] = tone
    return finish(out, rate, frames, STEP_PEAK)


def coin_sound():
    """A coin lands on the pile: a clink at once, then it settles in quickening bounces."""
    rate, frames = COIN_RATE, COIN_FRAMES
    rng = random.Random(20261212)
    out = np.zeros(frames)
    clink_table = COIN_PARTIALS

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
