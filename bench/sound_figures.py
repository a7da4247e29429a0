#!/usr/bin/python3
"""Measures a game rendered by render_game: loudness and true peak (ffmpeg's
ebur128 filter), the onsets an onset detector finds in the spin, how much the
level rises at each coin of the payout, and plots of the spin and the payout.

    sound_figures.py GAME.wav STARTS.csv --name after --plots DIR
    sound_figures.py --old-mix STEP.wav COIN.wav STARTS.csv OUT.wav

--old-mix renders the same list of sound starts the way the mixer did before
it had a limiter (summed, then a fixed soft-clip curve from 0.5; the 22,050 Hz
sound resampled linearly), for a before-and-after comparison.

Needs Debian's ffmpeg, python3-numpy and python3-matplotlib.
"""
import argparse
import csv
import re
import subprocess
import wave

import numpy as np

RATE = 44100
LEAD = 0.0005          # the silence at the start of both sounds, s (tools/sounds.py)
# render_game lists the frame at which each sound was asked for; the mixer
# starts it a block and a margin later (audio/start_timeline.h), which is
# where the expected onsets are placed.
LATENCY = 512 + 128
MATCH_MS = 15          # an onset this close to a step's start finds it


def read_wav(path):
    with wave.open(path) as w:
        channels, rate = w.getnchannels(), w.getframerate()
        data = np.frombuffer(w.readframes(w.getnframes()), dtype="<i2").astype(np.float64) / 32768.0
    return data.reshape(-1, channels), rate


def write_wav(path, stereo):
    data = np.clip(np.rint(stereo * 32768.0), -32768, 32767).astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(2)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data.tobytes())


def read_starts(path):
    with open(path) as f:
        return [(row["kind"], int(row["frame"]), row["role"]) for row in csv.DictReader(f)]


# ---- The old mix, for comparison ----------------------------------------------

def old_soft_limit(x):
    a = np.abs(x)
    u = np.minimum(np.maximum(a - 0.5, 0.0) / 0.5, 1e6)
    return np.sign(x) * (np.minimum(a, 0.5) + 0.5 * (u + u ** 3) / (1.0 + u * u + u ** 3))


def old_voice(path):
    samples, rate = read_wav(path)
    left = samples[:, 0]
    if rate == RATE:
        return left
    frames = len(left)
    following = np.append(left[1:], left[-1])
    out = np.empty(2 * frames)
    out[0::2], out[1::2] = left, left + (following - left) * 0.5
    return out


def old_mix(step_path, coin_path, starts_path, out_path):
    voices = {"step": old_voice(step_path), "coin": old_voice(coin_path)}
    starts = read_starts(starts_path)
    length = max(frame for _, frame, _ in starts) + RATE * 2
    total = np.zeros(length)
    for kind, frame, _ in starts:
        v = voices[kind]
        total[frame:frame + len(v)] += v[:length - frame]
    out = old_soft_limit(total)
    write_wav(out_path, np.stack([out, out], axis=1))


# ---- Loudness -------------------------------------------------------------------

def ebur128(path):
    """Integrated loudness, true peak, and momentary loudness every 100 ms."""
    run = subprocess.run(["ffmpeg", "-hide_banner", "-nostats", "-loglevel", "verbose", "-i", path, "-filter_complex",
                          "ebur128=peak=true", "-f", "null", "-"],
                         stderr=subprocess.PIPE, text=True, check=True)
    log = run.stderr
    momentary = [(float(t), float(m)) for t, m in re.findall(r"t:\s*([\d.]+)\s+TARGET.*?M:\s*(-?[\d.]+|-inf)", log)
                 if m != "-inf"]
    # The filter prints a summary when it is set up and again at the end: the last one counts.
    integrated = float(re.findall(r"Integrated loudness:\s+I:\s+(-?[\d.]+) LUFS", log)[-1])
    peak = float(re.findall(r"True peak:\s+Peak:\s+(-?[\d.]+|-inf) dBFS", log)[-1])
    return integrated, peak, momentary


# ---- Onsets and levels -----------------------------------------------------------

def onset_strength(x, hop=128, size=512):
    """Spectral flux: the summed rise of log magnitudes, frame to frame."""
    window = np.hanning(size)
    frames = 1 + (len(x) - size) // hop
    spectra = np.abs(np.array([np.fft.rfft(window * x[i * hop:i * hop + size]) for i in range(frames)]))
    logs = np.log1p(1000.0 * spectra)
    flux = np.maximum(np.diff(logs, axis=0), 0.0).sum(axis=1)
    times = (np.arange(1, frames) * hop + size / 2) / RATE
    return times, flux


def detect_onsets(x, hop=128, size=512):
    """Peaks of the flux above its local median by a margin, at least 10 ms apart."""
    times, flux = onset_strength(x, hop, size)
    span = int(0.05 * RATE / hop)
    onsets, last = [], -1.0
    floor = 0.05 * flux.max()
    for i in range(1, len(flux) - 1):
        local = np.median(flux[max(0, i - span):i + span + 1])
        if flux[i] >= flux[i - 1] and flux[i] > flux[i + 1] and flux[i] > local * 1.5 + floor:
            if times[i] - last >= 0.010:
                onsets.append(times[i])
                last = times[i]
    return np.array(onsets)


def matched(expected, found):
    """How many expected onsets have a found onset within MATCH_MS."""
    return sum(1 for e in expected if len(found) and np.min(np.abs(found - e)) * 1000 <= MATCH_MS)


