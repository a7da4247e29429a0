// Reading reals from label texts and writing numbers back.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "text/numbers.h"

namespace {

struct ReadCase {
    const char* text;
    double expected;
};

constexpr ReadCase kReadCases[] = {
    // The label texts the game reads.
    {"00", 0}, {"05", 5}, {"99", 99}, {"100", 100}, {"0", 0},
    // No digit at all.
    {"", 0}, {"abc", 0}, {"-", 0}, {"+", 0}, {".", 0}, {"-.", 0}, {" ", 0},
    // White space, signs and trailing misfits.
    {" 12", 12}, {"\t\n\v\f\r 7", 7}, {"3x", 3}, {"12 34", 12}, {"-1", -1}, {"+8", 8},
    {"- 1", 0}, {"--1", 0}, {"1.5", 1.5}, {".5", 0.5}, {"5.", 5}, {"-0.25x", -0.25},
    // Exponents, with the d of older programs.
    {"1d2", 100}, {"1D2", 100}, {"1e2", 100}, {"1E+2", 100}, {"25e-1", 2.5}, {"1.5d1", 15},
    {"3e", 3}, {"3e+", 3}, {"3d-x", 3}, {"2ee1", 2},
    // What the C library would read but a label never means.
    {"0x10", 0}, {"inf", 0}, {"nan", 0}, {"infinity", 0}, {"1,5", 1},
    // Full-width forms and the ideographic space, as GBK pairs.
    {"\xA3\xB1\xA3\xB0\xA3\xB0", 100},         // "１００"
    {"\xA1\xA1\xA3\xAD\xA3\xB5", -5},          // "　－５"
    {"\xA3\xB1\xA3\xAE\xA3\xB5\xA3\xE4\xA3\xB2", 150},  // "１．５ｄ２"
    {"1\xA3\xB0", 10},                         // mixed widths
    {"12\xB4\xF3" "3", 12},                    // a Chinese character ends the number
    {"\xB4\xF3" "12", 0},
    {"4\xA3", 4},                              // a text cut inside a pair
};

TEST(TextToNumber, ReadsTheDecimalPrefixOfAText) {
    for (const auto& c : kReadCases) EXPECT_EQ(textToNumber(c.text), c.expected) << '"' << c.text << '"';
}

TEST(TextToNumber, SaturatesLikeTheCLibrary) {
    EXPECT_EQ(textToNumber("1e999"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(textToNumber("-1d999"), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(textToNumber("1e-999"), 0.0);
    EXPECT_EQ(textToNumber("123456789012345678901234567890"), 123456789012345678901234567890.0);
}

struct WriteCase {
    double value;
    const char* expected;
};

const WriteCase kWriteCases[] = {
    {0.0, "0"}, {99.0, "99"}, {-1.0, "-1"}, {100.0, "100"}, {5.0, "5"}, {0.1 + 0.2, "0.3"},
    {1234567890123.0, "1234567890123"},   // 13 digits, written in full
    {1e13, "1e+013"},
    {-1e13, "-1e+013"},
    {12345678901234.0, "1.234567890123e+013"},
    {1.5e-7, "1.5e-007"},
    {0.0001, "0.0001"},
    {0.00001, "1e-005"},
    {1e100, "1e+100"},
    {2.5e-300, "2.5e-300"},
    {1.0 / 3.0, "0.3333333333333"},
    {2.0 / 3.0, "0.6666666666667"},
    {-0.5, "-0.5"},
};

TEST(NumberToText, WritesRealsLikeFormatG13WithThreeExponentDigits) {
    for (const auto& c : kWriteCases) EXPECT_EQ(numberToText(c.value), c.expected) << c.expected;
}

TEST(NumberToText, WritesSomethingForNonNumbers) {
    EXPECT_EQ(numberToText(std::numeric_limits<double>::quiet_NaN()), "nan");
    EXPECT_EQ(numberToText(std::numeric_limits<double>::infinity()), "inf");
    EXPECT_EQ(numberToText(-std::numeric_limits<double>::infinity()), "-inf");
}

struct IntCase {
    int value;
    const char* expected;
};

constexpr IntCase kIntCases[] = {
    {0, "0"}, {7, "7"}, {99, "99"}, {-1, "-1"}, {100, "100"},
    {2147483647, "2147483647"}, {-2147483647 - 1, "-2147483648"},
};

TEST(NumberToText, WritesIntegersInDecimal) {
    for (const auto& c : kIntCases) EXPECT_EQ(numberToText(c.value), c.expected) << c.expected;
}

TEST(NumberToText, ReadsBackTheWholeNumbersItWrites) {
    for (const double value : {0.0, 1.0, 99.0, 100.0, 4950.0, -3.0, 1e13, 1234567890123.0}) {
        EXPECT_EQ(textToNumber(numberToText(value)), value) << value;
    }
}

}  // namespace
