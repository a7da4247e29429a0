#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets into tests/fuzz/corpus/.

The seeds are small hand-made inputs that reach the interesting paths at
once: for the WAV targets the usual layouts and the odd ones (chunks in
another order, an odd chunk size, a body cut short, a RIFF size that ends
the walk early); for the numbers the texts the labels hold and the forms a
reader must get right. Run it again after changing the list; libFuzzer
finds the rest.
"""
import pathlib
import struct

HERE = pathlib.Path(__file__).resolve().parent


def chunk(tag, body, size=None):
    return tag + struct.pack("<I", len(body) if size is None else size) + body


def fmt(rate, channels, bits, encoding=1):
    block = channels * bits // 8
    return chunk(b"fmt ", struct.pack("<HHIIHH", encoding, channels, rate, rate * block, block, bits))


def riff(*chunks, size=None):
    body = b"WAVE" + b"".join(chunks)
    return b"RIFF" + struct.pack("<I", len(body) if size is None else size) + body


def ramp(frames, channels, bits):
    if bits == 8:
        return bytes((128 + 7 * i) % 256 for i in range(frames * channels))
    return b"".join(struct.pack("<h", 900 * i - 7000) for i in range(frames * channels))


WAV_SEEDS = {
    "stereo16_44100": riff(fmt(44100, 2, 16), chunk(b"data", ramp(8, 2, 16))),
    "mono8_22050": riff(fmt(22050, 1, 8), chunk(b"data", ramp(16, 1, 8))),
    "mono16_1000": riff(fmt(1000, 1, 16), chunk(b"data", ramp(4, 1, 16))),
    "list_odd_first": riff(chunk(b"LIST", b"INFOabc"), fmt(44100, 2, 16), chunk(b"data", ramp(4, 2, 16))),
    "data_before_fmt": riff(chunk(b"data", ramp(4, 2, 16)), fmt(22050, 2, 16)),
    "data_cut_short": riff(fmt(44100, 2, 16), chunk(b"data", ramp(4, 2, 16), size=4096)),
    "walk_ends_early": riff(fmt(44100, 2, 16), chunk(b"data", ramp(4, 2, 16)), size=20),
    "extensible": riff(fmt(44100, 2, 16, encoding=0xFFFE), chunk(b"data", ramp(4, 2, 16))),
    "no_data": riff(fmt(44100, 2, 16), chunk(b"JUNK", bytes(16))),
    "not_riff": b"RIFX" + bytes(40),
}

NUMBER_SEEDS = {
    "bet": b"05",
    "zero_bet": b"00",
    "total": b"100",
    "negative": b"-1",
    "fraction": b"0.3",
    "thirteen_digits": b"1234567890123",
    "exponent": b"1e+013",
    "d_exponent": b"1.5d1",
    "space_and_sign": b" \t+8x",
    "full_width": "１００".encode("gbk"),
    "ideographic_space": "　－５".encode("gbk"),
    "chinese_stop": "12大3".encode("gbk"),
    "cut_pair": b"4\xa3",
    "overflow": b"1e999",
    "underflow": b"1e-999",
    "long": b"123456789012345678901234567890",
    "double_bytes": struct.pack("<d", 1e13),
    "denormal_bytes": struct.pack("<d", 5e-324),
}


def write(folder, seeds):
    target = HERE / "corpus" / folder
    target.mkdir(parents=True, exist_ok=True)
    for name, data in seeds.items():
        (target / name).write_bytes(data)


write("wav", WAV_SEEDS)
write("sound_player", WAV_SEEDS)
write("numbers", NUMBER_SEEDS)
