// Parsing of in-memory RIFF WAVE files, with exactly the checks that decide
// whether a sound can be played.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

struct WavFormat {
    std::uint16_t encoding = 0;       // 1 = PCM
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;     // frames per second
    std::uint32_t byteRate = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bitsPerSample = 0;
};

struct WavView {
    WavFormat format;
    std::span<const std::uint8_t> samples;  // the body of the "data" chunk, inside the given bytes
};

// Returns the format and the samples, or nothing when the bytes are not a
// playable RIFF WAVE file: fewer than 36 bytes, no "RIFF"/"WAVE", no "fmt "
// or "data" chunk before the walk ends, or an empty "data" chunk. The chunk
// walk starts at offset 12, skips no pad byte after an odd size, and stops
// once both chunks are seen or the next chunk would start S or more bytes
// past offset 12 (S being the RIFF size field). A chunk body that runs past
// the end of the bytes is cut to what is there.
std::optional<WavView> parseWav(std::span<const std::uint8_t> bytes);
