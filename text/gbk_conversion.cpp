// GBK <-> UTF-8 through the GBK code table (text/gbk_table.h), the same
// on every platform. The rules on bad input are those of glibc's iconv
// driven one character at a time (text/character_length.h): one
// replacement per character that cannot be converted, and the bytes after it
// read afresh. One difference is meant: glibc writes nothing at all for the
// language tags U+E0000 to U+E007F, and here they become one '?' each, like
// every other character GBK lacks, so that no character is lost unseen.
#include <cstdint>
#include <string>
#include <vector>

#include "text/character_length.h"
#include "text/gbk_table.h"
#include "text/text.h"

namespace {

constexpr std::string_view kUtf8Replacement = "\xEF\xBF\xBD";  // U+FFFD
constexpr char kGbkReplacement = '?';

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {  // the table holds nothing beyond the basic plane
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The character a well-formed sequence of utf8CharacterLength's length
// holds; 0xFFFFFFFF for what no UTF-8 decoder takes: an overlong form, a
// surrogate, a value beyond U+10FFFF.
char32_t decodeUtf8(const unsigned char* bytes, std::size_t length) {
    constexpr char32_t kLeadBits[] = {0, 0, 0x1F, 0x0F, 0x07};
    constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    char32_t c = bytes[0] & kLeadBits[length];
    for (std::size_t i = 1; i < length; ++i) c = (c << 6) | (bytes[i] & 0x3F);
    const bool valid = c >= kSmallest[length] && c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
    return valid ? c : 0xFFFFFFFF;
}

// The GBK code of every character of the basic plane, built from the table
// the first time a text is converted to GBK: lead byte << 8 | trail byte, a
// single byte on its own, 0 for a character GBK lacks.
const std::vector<std::uint16_t>& codesOfCharacters() {
    static const std::vector<std::uint16_t> codes = [] {
        std::vector<std::uint16_t> table(0x10000, 0);
        for (int single = 0x80; single <= 0xFF; ++single)
            if (const char16_t c = gbk_table::characterOf(static_cast<unsigned char>(single))) table[c] = single;
        for (int lead = 0; lead < gbk_table::kLeadCount; ++lead)
            for (int trail = 0; trail < gbk_table::kTrailCount; ++trail)
                if (const char16_t c = gbk_table::kPairs[lead][trail])
                    table[c] = static_cast<std::uint16_t>((gbk_table::kFirstLead + lead) << 8 |
                                                          (gbk_table::kFirstTrail + trail));
        return table;
    }();
    return codes;
}

// How long a character that begins with lead would be, for telling a text
// cut short: as glibc reads it, 0xF5 to 0xF7 begin four bytes too, and 0xF8
// to 0xFD the five and six bytes of UTF-8's first form.
std::size_t cutLength(unsigned char lead) {
    return lead >= 0xFC && lead <= 0xFD   ? 6
           : lead >= 0xF8 && lead <= 0xFB ? 5
           : lead >= 0xF5 && lead <= 0xF7 ? 4
                                          : text_bytes::utf8LengthFromLead(lead);
}

// Whether the bytes from here to the end are the start of one UTF-8
// character that the text cuts short: one character, one replacement.
bool isCutUtf8Character(const unsigned char* bytes, std::size_t left) {
    if (left >= cutLength(bytes[0])) return false;
    for (std::size_t i = 1; i < left; ++i)
        if ((bytes[i] & 0xC0) != 0x80) return false;
    return true;
}

// The GBK bytes of one character; the replacement when GBK lacks it.
void appendGbk(Text& out, char32_t c) {
    const std::uint16_t code = c < 0x10000 ? codesOfCharacters()[c] : 0;
    if (code == 0) {
        out += kGbkReplacement;
    } else if (code < 0x100) {
        out += static_cast<char>(code);
    } else {
        out += static_cast<char>(code >> 8);
        out += static_cast<char>(code & 0xFF);
    }
}

}  // namespace

std::string gbkToUtf8(std::string_view gbk) {
    std::string utf8;
    utf8.reserve(gbk.size() + gbk.size() / 2);
    const auto* bytes = reinterpret_cast<const unsigned char*>(gbk.data());
    for (std::size_t at = 0; at < gbk.size();) {
        const std::size_t length = text_bytes::gbkCharacterLength(bytes + at, gbk.size() - at);
        const char16_t c = bytes[at] < 0x80 ? bytes[at]
                           : length == 2    ? gbk_table::characterOf(bytes[at], bytes[at + 1])
                                            : gbk_table::characterOf(bytes[at]);
        if (c == 0 && bytes[at] != 0) utf8 += kUtf8Replacement;
        else appendUtf8(utf8, c);
        at += length;
    }
    return utf8;
}

Text utf8ToGbk(std::string_view utf8) {
    Text gbk;
    gbk.reserve(utf8.size());
    const auto* bytes = reinterpret_cast<const unsigned char*>(utf8.data());
    for (std::size_t at = 0; at < utf8.size();) {
        if (isCutUtf8Character(bytes + at, utf8.size() - at)) {
            gbk += kGbkReplacement;
            break;
        }
        const std::size_t length = text_bytes::utf8CharacterLength(bytes + at, utf8.size() - at);
        if (bytes[at] < 0x80) gbk += static_cast<char>(bytes[at]);
        else if (length == 1) gbk += kGbkReplacement;  // a stray byte, no UTF-8 at all
        else appendGbk(gbk, decodeUtf8(bytes + at, length));
        at += length;
    }
    return gbk;
}
