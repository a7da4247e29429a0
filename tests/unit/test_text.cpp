// The byte rules of GBK texts and their conversion to UTF-8 and back.
#include <gtest/gtest.h>

#include <string>

#include "game/spin.h"
#include "tests/support/replacement_character.h"
#include "text/text.h"

namespace {

struct RightCase {
    const char* text;
    int n;
    const char* expected;
};

constexpr RightCase kRightCases[] = {
    {"0100", 2, "00"},  {"05", 2, "05"},     {"7", 2, "7"},     {"", 2, ""},
    {"0100", 0, ""},    {"0100", -3, ""},    {"0100", 4, "0100"}, {"0100", 99, "0100"},
    {"abc", 1, "c"},
    // "大转" in GBK: the last three bytes start inside the first character.
    {"\xB4\xF3\xD7\xAA", 3, "\xF3\xD7\xAA"},
};

TEST(RightOfText, KeepsTheLastBytes) {
    for (const auto& c : kRightCases) {
        EXPECT_EQ(rightOfText(c.text, c.n), c.expected) << '"' << c.text << "\", n = " << c.n;
    }
}

TEST(RightOfText, ReturnsACopyThatOutlivesItsSource) {
    Text right;
    {
        const Text source = "1234";
        right = rightOfText(source, 2);
    }
    EXPECT_EQ(right, "34");
}

int sign(int x) { return (x > 0) - (x < 0); }

struct CompareCase {
    std::string_view a;
    std::string_view b;
    int expectedSign;
};

const CompareCase kCompareCases[] = {
    {"", "", 0},
    {std::string_view{}, "", 0},  // an absent text is the empty text
    {"99", "99", 0},
    {"0", "00", -1},
    {"00", "0", 1},
    {"0", "", 1},
    {"00", "99", -1},
    {"a", "B", 1},
    {"\x80", "\x7F", 1},                    // bytes compare unsigned
    {"\xB4\xF3", "A", 1},
    {std::string_view("a\0b", 3), std::string_view("a\0c", 3), -1},  // a zero byte is just a byte
};

TEST(CompareText, OrdersBytesAsUnsignedValues) {
    for (const auto& c : kCompareCases) {
        EXPECT_EQ(sign(compareText(c.a, c.b)), c.expectedSign)
            << "comparing \"" << c.a << "\" with \"" << c.b << '"';
    }
}

struct ConversionCase {
    const char* gbk;
    const char* utf8;
};

constexpr ConversionCase kGameTexts[] = {
    {"", ""},
    {"0123456789", "0123456789"},
    {"Lumeko\xB4\xF3\xD7\xAA\xC5\xCC" "1.0", "Lumeko大转盘1.0"},
    {"\xA1\xC1" "50", "×50"},
    {"\xD0\xC5\xCF\xA2\xA3\xBA", "信息："},
    {"\xA3\xB1\xA3\xB0\xA3\xB0", "１００"},
    {"\xA1\xA1", "\u3000"},
};

TEST(GbkAndUtf8, ConvertTheGamesTextsBothWays) {
    for (const auto& c : kGameTexts) {
        EXPECT_EQ(gbkToUtf8(c.gbk), c.utf8) << c.utf8;
        EXPECT_EQ(utf8ToGbk(c.utf8), c.gbk) << c.utf8;
    }
}

const ConversionCase kBrokenGbk[] = {
    {"a\xFF" "b", "a\xEF\xBF\xBD" "b"},          // a byte that is never in GBK
    {"a\xB4", "a\xEF\xBF\xBD"},                  // a text that ends inside a character
    {"\x81\x20" "1", "\xEF\xBF\xBD 1"},          // a lead byte without its trail byte
    {"\xB4\xF3\xFF\xD7\xAA", "大\xEF\xBF\xBD转"},  // reading goes on after the bad byte
};

TEST(GbkToUtf8, ReplacesBadBytesAndGoesOn) {
    for (const auto& c : kBrokenGbk) EXPECT_EQ(gbkToUtf8(c.gbk), c.utf8) << c.utf8;
}

const ConversionCase kUnmappableUtf8[] = {
    {"a?b", "a😀b"},            // no GBK character for it: one '?' for four bytes
    {"?1", "\xFF" "1"},         // not UTF-8 at all
    {"1?", "1\xE5\xA4"},        // ends inside a character
    {"a?", "a\xF0\x9F\x98"},    // ends inside a four-byte character: one '?' for it
    {"?(\xB4\xF3", "\xC3(\xE5\xA4\xA7"},  // a lead byte without its follower, then "(大"
};

TEST(Utf8ToGbk, ReplacesWhatGbkCannotHoldWithAQuestionMark) {
    for (const auto& c : kUnmappableUtf8) EXPECT_EQ(utf8ToGbk(c.utf8), c.gbk) << c.gbk;
}

TEST(GbkAndUtf8, ConvertTheMessagesBoxesShowAndBack) {
    for (const char* message : {kGiftMessage, kNothingToRepeatMessage, kNotEnoughCoinsMessage}) {
        const Text gbk = utf8ToGbk(message);
        EXPECT_EQ(gbk.find('?'), Text::npos) << message;
        EXPECT_EQ(gbkToUtf8(gbk), message);
    }
}

// The euro sign is GBK's one single byte above ASCII.
TEST(GbkAndUtf8, ConvertTheEuroSignAndBack) {
    EXPECT_EQ(utf8ToGbk("\u786E\u5B9A\u20AC"), "\xC8\xB7\xB6\xA8\x80");
    EXPECT_EQ(gbkToUtf8("\xC8\xB7\xB6\xA8\x80"), "\u786E\u5B9A\u20AC");
}

}  // namespace
