// GBK <-> UTF-8 on Windows, where the C library has no iconv: Windows' own
// code page 936 (GBK), one character at a time, so that a character that
// cannot be converted costs one replacement and the bytes after it are read
// afresh, as on Linux.
#include <windows.h>

#include <algorithm>
#include <string>

#include "runtime/character_length.h"
#include "runtime/text.h"

namespace {

constexpr UINT kGbk = 936;
constexpr std::string_view kUtf8Replacement = "\xEF\xBF\xBD";  // U+FFFD
constexpr std::string_view kGbkReplacement = "?";

// The UTF-16 of one character in the code page; empty when it has none.
std::wstring toWide(UINT codePage, std::string_view character) {
    wchar_t wide[4];
    const int length = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, character.data(),
                                           static_cast<int>(character.size()), wide, 4);
    return std::wstring(wide, static_cast<std::size_t>(std::max(length, 0)));
}

std::string wideToUtf8(const std::wstring& wide) {
    char bytes[8];
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), bytes,
                                           sizeof bytes, nullptr, nullptr);
    return std::string(bytes, static_cast<std::size_t>(std::max(length, 0)));
}

// GBK bytes of one character, without Windows' nearest-looking stand-ins;
// empty when GBK has no such character.
std::string wideToGbk(const std::wstring& wide) {
    char bytes[8];
    BOOL usedDefault = FALSE;
    const int length = WideCharToMultiByte(kGbk, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()),
                                           bytes, sizeof bytes, nullptr, &usedDefault);
    if (length <= 0 || usedDefault) return {};
    return std::string(bytes, static_cast<std::size_t>(length));
}

// Whether the bytes from here to the end are the start of one UTF-8
// character that the text cuts short: one character, one replacement.
bool isCutUtf8Character(const unsigned char* bytes, std::size_t left) {
    if (left >= text_bytes::utf8LengthFromLead(bytes[0])) return false;
    for (std::size_t i = 1; i < left; ++i)
        if ((bytes[i] & 0xC0) != 0x80) return false;
    return true;
}

}  // namespace

std::string gbkToUtf8(std::string_view gbk) {
    std::string utf8;
    utf8.reserve(gbk.size() + gbk.size() / 2);
    const auto* bytes = reinterpret_cast<const unsigned char*>(gbk.data());
    for (std::size_t at = 0; at < gbk.size();) {
        const std::size_t length = text_bytes::gbkCharacterLength(bytes + at, gbk.size() - at);
        if (bytes[at] < 0x80) {
            utf8 += gbk[at];
        } else {
            // A byte of 0x80 or more on its own is no GBK character, whatever
            // Windows' table says of 0x80 (the euro sign).
            const std::wstring wide = length == 2 ? toWide(kGbk, gbk.substr(at, 2)) : std::wstring();
            const std::string converted = wide.empty() ? std::string() : wideToUtf8(wide);
            utf8 += converted.empty() ? kUtf8Replacement : std::string_view(converted);
        }
        at += length;
    }
    return utf8;
}

Text utf8ToGbk(std::string_view utf8) {
    Text gbk;
    gbk.reserve(utf8.size());
    const auto* bytes = reinterpret_cast<const unsigned char*>(utf8.data());
    for (std::size_t at = 0; at < utf8.size();) {
        const std::size_t length = text_bytes::utf8CharacterLength(bytes + at, utf8.size() - at);
        if (isCutUtf8Character(bytes + at, utf8.size() - at)) {
            gbk += kGbkReplacement;
            break;
        }
        if (bytes[at] < 0x80) {
            gbk += utf8[at];
        } else {
            // toWide refuses what is no UTF-8 at all: overlong forms, surrogates.
            const std::wstring wide = toWide(CP_UTF8, utf8.substr(at, length));
            const std::string converted = wide.empty() ? std::string() : wideToGbk(wide);
            gbk += converted.empty() ? kGbkReplacement : std::string_view(converted);
        }
        at += length;
    }
    return gbk;
}
