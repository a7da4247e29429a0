// Numbers as the labels show them: reading a real from a GBK text and writing
// reals and integers back as text.
#include "text/numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale.h>
#include <string>

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The text with full-width forms and the ideographic space turned into their
// ASCII characters. It ends before the first other double-byte character:
// no number reads past one.
std::string asciiForm(std::string_view text) {
    std::string ascii;
    ascii.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        if (b < 0x80) {
            ascii += static_cast<char>(b);
            i += 1;
        } else if (b == 0xA3 && next >= 0xA1 && next <= 0xFE) {
            ascii += static_cast<char>(next - 0x80);
            i += 2;
        } else if (b == 0xA1 && next == 0xA1) {
            ascii += ' ';
            i += 2;
        } else {
            break;
        }
    }
    return ascii;
}

// Appends the run of digits at position at to number; returns how many.
std::size_t takeDigits(const std::string& text, std::size_t& at, std::string& number) {
    std::size_t count = 0;
    for (; at < text.size() && isDigit(text[at]); ++at, ++count) number += text[at];
    return count;
}

// Takes an exponent (e, E, d or D, an optional sign, digits) at position at,
// written with an e; nothing when no digit follows the letter.
void takeExponent(const std::string& text, std::size_t at, std::string& number) {
    if (at >= text.size()) return;
    const char letter = text[at];
    if (letter != 'e' && letter != 'E' && letter != 'd' && letter != 'D') return;
    std::string exponent = "e";
    ++at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) exponent += text[at++];
    if (takeDigits(text, at, exponent) > 0) number += exponent;
}

// The longest prefix that reads as a decimal real, rewritten in the plain
// form (-ddd.ddde-dd) that the C library reads; empty when it has no digit.
std::string decimalPrefix(const std::string& text) {
    std::size_t at = 0;
    while (at < text.size() && isSpace(text[at])) ++at;
    std::string number;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        if (text[at] == '-') number += '-';
        ++at;
    }
    std::size_t digits = takeDigits(text, at, number);
    if (at < text.size() && text[at] == '.') {
        number += '.';
        ++at;
        digits += takeDigits(text, at, number);
    }
    if (digits == 0) return {};
    takeExponent(text, at, number);
    return number;
}

// Reads a number in the "C" locale, so that the decimal point is a point
// whatever the program's locale says. Windows' C library spells the same
// calls with an underscore.
#ifdef _WIN32
double readInCLocale(const char* number) {
    static const _locale_t locale = _create_locale(LC_NUMERIC, "C");
    return _strtod_l(number, nullptr, locale);
}
#else
double readInCLocale(const char* number) {
    static const locale_t locale = newlocale(LC_NUMERIC_MASK, "C", locale_t{});
    return strtod_l(number, nullptr, locale);
}
#endif

// Widens the exponent of "%g" output to three digits: "1e+13" -> "1e+013".
void widenExponent(std::string& text) {
    const std::size_t e = text.find('e');
    if (e == std::string::npos) return;
    const std::size_t digitsAt = e + 2;  // past the sign
    const std::size_t digits = text.size() - digitsAt;
    if (digits < 3) text.insert(digitsAt, 3 - digits, '0');
}

}  // namespace

double textToNumber(std::string_view text) {
    const std::string number = decimalPrefix(asciiForm(text));
    if (number.empty()) return 0;
    // The prefix holds only digits, signs, a point and an e, so the C reader
    // sees no hex, inf or nan; it also rounds and saturates like every C program.
    return readInCLocale(number.c_str());
}

Text numberToText(double value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    char buffer[32];  // "%.13g" needs at most 20 characters
#if defined(__cpp_lib_to_chars)
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value,
                                       std::chars_format::general, 13);
    Text text(buffer, written.ptr);
#else
    // Older libc++ (the browser's) writes no reals with to_chars. Its C
    // library knows only the "C" locale, where printf writes the same.
    const int length = std::snprintf(buffer, sizeof buffer, "%.13g", value);
    Text text(buffer, static_cast<std::size_t>(std::max(length, 0)));
#endif
    widenExponent(text);
    return text;
}

Text numberToText(int value) {
    return std::to_string(value);
}
