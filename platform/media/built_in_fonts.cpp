/*
 * The built-in faces: Roboto Black for Heavy, WenQuanYi Zen Hei otherwise.
 */
#include "assets/assets.h"
#include "platform/media/font_finder.h"

FontFile builtInFont(TextFace face) {
    if (face == TextFace::Heavy) return FontFile{{}, 0, "Roboto Black", assets::heavyFont()};
    return FontFile{{}, 0, "WenQuanYi Zen Hei", assets::chineseFont()};
}
