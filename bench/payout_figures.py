#!/usr/bin/python3
"""Measures a game with a big win rendered by render_game: its loudness
(ffmpeg's ebur128: integrated, the loudest short-term 3 s during the payout,
true peak), where each sound is heard (the onsets in the audio itself), the
spacing of the fastest steps of the spin, of the coins and of the blink, and
plots the fastest part of the spin and two seconds of the payout.

    payout_figures.py GAME.wav STARTS.csv STEP.wav COIN.wav --name after [--plots DIR] [--header]

An onset is found in the audio alone: the place, within 19 ms after the
moment the sound was asked for, where the opening 8 ms of the sound (taken
from its WAV file) matches the output best (the peak of their
cross-correlation: a copy of the sound started earlier has died away by
then, so the new one stands out).
The spacings are those of successive onsets found.

Needs Debian's ffmpeg, python3-numpy and python3-matplotlib.
"""
import argparse
import csv
import re
import subprocess
import wave

import numpy as np

RATE = 44100
SEARCH_MS = 19         # how far after its call a sound's onset is looked for
TEMPLATE_MS = 8.0      # the opening of a sound that is matched


def read_wav(path):
    with wave.open(path) as w:
        channels, rate = w.getnchannels(), w.getframerate()
        data = np.frombuffer(w.readframes(w.getnframes()), dtype="<i2").astype(np.float64) / 32768.0
    return data.reshape(-1, channels)[:, 0], rate


