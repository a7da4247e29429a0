// The byte rules of GBK texts. Their conversion to and from UTF-8 is in
// gbk_conversion.cpp.
#include "text/text.h"

#include <algorithm>
#include <cstring>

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