def level_db(x, at, before_ms, after_ms):
    """The level (RMS, dBFS) before and the loudest 5 ms after a frame."""
    before = x[max(0, at - int(before_ms * RATE / 1000)):at]
    rms = lambda part: 10 * np.log10(np.mean(part ** 2) + 1e-12)
    after = max(rms(x[a:a + int(0.005 * RATE)]) for a in range(at, at + int(after_ms * RATE / 1000), 44))
    return rms(before), after


# ---- Plots ---------------------------------------------------------------------------

def plot(x, starts, momentary, name, folder):
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    def span(role):
        frames = [f for _, f, r in starts if r == role]
        return frames[0] / RATE, frames[-1] / RATE

    for role, pad in (("spin", 0.3), ("payout", 0.8)):
        first, last = span(role)
        a, b = int((first - 0.1) * RATE), int((last + pad) * RATE)
        fig, (top, bottom) = plt.subplots(2, 1, figsize=(9, 5.5), sharex=True, gridspec_kw={"height_ratios": [3, 1]})
        with np.errstate(divide="ignore"):
            top.specgram(x[a:b], NFFT=1024, Fs=RATE, noverlap=896, cmap="magma", vmin=-120, vmax=-20,
                         xextent=(a / RATE, b / RATE))
        top.set_ylabel("Hz")
        top.set_title(f"{role}, {name}: spectrogram")
        t = np.arange(a, b, 220) / RATE
        rms = [20 * np.log10(np.sqrt(np.mean(x[i:i + 441] ** 2)) + 1e-9) for i in range(a, b, 220)]
        bottom.plot(t, rms, lw=0.7)
        for kind, f, r in starts:
            if r == role:
                bottom.axvline((f + LATENCY + LEAD * RATE) / RATE, color="tab:red" if kind == "coin" else "tab:green", lw=0.3)
        bottom.set_ylim(-60, 0)
        bottom.set_ylabel("dBFS (10 ms)")
        bottom.set_xlabel("s")
        fig.tight_layout()
        fig.savefig(f"{folder}/{role}_{name}.png", dpi=60)
        plt.close(fig)
    fig, ax = plt.subplots(figsize=(9, 2.5))
    ax.plot([t for t, _ in momentary], [m for _, m in momentary], lw=0.8)
    ax.axhline(-10, color="tab:red", lw=0.5)
    ax.set_ylim(-40, 5)
    ax.set_ylabel("momentary LUFS")
    ax.set_xlabel("s")
    ax.set_title(f"the whole game, {name}: momentary loudness (400 ms)")
    fig.tight_layout()
    fig.savefig(f"{folder}/loudness_{name}.png", dpi=60)
    plt.close(fig)


# ---- Figures ----------------------------------------------------------------------

def figures(wav_path, starts_path, name, folder):
    samples, rate = read_wav(wav_path)
    assert rate == RATE
    x = samples[:, 0]
    starts = read_starts(starts_path)
    integrated, peak, momentary = ebur128(wav_path)
    payout = [f + LATENCY for k, f, r in starts if r == "payout" and k == "coin"]
    p0, p1 = payout[0] / RATE, payout[-1] / RATE + 0.4
    loudest = max(m for _, m in momentary)
    loudest_payout = max((m for t, m in momentary if p0 <= t <= p1 + 0.4), default=float("nan"))
    steps = [(f + LATENCY + LEAD * RATE) / RATE for k, f, r in starts if r == "spin"]
    s0, s1 = int((steps[0] - 0.2) * RATE), int((steps[-1] + 0.2) * RATE)
    found = detect_onsets(x[s0:s1]) + s0 / RATE
    hits = matched(steps, found)
    extra = sum(1 for f in found if np.min(np.abs(np.array(steps) - f)) * 1000 > MATCH_MS)
    rises = []
    for f in payout:
        before, after = level_db(x, f, 10, 15)
        rises.append(after - before)
    rises = np.array(rises)
    # Above 11,025 Hz the coin sound has nothing of its own: what is there came
    # from resampling it (or from clipping).
    part = x[payout[0]:payout[-1] + int(0.4 * RATE)]
    power = np.abs(np.fft.rfft(part * np.hanning(len(part)))) ** 2
    freqs = np.fft.rfftfreq(len(part), 1 / RATE)
    high = 10 * np.log10(power[freqs > 11025].sum() / power.sum())
    print(f"| {name} | {integrated:.1f} | {peak:.1f} | {loudest:.1f} | {loudest_payout:.1f} | {hits} of {len(steps)}"
          f" ({extra} more) | {rises.min():.1f} / {np.median(rises):.1f} | {np.sum(rises >= 6)} of {len(rises)} "
          f"| {high:.1f} |")
    if folder:
        plot(x, starts, momentary, name, folder)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("files", nargs="+")
    parser.add_argument("--name", default="game")
    parser.add_argument("--plots")
    parser.add_argument("--old-mix", action="store_true")
    parser.add_argument("--header", action="store_true")
    args = parser.parse_args()
    if args.old_mix:
        old_mix(*args.files)
        return
    if args.header:
        print("| mix | integrated LUFS | true peak dBTP | loudest momentary LUFS | loudest in the payout | spin steps "
              "found | level rise at a coin, least / median dB | coins rising 6 dB | payout above 11 kHz dB |")
        print("|---|---|---|---|---|---|---|---|---|")
    figures(args.files[0], args.files[1], args.name, args.plots)


if __name__ == "__main__":
    main()