def at_mix_rate(samples, rate):
    """A sound at 44,100 Hz: band-limited (FFT) doubling for the 22,050 Hz one."""
    if rate == RATE:
        return samples
    assert RATE % rate == 0
    factor = RATE // rate
    spectrum = np.fft.rfft(samples)
    wide = np.zeros(len(samples) * factor // 2 + 1, dtype=complex)
    wide[:len(spectrum)] = spectrum
    return np.fft.irfft(wide, len(samples) * factor) * factor


def read_starts(path):
    with open(path) as f:
        return [(row["kind"], int(row["frame"]), row["role"]) for row in csv.DictReader(f)]


def ebur128(path):
    """Integrated loudness, loudness range, true peak, and the short-term (3 s)
    and momentary (400 ms) loudness every 100 ms."""
    run = subprocess.run(["ffmpeg", "-hide_banner", "-nostats", "-loglevel", "verbose", "-i", path, "-filter_complex",
                          "ebur128=peak=true", "-f", "null", "-"],
                         stderr=subprocess.PIPE, text=True, check=True)
    log = run.stderr
    short = [(float(t), float(s)) for t, s in re.findall(r"t:\s*([\d.]+)\s+TARGET.*?S:\s*(-?[\d.]+|-inf)", log)
             if s != "-inf"]
    integrated = float(re.findall(r"Integrated loudness:\s+I:\s+(-?[\d.]+) LUFS", log)[-1])
    loudness_range = float(re.findall(r"LRA:\s+(-?[\d.]+) LU", log)[-1])
    peak = float(re.findall(r"True peak:\s+Peak:\s+(-?[\d.]+|-inf) dBFS", log)[-1])
    momentary = [(float(t), float(m)) for t, m in re.findall(r"t:\s*([\d.]+)\s+TARGET.*?M:\s*(-?[\d.]+|-inf)", log)
                 if m != "-inf"]
    return integrated, loudness_range, peak, short, momentary


def onset(x, call, template):
    """The frame within SEARCH_MS after call where the template matches x best."""
    n = len(template)
    a, b = call, min(call + int(SEARCH_MS * RATE / 1000), len(x) - n)
    part = x[a:b + n]
    return a + int(np.argmax(np.correlate(part, template, mode="valid")))


def spacings(x, calls, template):
    found = [onset(x, c, template) for c in calls]
    return np.diff(found) * 1000.0 / RATE, found


def rise_db(x, at):
    """How far the level (RMS over 2 ms) rises from just before an onset to the
    loudest 2 ms of the 6 ms after it: whether a sound stands out of the ones
    before it."""
    rms = lambda a: 10 * np.log10(np.mean(x[a:a + 88] ** 2) + 1e-12)
    return max(rms(a) for a in range(at, at + 264, 22)) - rms(at - 88)


def fastest_steps(starts):
    """The calls of the spin that came 20 ms (882 frames) after the one before."""
    spin = [f for k, f, r in starts if r == "spin"]
    run = [i for i in range(1, len(spin)) if abs(spin[i] - spin[i - 1] - 882) <= 1]
    first, last = run[0] - 1, run[-1]
    return spin[first:last + 1]


def period_correlations(x, first, last, period=int(0.150 * RATE)):
    """The correlation of each 150 ms stretch with the next, from first to last."""
    found = []
    for a in range(first, last - 2 * period, period):
        u, v = x[a:a + period], x[a + period:a + 2 * period]
        found.append(float(np.corrcoef(u, v)[0, 1]))
    return np.array(found)


def coin_rate(x, start, coin, lo=0.8, hi=1.7, step=0.002):
    """The rate a coin that starts at frame start was played at: the rate at
    which the spectrum (1 to 9 kHz) of its first 40 ms (its clink, before the
    next coin), played at that rate, best matches what is heard then."""
    n = int(0.040 * RATE)
    band = slice(int(1000 * n / RATE), int(9000 * n / RATE))
    window = np.hanning(n)
    heard = np.abs(np.fft.rfft(x[start:start + n] * window))[band]
    best, best_rate = -1.0, 1.0
    source = np.arange(len(coin))
    for rate in np.arange(lo, hi, step):
        played = np.interp(np.arange(n) * rate, source, coin)
        made = np.abs(np.fft.rfft(played * window))[band]
        score = float(np.dot(heard, made) / (np.linalg.norm(heard) * np.linalg.norm(made) + 1e-12))
        if score > best:
            best, best_rate = score, rate
    return best_rate


def row(label, gaps, period, rises):
    off = np.abs(gaps - period)
    return (f"| {label} | {len(gaps)} | {gaps.min():.2f} | {np.median(gaps):.2f} | {gaps.max():.2f} | "
            f"{np.sum(off <= 1.0)} of {len(gaps)} | {min(rises):.1f} |")


def plot(x, starts, name, folder, calls):
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    payout = [f for k, f, r in starts if r == "payout" and k == "coin"]
    for what, a, b in (("fastest steps", calls[0] - 4410, calls[0] + 13230),
                       ("payout", payout[0] - 4410, payout[0] + 2 * RATE)):
        fig, (top, bottom) = plt.subplots(2, 1, figsize=(9, 5.5), sharex=True, gridspec_kw={"height_ratios": [3, 1]})
        with np.errstate(divide="ignore"):
            top.specgram(x[a:b], NFFT=512, Fs=RATE, noverlap=448, cmap="magma", vmin=-120, vmax=-20,
                         xextent=(a / RATE, b / RATE))
        top.set_ylabel("Hz")
        top.set_title(f"{what}, {name}: spectrogram")
        t = np.arange(a, b, 44) / RATE
        rms = [20 * np.log10(np.sqrt(np.mean(x[i:i + 88] ** 2)) + 1e-9) for i in range(a, b, 44)]
        bottom.plot(t, rms, lw=0.6)
        bottom.set_ylim(-60, 0)
        bottom.set_ylabel("dBFS (2 ms)")
        bottom.set_xlabel("s")
        fig.tight_layout()
        fig.savefig(f"{folder}/{'spin' if what != 'payout' else 'payout'}_big_{name}.png", dpi=60)
        plt.close(fig)


def plot_loudness(short, payout, name, folder):
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    fig, ax = plt.subplots(figsize=(9, 2.5))
    ax.plot([t for t, _ in short], [v for _, v in short], lw=0.8)
    ax.axhline(-17, color="tab:red", lw=0.5)
    ax.axvspan(*payout, color="tab:orange", alpha=0.15)
    ax.set_ylim(-40, -5)
    ax.set_ylabel("short-term LUFS")
    ax.set_xlabel("s")
    ax.set_title(f"the whole game, {name}: short-term loudness (3 s); payout shaded, red line -17 LUFS")
    fig.tight_layout()
    fig.savefig(f"{folder}/loudness_big_{name}.png", dpi=60)
    plt.close(fig)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("files", nargs=4)
    parser.add_argument("--name", default="game")
    parser.add_argument("--limited", default="", help="the limiter's count, as render_game printed it")
    parser.add_argument("--plots")
    parser.add_argument("--header", action="store_true")
    args = parser.parse_args()
    game, starts_path, step, coin_path = args.files
    x, rate = read_wav(game)
    assert rate == RATE
    starts = read_starts(starts_path)
    templates = {}
    for kind, path in (("step", step), ("coin", coin_path)):
        sound, sound_rate = read_wav(path)
        sound = at_mix_rate(sound, sound_rate)
        begin = int(np.argmax(np.abs(sound) > 1e-3))
        templates[kind] = sound[begin:begin + int(TEMPLATE_MS * RATE / 1000)]
        templates[kind + "_lead"] = begin

    integrated, loudness_range, peak, short, momentary = ebur128(game)
    payout = [f for k, f, r in starts if r == "payout" and k == "coin"]
    p0, p1 = payout[0] / RATE, payout[-1] / RATE + 0.8
    # A short-term value covers the 3 s before its time: those that lie wholly in the payout.
    during = [s for t, s in short if p0 + 3.0 <= t <= p1]
    if args.header:
        print("| game | integrated LUFS | loudness range LU | short-term max in the payout LUFS | true peak dBTP "
              "| limiter acting |")
        print("|---|---|---|---|---|---|")
    print(f"| {args.name} | {integrated:.1f} | {loudness_range:.1f} | {max(during):.1f} | {peak:.1f} | "
          f"{args.limited} |")
    print()

    # The payout's feel: no stretch a copy of the one before, a climb, an end.
    latency = int(np.median([onset(x, f, templates["step"]) - f for f in
                             [f for k, f, r in starts if r == "blink"]])) - templates["step_lead"]
    correlations = period_correlations(x, payout[0] + RATE, payout[-1])
    coin, _ = read_wav(coin_path)
    coin = at_mix_rate(coin, 22050)
    first_rate = coin_rate(x, payout[0] + latency, coin)
    last_rate = coin_rate(x, payout[-1] + latency, coin)
    rise = 12 * np.log2(last_rate / first_rate)
    during_m = [m for t, m in momentary if p0 + 0.4 <= t <= payout[-1] / RATE]
    last_m = max(m for t, m in momentary if payout[-1] / RATE <= t <= payout[-1] / RATE + 1.0)
    print(f"The payout's feel, {args.name}")
    print()
    print("| successive 150 ms stretches, most alike (correlation) | median | pitch first coin -> last | "
          "last coin above the payout's median momentary loudness | short-term max, whole game LUFS |")
    print("|---|---|---|---|---|")
    print(f"| {correlations.max():.3f} ({len(correlations)} pairs) | {np.median(correlations):.3f} | "
          f"+{rise:.2f} semitones (rates {first_rate:.3f} -> {last_rate:.3f}) | "
          f"{last_m - np.median(during_m):+.1f} LU ({last_m:.1f} against {np.median(during_m):.1f} LUFS) | "
          f"{max(v for _, v in short):.1f} |")
    print()

    calls = fastest_steps(starts)
    blink = [f for k, f, r in starts if r == "blink"]
    tables = [("fastest steps of the spin", calls, "step", 20.0),
              ("coins of the payout", payout, "coin", 50.0),
              ("blink before the payout", blink, "step", 150.0)]
    print(f"Onsets, {args.name}: spacing of successive sounds found in the audio (ms)")
    print()
    print("| sounds | gaps | least | median | most | within 1 ms of the period | level rise at an onset, least dB |")
    print("|---|---|---|---|---|---|---|")
    for label, frames, kind, period in tables:
        gaps, found = spacings(x, frames, templates[kind])
        rises = [rise_db(x, f - templates[kind + "_lead"]) for f in found]
        print(row(f"{label} ({period:.0f} ms)", gaps, period, rises))
    print()
    if args.plots:
        plot(x, starts, args.name, args.plots, calls)
        plot_loudness(short, (p0, p1), args.name, args.plots)


if __name__ == "__main__":
    main()
