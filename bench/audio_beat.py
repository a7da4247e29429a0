#!/usr/bin/python3
"""Measures what audio_beat played on SDL's disk driver: the step sounds are
found in the output (tests/e2e/sound.py takes it apart, to the frame), and
the gaps between successive starts are given in the device's own time (the
frames between them at the pace the driver took frames, as audio_beat
printed it).

    SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=OUT.raw audio_beat 150 20 | tee OUT.txt
    audio_beat.py OUT.raw OUT.txt
"""
import os
import re
import statistics
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import sound  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))


def main():
    raw, report = sys.argv[1], sys.argv[2]
    with open(report) as f:
        text = f.read()
    period = float(re.search(r"every (\d+) ms", text).group(1))
    late = float(re.search(r"up to ([\d.]+) ms late", text).group(1))
    frames, seconds = re.search(r"took (\d+) frames in ([\d.]+) s", text).groups()
    pace = int(frames) / float(seconds)
    assets = os.path.join(HERE, "..", "assets")
    analysis = sound.analyse(sound.read_capture(raw), sound.read_sound(os.path.join(assets, "step.wav")),
                             sound.read_sound(os.path.join(assets, "coin.wav")))
    starts = analysis.step_frames()
    gaps = [(b - a) * 1000.0 / pace for a, b in zip(starts, starts[1:])]
    near = sum(1 for g in gaps if abs(g - period) <= 1.0)
    print(f"| {period:.0f} ms | {len(starts)} | {pace:.0f} | {late:.1f} | {min(gaps):.2f} | "
          f"{statistics.median(gaps):.2f} | {max(gaps):.2f} | {near} of {len(gaps)} | "
          f"{len(analysis.misfits)} / {analysis.left_over:.4f} |")


if __name__ == "__main__":
    main()
