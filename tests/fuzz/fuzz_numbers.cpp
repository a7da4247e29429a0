// Fuzz target: any bytes read as a number, and numbers written as text.
//
// textToNumber accepts every text. Whatever finite number comes out (or the
// number whose eight bytes the input starts with) is written by numberToText
// as a text that is never empty and reads back as the same number to 13
// significant digits; an integer comes back exactly.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "tests/fuzz/fuzz_check.h"
#include "text/numbers.h"

namespace {

void checkRoundTrip(double x) {
    const Text text = numberToText(x);
    FUZZ_REQUIRE(!text.empty(), "numberToText(%.17g) is empty", x);
    if (!std::isfinite(x)) return;
    const double back = textToNumber(text);
    FUZZ_REQUIRE(std::fabs(back - x) <= 1e-12 * std::fabs(x), "%.17g was written \"%s\" and read back as %.17g", x,
                 text.c_str(), back);
}

void checkIntegerRoundTrip(std::int32_t n) {
    const Text text = numberToText(static_cast<int>(n));
    FUZZ_REQUIRE(!text.empty(), "numberToText(%d) is empty", n);
    FUZZ_REQUIRE(textToNumber(text) == n, "%d was written \"%s\"", n, text.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    checkRoundTrip(textToNumber(std::string_view(reinterpret_cast<const char*>(data), size)));
    if (size >= sizeof(double)) {
        double raw;
        std::memcpy(&raw, data, sizeof raw);
        checkRoundTrip(raw);
    }
    if (size >= sizeof(std::int32_t)) {
        std::int32_t raw;
        std::memcpy(&raw, data, sizeof raw);
        checkIntegerRoundTrip(raw);
    }
    return 0;
}
