// U+FFFD in UTF-8: what a GBK code that stands for no character becomes.
#pragma once

#include <string>

inline const std::string kReplacement = "\xEF\xBF\xBD";
