// UTF-8 to GBK where the C library decodes GBK but cannot encode it (musl,
// the browser's C library, has no legacy CJK encoders). The GBK bytes of
// each character are found by decoding every two-byte GBK code once, the
// first time a text needs it; the result is the same as iconv's where iconv
// can do both.
#pragma once

#include <string_view>

#include "runtime/text.h"

// As utf8ToGbk: a character GBK lacks, or a byte that is not UTF-8, becomes
// one '?'; a text that ends inside a character ends with one '?'.
Text utf8ToGbkByDecoding(std::string_view utf8);
