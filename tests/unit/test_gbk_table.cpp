// Every GBK code and every character, converted both ways: the same on
// Linux, on Windows and in the browser (each build runs these tests), and on
// Linux the same as glibc's iconv, which the code table was taken from.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/support/replacement_character.h"
#include "text/text.h"

#ifdef __GLIBC__
#include <iconv.h>

#include <cerrno>

#include "text/character_length.h"
#endif

namespace {

// GBK's characters: 21,791 two-byte codes and the euro sign on 0x80.
constexpr int kGbkCharacters = 21'792;

std::string utf8Of(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

bool isSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

// The bytes of a text in hexadecimal, for the failures' messages.
std::string hexOf(const std::string& bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    for (const char b : bytes) {
        out += kDigits[static_cast<unsigned char>(b) >> 4];
        out += kDigits[static_cast<unsigned char>(b) & 0xF];
    }
    return out;
}

// Every text of one or two bytes that does not begin in ASCII: every code,
// every code GBK lacks, and every way a character can be broken off. Stops
// at the first failed assertion.
template <class Visit>
void forEveryShortText(Visit visit) {
    for (int first = 0x80; first <= 0xFF && !::testing::Test::HasFatalFailure(); ++first) {
        visit(std::string(1, static_cast<char>(first)));
        for (int second = 0; second <= 0xFF && !::testing::Test::HasFatalFailure(); ++second)
            visit(std::string{static_cast<char>(first), static_cast<char>(second)});
    }
}

// FNV-1a, to pin every platform's output to the same bytes.
struct Digest {
    std::uint64_t value = 0xCBF29CE484222325u;
    void add(const std::string& bytes) {
        for (const char b : bytes) value = (value ^ static_cast<unsigned char>(b)) * 0x100000001B3u;
        value = (value ^ 0xFF) * 0x100000001B3u;  // the end of one text
    }
};

TEST(GbkTable, EveryCodeReadsBackAsItself) {
    int characters = 0;
    auto check = [&](const std::string& code) {
        const std::string utf8 = gbkToUtf8(code);
        if (utf8 == kReplacement) return;
        ++characters;
        EXPECT_EQ(utf8ToGbk(utf8), code) << "the code " << hexOf(code) << ", " << utf8;
    };
    for (int single = 0x80; single <= 0xFF; ++single) check(std::string(1, static_cast<char>(single)));
    for (int lead = 0x81; lead <= 0xFE; ++lead)
        for (int trail = 0x40; trail <= 0xFE; ++trail)
            if (trail != 0x7F) check(std::string{static_cast<char>(lead), static_cast<char>(trail)});
    EXPECT_EQ(characters, kGbkCharacters);
}

TEST(GbkTable, EveryCharacterGbkHoldsReadsBackAsItself) {
    int characters = 0;
    for (char32_t c = 0x80; c <= 0x10FFFF; ++c) {
        if (isSurrogate(c)) continue;
        const std::string utf8 = utf8Of(c);
        const Text gbk = utf8ToGbk(utf8);
        if (gbk == "?") continue;
        ++characters;
        EXPECT_EQ(gbkToUtf8(gbk), utf8) << "U+" << std::hex << static_cast<std::uint32_t>(c);
    }
    EXPECT_EQ(characters, kGbkCharacters);
}

// The digests of the conversions on Linux, where the tests below find them
// to be glibc's (the language tags aside), and which every platform must
// give: gbkToUtf8 of every short text, and utf8ToGbk of every character and
// of every short text. They change only when the table or the rules on bad
// input do.
constexpr std::uint64_t kShortGbkDigest = 0x750de05392864f38;
constexpr std::uint64_t kCharactersDigest = 0x9d246fe2fa2fda5f;
constexpr std::uint64_t kShortUtf8Digest = 0xeeea3806566394fa;

TEST(GbkTable, ConvertsEveryShortTextAsOnEveryPlatform) {
    Digest shortGbk, characters, shortUtf8;
    forEveryShortText([&](const std::string& text) { shortGbk.add(gbkToUtf8(text)); });
    for (char32_t c = 0; c <= 0x10FFFF; ++c)
        if (!isSurrogate(c)) characters.add(utf8ToGbk(utf8Of(c)));
    forEveryShortText([&](const std::string& text) { shortUtf8.add(utf8ToGbk(text)); });
    EXPECT_EQ(shortGbk.value, kShortGbkDigest) << std::hex << shortGbk.value;
    EXPECT_EQ(characters.value, kCharactersDigest) << std::hex << characters.value;
    EXPECT_EQ(shortUtf8.value, kShortUtf8Digest) << std::hex << shortUtf8.value;
}

#ifdef __GLIBC__
// glibc's iconv, driven as the game drove it before it had its own table:
// one replacement per character it cannot convert, the bytes after it read
// afresh.
class GlibcConverter {
public:
    GlibcConverter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~GlibcConverter() { iconv_close(cd_); }
    GlibcConverter(const GlibcConverter&) = delete;
    GlibcConverter& operator=(const GlibcConverter&) = delete;

    std::string run(std::string_view input, std::string_view replacement,
                    std::size_t (*skip)(const unsigned char*, std::size_t)) {
        std::string output;
        char* in = const_cast<char*>(input.data());
        std::size_t inLeft = input.size();
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        while (inLeft > 0) {
            char chunk[64];
            char* out = chunk;
            std::size_t outLeft = sizeof chunk;
            const std::size_t result = iconv(cd_, &in, &inLeft, &out, &outLeft);
            const int error = errno;
            output.append(chunk, out);
            if (result != static_cast<std::size_t>(-1) || error == E2BIG) continue;
            output += replacement;
            if (error != EILSEQ) break;
            const std::size_t step = skip(reinterpret_cast<const unsigned char*>(in), inLeft);
            in += step;
            inLeft -= step;
        }
        return output;
    }

private:
    iconv_t cd_;
};

TEST(GbkTable, DecodesEveryShortTextAsGlibc) {
    GlibcConverter glibc("UTF-8", "GBK");
    forEveryShortText([&](const std::string& text) {
        ASSERT_EQ(gbkToUtf8(text), glibc.run(text, kReplacement, text_bytes::gbkCharacterLength))
            << "the bytes " << hexOf(text);
    });
}

// glibc writes nothing at all for the language tags U+E0000 to U+E007F;
// the game writes one '?', as for every other character GBK lacks.
bool isLanguageTag(char32_t c) { return c >= 0xE0000 && c <= 0xE007F; }

TEST(GbkTable, EncodesEveryCharacterAsGlibc) {
    GlibcConverter glibc("GBK", "UTF-8");
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        if (isSurrogate(c)) continue;
        const std::string utf8 = utf8Of(c);
        const std::string expected = isLanguageTag(c) ? "?" : glibc.run(utf8, "?", text_bytes::utf8CharacterLength);
        ASSERT_EQ(utf8ToGbk(utf8), expected) << "U+" << std::hex << static_cast<std::uint32_t>(c);
    }
}

TEST(GbkTable, EncodesEveryShortBrokenTextAsGlibc) {
    GlibcConverter glibc("GBK", "UTF-8");
    forEveryShortText([&](const std::string& text) {
        ASSERT_EQ(utf8ToGbk(text), glibc.run(text, "?", text_bytes::utf8CharacterLength))
            << "the bytes " << hexOf(text);
    });
}
#endif

}  // namespace
