// How many bytes one character takes in a GBK or a UTF-8 text, for the
// conversions' rule on bad input: one replacement per character that cannot
// be converted, and the bytes after it read afresh.
#pragma once

#include <cstddef>

namespace text_bytes {

inline bool isGbkTrail(unsigned char b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFE); }

// A lead byte with a proper trail byte is one character (which the table
// may still lack); anything else is one byte on its own.
inline std::size_t gbkCharacterLength(const unsigned char* bytes, std::size_t left) {
    const bool pair = left >= 2 && bytes[0] >= 0x81 && bytes[0] <= 0xFE && isGbkTrail(bytes[1]);
    return pair ? 2 : 1;
}

// The length of the UTF-8 sequence a byte begins; 1 for a byte that begins
// none.
inline std::size_t utf8LengthFromLead(unsigned char lead) {
    return lead >= 0xF0 && lead <= 0xF4   ? 4
           : lead >= 0xE0 && lead <= 0xEF ? 3
           : lead >= 0xC2 && lead <= 0xDF ? 2
                                          : 1;
}

// A well-formed UTF-8 sequence is one character (which GBK may still lack);
// anything else is a stray byte.
inline std::size_t utf8CharacterLength(const unsigned char* bytes, std::size_t left) {
    const std::size_t length = utf8LengthFromLead(bytes[0]);
    if (length > left) return 1;
    for (std::size_t i = 1; i < length; ++i) {
        if ((bytes[i] & 0xC0) != 0x80) return 1;
    }
    return length;
}

}  // namespace text_bytes
