// GBK <-> UTF-8 with the C library's iconv (Linux and the browser).
#include <iconv.h>

#include <cerrno>

#include "runtime/character_length.h"
#include "runtime/gbk_encoder.h"
#include "runtime/text.h"

namespace {

constexpr const char* kGbk = "GBK";  // glibc's GBK is code page 936; CP936 is its alias
constexpr const char* kUtf8 = "UTF-8";
constexpr std::string_view kUtf8Replacement = "\xEF\xBF\xBD";  // U+FFFD
constexpr std::string_view kGbkReplacement = "?";

// How many bytes of an unconvertible character to step over, so that one bad
// character costs one replacement and the bytes after it are read afresh.
using SkipRule = std::size_t (*)(const unsigned char* bytes, std::size_t left);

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

std::string gbkToUtf8(std::string_view gbk) {
    return convert(gbk, kUtf8, kGbk, kUtf8Replacement, text_bytes::gbkCharacterLength);
}

Text utf8ToGbk(std::string_view utf8) {
    Converter converter(kGbk, kUtf8);
    if (!converter.isOpen()) return utf8ToGbkByDecoding(utf8);
    return converter.run(utf8, kGbkReplacement, text_bytes::utf8CharacterLength);
}
