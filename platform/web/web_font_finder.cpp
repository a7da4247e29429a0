// The browser has no fontconfig and no fonts of its own to read: the page
// carries the two faces, cut down to the characters the game shows, in the
// program's file system under /fonts.
#include "platform/media/font_finder.h"

#include <cstdio>

namespace {

struct CarriedFont {
    const char* path;
    const char* family;
};

constexpr CarriedFont kHeavy{"/fonts/heavy.ttf", "Roboto Black"};
constexpr CarriedFont kChinese{"/fonts/chinese.ttf", "WenQuanYi Zen Hei"};

const CarriedFont& carriedFor(TextFace face) { return face == TextFace::Heavy ? kHeavy : kChinese; }

}  // namespace

std::optional<FontFile> findFont(TextFace face) {
    const CarriedFont& font = carriedFor(face);
    if (std::FILE* file = std::fopen(font.path, "rb")) {
        std::fclose(file);
        return FontFile{font.path, 0, font.family};
    }
    return std::nullopt;
}

std::string wantedFont(TextFace face) {
    const CarriedFont& font = carriedFor(face);
    return std::string(font.family) + " (" + font.path + ")";
}
