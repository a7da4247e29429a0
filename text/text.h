// Text: the game's strings are GBK byte strings (code page 936), as the
// labels hold them. Lengths and positions count bytes; a Chinese character
// takes two. Conversion to UTF-8 happens only at the edges: the window title,
// the message box and the drawing of label text.
#pragma once

#include <string>
#include <string_view>

using Text = std::string;  // GBK bytes, no terminating zero in the length

// The last n bytes of text (all of it when shorter); empty when n <= 0.
// A two-byte character may be cut in half.
Text rightOfText(std::string_view text, int n);

// Byte-wise comparison of unsigned bytes, like strcmp: negative, 0 or positive.
int compareText(std::string_view a, std::string_view b);

// GBK <-> UTF-8 through one code table on every platform, GBK as glibc's
// iconv has it (text/gbk_table.h). Bytes that cannot be converted become
// U+FFFD (towards UTF-8) or '?' (towards GBK), one per character; neither
// call ever fails.
std::string gbkToUtf8(std::string_view gbk);
Text utf8ToGbk(std::string_view utf8);
