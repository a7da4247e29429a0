// Little-endian numbers inside byte strings, as the files the program reads
// store them (RIFF WAVE, ICO and the bitmaps inside it, GIF). These read and
// do not check: the caller has made sure the bytes are there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

inline std::uint16_t readU16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

inline std::uint32_t readU32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint32_t>(readU16(bytes, at)) | static_cast<std::uint32_t>(readU16(bytes, at + 2)) << 16;
}
