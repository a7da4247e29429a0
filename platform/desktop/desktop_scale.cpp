/*
 * Finds the window's scale from the first source that gives one: the forced scale, LUMEKO_SCALE,
 * GDK_SCALE, then the desktop's resolution.
 */
#include "platform/desktop/desktop_scale.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "graphics/window_scale.h"
#include "platform/desktop/desktop_dpi.h"

std::optional<int> parseScale(std::string_view text) {
    int scale = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), scale);
    // The whole text must be the number, so "2x", " 2", an empty text, 0 or more than
    // kLargestScale all fail.
    if (error != std::errc{} || end != text.data() + text.size() || scale < 1 || scale > kLargestScale)
        return std::nullopt;
    return scale;
}

int chooseScale(int forced, SDL_Window* window) {
    if (forced > 0) return forced;
    if (const char* own = std::getenv("LUMEKO_SCALE"); own && *own) {
        if (auto scale = parseScale(own)) return *scale;
        std::fprintf(stderr, "lumeko: LUMEKO_SCALE=%s is not a whole number from 1 to %d; left aside\n", own,
                     kLargestScale);
    }
    // An unreadable GDK_SCALE is passed over without a word.
    if (const char* gdk = std::getenv("GDK_SCALE"); gdk && *gdk)
        if (auto scale = parseScale(gdk)) return *scale;
    return window_scale::scaleForDpi(desktopDpi(window), kLargestScale);
}
