// Reading RIFF WAVE files held in memory. The bytes are untrusted: every
// offset is computed in 64 bits and checked against the length before use.
#include "audio/wav.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "text/byte_reader.h"

namespace {

using Bytes = std::span<const std::uint8_t>;

constexpr std::size_t kMinimumLength = 36;   // RIFF header and a 16-byte "fmt " chunk
constexpr std::uint64_t kWalkStart = 12;     // the first chunk follows "RIFF", size, "WAVE"
constexpr std::uint64_t kChunkHeader = 8;    // identifier and body size
constexpr std::size_t kFormatLength = 16;    // the fields of WavFormat

bool hasTag(Bytes bytes, std::uint64_t at, const char (&tag)[5]) {
    return at + 4 <= bytes.size() && std::memcmp(bytes.data() + at, tag, 4) == 0;
}

// The body of size bytes at offset at, cut to the bytes that are there.
Bytes bodyAt(Bytes bytes, std::uint64_t at, std::uint64_t size) {
    if (at >= bytes.size()) return {};
    return bytes.subspan(at, std::min<std::uint64_t>(size, bytes.size() - at));
}

// A "fmt " body shorter than the header reads as zeros where it ends, which
// later counts as an unsupported format.
WavFormat readFormat(Bytes body) {
    std::array<std::uint8_t, kFormatLength> raw{};
    std::copy_n(body.begin(), std::min(body.size(), raw.size()), raw.begin());
    WavFormat format;
    format.encoding = readU16(raw, 0);
    format.channels = readU16(raw, 2);
    format.sampleRate = readU32(raw, 4);
    format.byteRate = readU32(raw, 8);
    format.blockAlign = readU16(raw, 12);
    format.bitsPerSample = readU16(raw, 14);
    return format;
}

}  // namespace

std::optional<WavView> parseWav(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < kMinimumLength || !hasTag(bytes, 0, "RIFF") || !hasTag(bytes, 8, "WAVE")) {
        return std::nullopt;
    }
    const std::uint64_t walkEnd = kWalkStart + readU32(bytes, 4);
    std::optional<WavFormat> format;
    std::optional<Bytes> samples;
    std::uint64_t at = kWalkStart;
    while (!(format && samples) && at < walkEnd && at + kChunkHeader <= bytes.size()) {
        const std::uint64_t size = readU32(bytes, at + 4);
        const Bytes body = bodyAt(bytes, at + kChunkHeader, size);
        if (!format && hasTag(bytes, at, "fmt ")) format = readFormat(body);
        else if (!samples && hasTag(bytes, at, "data")) samples = body;
        at += kChunkHeader + size;  // no pad byte after an odd size
    }
    if (!format || !samples || samples->empty()) return std::nullopt;
    return WavView{*format, *samples};
}
