// The browser has no fontconfig and no fonts of the machine to read: the
// game draws every text in the faces built into the program.
#include "platform/media/font_finder.h"

std::optional<FontFile> findFont(TextFace) { return std::nullopt; }

std::string wantedFont(TextFace) { return "none: the browser's fonts cannot be read"; }
