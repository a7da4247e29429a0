"""A 64-bit Windows program file read from its bytes: its sections, its
resources and the DLLs it imports, and the version information Explorer
shows."""
import struct

from checks import check
from desktop import TestFailure

RT_ICON, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 3, 14, 16, 24


class PeFile:
    """The sections and data directories of a 64-bit PE file."""

    def __init__(self, data):
        self.data = data
        check(data[:2] == b"MZ", "not a Windows program (no MZ header)")
        pe = struct.unpack_from("<I", data, 0x3C)[0]
        check(data[pe:pe + 4] == b"PE\0\0", "not a PE file")
        sections, optional_size = struct.unpack_from("<H12xH", data, pe + 6)
        optional = pe + 24
        check(struct.unpack_from("<H", data, optional)[0] == 0x20B, "not a 64-bit program (PE32+)")
        self.directories = [struct.unpack_from("<II", data, optional + 112 + 8 * i) for i in range(16)]
        table = optional + optional_size
        self.sections = [struct.unpack_from("<8xIIII", data, table + 40 * i) for i in range(sections)]

    def offset(self, rva):
        for size, address, raw_size, raw in self.sections:
            if address <= rva < address + max(size, raw_size):
                return raw + rva - address
        raise TestFailure(f"address {rva:#x} lies in no section")

    def c_string(self, rva):
        at = self.offset(rva)
        return self.data[at:self.data.index(b"\0", at)].decode("ascii")

    def imports(self):
        rva, _ = self.directories[1]
        names, at = [], self.offset(rva)
        while True:
            name = struct.unpack_from("<12xI4x", self.data, at)[0]
            if name == 0:
                return names
            names.append(self.c_string(name))
            at += 20

    def resources(self):
        """{(type, id): bytes} of the first language of every resource."""
        rva, _ = self.directories[2]
        check(rva, "the program has no resources")
        base = self.offset(rva)

        def entries(at):
            named, ids = struct.unpack_from("<12xHH", self.data, base + at)
            for i in range(named + ids):
                key, target = struct.unpack_from("<II", self.data, base + at + 16 + 8 * i)
                yield key, target

        found = {}
        for kind, types in entries(0):
            for name, names in entries(types & 0x7FFFFFFF):
                _, leaf = next(entries(names & 0x7FFFFFFF))
                data_rva, size = struct.unpack_from("<II", self.data, base + leaf)
                found[(kind, name)] = self.data[self.offset(data_rva):self.offset(data_rva) + size]
        return found


def check_version(resources, version, texts):
    """Checks the file version (version, as "1.0") and that each key of texts
    has its value in the version information; gives the file version."""
    found = [data for (kind, _), data in resources.items() if kind == RT_VERSION]
    check(found, "no version information among the resources")
    info = found[0]
    at = info.find(struct.pack("<I", 0xFEEF04BD))
    check(at >= 0, "the version information has no fixed part")
    high, low = struct.unpack_from("<II", info, at + 8)
    numbers = (high >> 16, high & 0xFFFF, low >> 16, low & 0xFFFF)
    wanted = tuple(int(n) for n in (version.split(".") + ["0", "0", "0"])[:4])
    check(numbers == wanted, f"expected the file version {wanted}, got {numbers}")
    text = info.decode("utf-16-le", errors="replace")
    for key, value in texts.items():
        check(key in text and value in text.split(key, 1)[1][:64], f"expected {key} {value!r} in the version information")
    return ".".join(map(str, numbers))
