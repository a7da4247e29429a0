#!/usr/bin/python3
"""Writes text/gbk_table_data.cpp: the character of every GBK code, as the
C library of Debian (glibc) decodes GBK.

The game converts its GBK texts with this one table on Linux, on Windows and
in the browser, so that every platform reads and writes every code alike
(Windows' code page 936 and the browser's C library differ from glibc on
codes the game never shows). The build does not run this script; the file it
writes is committed, and the Linux unit tests check it against glibc's iconv
code by code.

Run from the repository root on a glibc system:

    python3 tools/make_gbk_table.py

The output is the same bytes on every run.
"""
import ctypes
import ctypes.util
import sys

FIRST_LEAD, LAST_LEAD = 0x81, 0xFE
FIRST_TRAIL, LAST_TRAIL = 0x40, 0xFE
OUTPUT = "text/gbk_table_data.cpp"

libc = ctypes.CDLL(ctypes.util.find_library("c"), use_errno=True)
libc.iconv_open.restype = ctypes.c_void_p
libc.iconv_open.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
libc.iconv.restype = ctypes.c_size_t
libc.iconv.argtypes = [ctypes.c_void_p] + [ctypes.POINTER(ctypes.c_void_p), ctypes.POINTER(ctypes.c_size_t)] * 2
libc.iconv_close.argtypes = [ctypes.c_void_p]


def decoder():
    cd = libc.iconv_open(b"UTF-32LE", b"GBK")
    if cd in (None, ctypes.c_void_p(-1).value):
        sys.exit("make_gbk_table.py: this C library has no GBK converter")
    return cd


def decode(cd, code):
    """The one character code decodes to whole, or 0 when it decodes to none."""
    source = ctypes.create_string_buffer(code, len(code))
    target = ctypes.create_string_buffer(16)
    in_at, in_left = ctypes.c_void_p(ctypes.addressof(source)), ctypes.c_size_t(len(code))
    out_at, out_left = ctypes.c_void_p(ctypes.addressof(target)), ctypes.c_size_t(16)
    libc.iconv(cd, None, None, None, None)
    failed = libc.iconv(cd, ctypes.byref(in_at), ctypes.byref(in_left),
                        ctypes.byref(out_at), ctypes.byref(out_left)) == ctypes.c_size_t(-1).value
    if failed or in_left.value != 0 or 16 - out_left.value != 4:
        return 0
    character = int.from_bytes(target.raw[:4], "little")
    if character > 0xFFFF:
        sys.exit(f"make_gbk_table.py: {code.hex()} decodes to U+{character:X}, beyond what the table holds")
    return character


def rows(cd):
    for lead in range(FIRST_LEAD, LAST_LEAD + 1):
        yield lead, [decode(cd, bytes([lead, trail])) for trail in range(FIRST_TRAIL, LAST_TRAIL + 1)]


def main():
    cd = decoder()
    singles = [decode(cd, bytes([byte])) for byte in range(0x80, 0x100)]
    table = list(rows(cd))
    libc.iconv_close(cd)

    lines = [
        "// The character of every GBK code, as glibc's iconv decodes GBK; 0 where",
        "// a code is no character. Written by tools/make_gbk_table.py: run it",
        "// again rather than editing this file.",
        '#include "text/gbk_table.h"',
        "",
        "namespace gbk_table {",
        "",
        "// The bytes 0x80 to 0xFF on their own.",
        "const char16_t kSingles[kSingleCount] = {",
    ]
    lines += wrap(singles)
    lines += ["};", "", "// Lead byte by lead byte, each with its trail bytes 0x40 to 0xFE.",
              "const char16_t kPairs[kLeadCount][kTrailCount] = {"]
    for lead, characters in table:
        lines.append(f"    {{  // 0x{lead:02X}")
        lines += ["    " + line for line in wrap(characters)]
        lines.append("    },")
    lines += ["};", "", "}  // namespace gbk_table", ""]
    with open(OUTPUT, "w", encoding="ascii", newline="\n") as out:
        out.write("\n".join(lines))
    count = sum(1 for c in singles if c) + sum(1 for _, row in table for c in row if c)
    print(f"{OUTPUT}: {count} codes")


def wrap(values, per_line=12):
    return ["    " + " ".join(f"0x{v:04X}," for v in values[i:i + per_line])
            for i in range(0, len(values), per_line)]


if __name__ == "__main__":
    main()
