// ByteString: a length and that many bytes. Pictures and sounds travel as
// byte strings holding complete image or WAV files; the empty byte string
// means "no picture".
#pragma once

#include <cstdint>
#include <span>
#include <vector>

using ByteString = std::vector<std::uint8_t>;

inline ByteString toByteString(std::span<const std::uint8_t> bytes) {
    return ByteString(bytes.begin(), bytes.end());
}
