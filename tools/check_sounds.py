"""Checks of the two sounds as the game reads and plays them: canonical
16-bit stereo PCM with identical channels at their exact frame counts, no
sample at full scale, silent at both ends; the step a small bell, the coin's
clink metal.
"""

import struct

import numpy as np


def check_wav(data, rate, frames):
    assert data[:4] == b"RIFF" and data[8:12] == b"WAVE", "not RIFF WAVE"
    assert struct.unpack_from("<I", data, 4)[0] == len(data) - 8, "bad RIFF size"
    assert data[12:16] == b"fmt " and struct.unpack_from("<I", data, 16)[0] == 16, "bad fmt chunk"
    fmt = struct.unpack_from("<HHIIHH", data, 20)
    assert fmt == (1, 2, rate, rate * 4, 4, 16), f"bad format {fmt}"
    assert data[36:40] == b"data", "data chunk not at 36"
    length = struct.unpack_from("<I", data, 40)[0]
    assert length == frames * 4 and len(data) == 44 + length, "bad data length"
    stereo = np.frombuffer(data, dtype="<i2", offset=44).reshape(-1, 2)
    assert np.array_equal(stereo[:, 0], stereo[:, 1]), "channels differ"
    return stereo[:, 0]



def check_sound(samples, rate, frames):
    """The checks both sounds pass: the frame count, no sample at full scale, silent ends."""
    assert len(samples) == frames, "bad length"
    assert np.abs(samples.astype(np.int32)).max() < 32767, "a sample at full scale"
    assert samples[0] == 0 and np.all(samples[-round(0.05 * rate):] == 0), "does not start and end in silence"


def spectrum(samples, rate):
    """Magnitudes and frequencies of the whole sound; it starts and ends in
    silence, so it needs no window."""
    x = samples.astype(np.float64)
    magnitudes = np.abs(np.fft.rfft(x))
    return magnitudes, np.fft.rfftfreq(len(x), 1.0 / rate)


def check_bell(samples, rate):
    """The step is a small bell: at least three inharmonic partials (peaks away
    from whole multiples of the strongest) within 12 dB of it. Returns the
    partials found as (Hz, dB against the fundamental)."""
    magnitudes, freqs = spectrum(samples, rate)
    top = int(np.argmax(magnitudes))
    fundamental = freqs[top]
    found = []
    for k in range(1, len(magnitudes) - 1):
        m = magnitudes[k]
        if m < magnitudes[top] / 4 or m < magnitudes[k - 1] or m < magnitudes[k + 1] or k == top:
            continue
        ratio = freqs[k] / fundamental
        if abs(ratio - round(ratio)) > 0.1:
            found.append((freqs[k], 20 * np.log10(m / magnitudes[top])))
    assert len(found) >= 3, f"the step has {len(found)} inharmonic partials within 12 dB of its tone: {found}"
    return found


def check_metal(samples, rate):
    """The coin's clink is metal: at least a fifth of its energy from 4 to 10 kHz,
    and the clink starts with the sound. Returns that share."""
    magnitudes, freqs = spectrum(samples, rate)
    power = magnitudes ** 2
    share = power[(freqs >= 4000) & (freqs <= 10000)].sum() / power.sum()
    assert share >= 0.2, f"the coin has {share:.0%} of its energy from 4 to 10 kHz"
    loudest = int(np.argmax(np.abs(samples)))
    assert loudest < 0.01 * rate, f"the clink comes {loudest / rate * 1000:.0f} ms into the coin sound"
    return share


def check_sounds(files):
    """Both sounds of {name: bytes}; returns {name: what the table shows}."""
    step = check_wav(files["step.wav"], 44100, 27500)
    assert len(files["step.wav"]) == 110044
    check_sound(step, 44100, 27500)
    coin = check_wav(files["coin.wav"], 22050, 17500)
    assert len(files["coin.wav"]) == 70044
    check_sound(coin, 22050, 17500)
    check_bell(step, 44100)
    check_metal(coin, 22050)
    return {"step.wav": "27500 frames", "coin.wav": "17500 frames"}
