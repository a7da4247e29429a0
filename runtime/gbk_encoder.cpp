#include "runtime/gbk_encoder.h"

#include "runtime/character_length.h"

#include <iconv.h>

#include <string>
#include <unordered_map>

namespace {

// Every two-byte GBK character, by its UTF-8 form.
using ReverseTable = std::unordered_map<std::string, std::string>;

// Adds the code to the table when it is one whole GBK character.
void addIfCharacter(iconv_t cd, std::string code, ReverseTable& table) {
    char decoded[8];
    char* in = code.data();
    char* out = decoded;
    std::size_t inLeft = code.size(), outLeft = sizeof decoded;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);  // a fresh state for each code
    if (iconv(cd, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1) || inLeft != 0) return;
    table.try_emplace(std::string(decoded, out), std::move(code));
}

// The two-byte codes, and the few single bytes above ASCII that code page
// 936 gives a character (0x80, the euro sign).
ReverseTable decodeEveryCode() {
    ReverseTable table;
    const iconv_t cd = iconv_open("UTF-8", "GBK");
    if (cd == reinterpret_cast<iconv_t>(-1)) return table;
    for (int lead = 0x81; lead <= 0xFE; ++lead)
        for (int trail = 0x40; trail <= 0xFE; ++trail)
            if (text_bytes::isGbkTrail(static_cast<unsigned char>(trail)))
                addIfCharacter(cd, {static_cast<char>(lead), static_cast<char>(trail)}, table);
    for (int single = 0x80; single <= 0xFF; ++single) addIfCharacter(cd, {static_cast<char>(single)}, table);
    iconv_close(cd);
    return table;
}

const ReverseTable& reverseTable() {
    static const ReverseTable table = decodeEveryCode();
    return table;
}

}  // namespace

Text utf8ToGbkByDecoding(std::string_view utf8) {
    Text gbk;
    gbk.reserve(utf8.size());
    std::size_t at = 0;
    while (at < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[at]);
        if (lead < 0x80) {
            gbk += static_cast<char>(lead);
            ++at;
            continue;
        }
        const std::size_t length = text_bytes::utf8LengthFromLead(lead);
        if (at + length > utf8.size()) {  // the text ends inside a character
            gbk += '?';
            break;
        }
        bool wellFormed = length > 1;
        for (std::size_t i = 1; i < length && wellFormed; ++i)
            wellFormed = (static_cast<unsigned char>(utf8[at + i]) & 0xC0) == 0x80;
        if (!wellFormed) {
            gbk += '?';
            ++at;
            continue;
        }
        const auto found = reverseTable().find(std::string(utf8.substr(at, length)));
        gbk += found != reverseTable().end() ? found->second : std::string("?");
        at += length;
    }
    return gbk;
}
