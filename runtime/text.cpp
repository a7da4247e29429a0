// The byte rules of GBK texts and their conversion to and from UTF-8.
#include "runtime/text.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iconv.h>

#include "runtime/gbk_encoder.h"

namespace {

constexpr const char* kGbk = "GBK";  // glibc's GBK is code page 936; CP936 is its alias
constexpr const char* kUtf8 = "UTF-8";
constexpr std::string_view kUtf8Replacement = "\xEF\xBF\xBD";  // U+FFFD
constexpr std::string_view kGbkReplacement = "?";

// How many bytes of an unconvertible character to step over, so that one bad
// character costs one replacement and the bytes after it are read afresh.
using SkipRule = std::size_t (*)(const unsigned char* bytes, std::size_t left);

bool isGbkTrail(unsigned char b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFE); }

// A lead byte with a proper trail byte is one character the table lacks;
// anything else is a stray byte.
std::size_t skipGbk(const unsigned char* bytes, std::size_t left) {
    const bool pair = left >= 2 && bytes[0] >= 0x81 && bytes[0] <= 0xFE && isGbkTrail(bytes[1]);
    return pair ? 2 : 1;
}

// A well-formed UTF-8 sequence is one character GBK lacks; anything else is a
// stray byte.
std::size_t skipUtf8(const unsigned char* bytes, std::size_t left) {
    const unsigned char lead = bytes[0];
    const std::size_t length = lead >= 0xF0 && lead <= 0xF4 ? 4
                               : lead >= 0xE0 && lead <= 0xEF ? 3
                               : lead >= 0xC2 && lead <= 0xDF ? 2
                                                              : 1;
    if (length > left) return 1;
    for (std::size_t i = 1; i < length; ++i) {
        if ((bytes[i] & 0xC0) != 0x80) return 1;
    }
    return length;
}

// One iconv conversion descriptor, closed when it goes out of scope.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (isOpen()) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool isOpen() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts all of input; characters that cannot be converted become
    // replacement, one per character.
    std::string run(std::string_view input, std::string_view replacement, SkipRule skip) {
        std::string output;
        output.reserve(input.size() + input.size() / 2);
        char* in = const_cast<char*>(input.data());  // iconv never writes through it
        std::size_t inLeft = input.size();
        while (inLeft > 0) {
            char chunk[512];
            char* out = chunk;
            std::size_t outLeft = sizeof chunk;
            const std::size_t result = iconv(cd_, &in, &inLeft, &out, &outLeft);
            const int error = errno;
            output.append(chunk, out);
            if (result != static_cast<std::size_t>(-1) || error == E2BIG) continue;
            output += replacement;
            if (error != EILSEQ) break;  // EINVAL: the input ends inside a character
            const std::size_t step = skip(reinterpret_cast<const unsigned char*>(in), inLeft);
            in += step;
            inLeft -= step;
        }
        return output;
    }

private:
    iconv_t cd_;
};

// Without a converter, ASCII still passes and every other byte is replaced.
std::string asciiOnly(std::string_view input, std::string_view replacement) {
    std::string output;
    for (const char c : input) {
        if (static_cast<unsigned char>(c) < 0x80) output += c;
        else output += replacement;
    }
    return output;
}

std::string convert(std::string_view input, const char* to, const char* from,
                    std::string_view replacement, SkipRule skip) {
    Converter converter(to, from);
    if (!converter.isOpen()) return asciiOnly(input, replacement);
    return converter.run(input, replacement, skip);
}

}  // namespace

Text rightOfText(std::string_view text, int n) {
    if (n <= 0) return {};
    const std::size_t k = std::min(static_cast<std::size_t>(n), text.size());
    return Text(text.substr(text.size() - k));
}

int compareText(std::string_view a, std::string_view b) {
    const std::size_t common = std::min(a.size(), b.size());
    // memcmp compares as unsigned char, which is what the byte order asks for.
    const int order = common == 0 ? 0 : std::memcmp(a.data(), b.data(), common);
    if (order != 0) return order < 0 ? -1 : 1;
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

std::string gbkToUtf8(std::string_view gbk) {
    return convert(gbk, kUtf8, kGbk, kUtf8Replacement, skipGbk);
}

Text utf8ToGbk(std::string_view utf8) {
    Converter converter(kGbk, kUtf8);
    if (!converter.isOpen()) return utf8ToGbkByDecoding(utf8);
    return converter.run(utf8, kGbkReplacement, skipUtf8);
}
