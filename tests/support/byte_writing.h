// Numbers written little-endian into a file's bytes, as WAV files hold them,
// and a file cut short: what the tests of the sound readers build files from.
#pragma once

#include <cstddef>
#include <cstdint>

#include "text/byte_string.h"

inline void putU16(ByteString& bytes, std::size_t at, std::uint16_t value) {
    bytes[at] = static_cast<std::uint8_t>(value);
    bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

inline void putU32(ByteString& bytes, std::size_t at, std::uint32_t value) {
    putU16(bytes, at, static_cast<std::uint16_t>(value));
    putU16(bytes, at + 2, static_cast<std::uint16_t>(value >> 16));
}

inline ByteString withLength(ByteString bytes, std::size_t length) {
    bytes.resize(length);
    return bytes;
}
