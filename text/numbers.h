// Conversions between the numbers the game computes with and the texts its
// labels show.
#pragma once

#include <string_view>

#include "text/text.h"

// Reads a decimal real from a GBK text: full-width ASCII forms (0xA3 0xA1 to
// 0xA3 0xFE) read as their ASCII characters and the ideographic space
// (0xA1 0xA1) as a space; leading white space skipped; an optional sign,
// digits, an optional fraction, an optional exponent introduced by e, E, d or
// D. Reading stops at the first misfit; no digit at all gives 0.
double textToNumber(std::string_view text);

// A double as printf "%.13g" writes it, but with at least three exponent
// digits ("1e+013"). Never empty.
Text numberToText(double value);

// An int in decimal, with a minus sign when negative.
Text numberToText(int value);
