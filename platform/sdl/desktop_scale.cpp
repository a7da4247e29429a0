/*
 * Picks the whole-number scale the desktop window is drawn at. A positive forced value wins; then
 * LUMEKO_SCALE, then GDK_SCALE, then the Xft.dpi the X desktop publishes; otherwise 1. parseScale
 * checks the environment strings, and xftDpi reads the X resource string through SDL's
 * window-manager info.
 */
#include "platform/sdl/desktop_scale.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int kPlainDpi = 96;
// kPlainDpi is what 1x means; from kScaledDpi up, the dpi is rounded to the nearest multiple of
// 96.
constexpr int kScaledDpi = 144;  // 150 %: from here on text at 1x reads too small

// Xft.dpi from the X resources the desktop loaded into the root window
// (RESOURCE_MANAGER), 0 when not there.
int xftDpi(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL_GetWindowWMInfo needs info.version filled first; any subsystem other than X11 gives 0.
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
    const char* resources = XResourceManagerString(info.info.x11.display);
    if (!resources) return 0;
    std::string_view all(resources);
    for (std::size_t start = 0; start < all.size();) {
        std::size_t end = all.find('\n', start);
        if (end == std::string_view::npos) end = all.size();
        std::string_view line = all.substr(start, end - start);
        // Moving past the newline ends the loop once end is the string's size, so a last line
        // without a newline is still read.
        start = end + 1;
        constexpr std::string_view key = "Xft.dpi:";
        if (!line.starts_with(key)) continue;
        line.remove_prefix(key.size());
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
        double dpi = 0;  // some desktops write 144.0
        // Rounds half up: 144.0 gives 144, 120.4 gives 120. Text after the number is tolerated.
        if (std::from_chars(line.data(), line.data() + line.size(), dpi).ec == std::errc{} && dpi > 0)
            return static_cast<int>(dpi + 0.5);
    }
    return 0;
}

}  // namespace

std::optional<int> parseScale(std::string_view text) {
    int scale = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), scale);
    // The whole text must be the number, so "2x" or " 2" is refused.
    if (error != std::errc{} || end != text.data() + text.size() || scale < 1 || scale > kLargestScale)
        return std::nullopt;
    return scale;
}

int chooseScale(int forced, SDL_Window* window) {
    if (forced > 0) return forced;
    // A bad LUMEKO_SCALE is reported and falls through to the next source; a bad GDK_SCALE falls
    // through silently.
    if (const char* own = std::getenv("LUMEKO_SCALE"); own && *own) {
        if (auto scale = parseScale(own)) return *scale;
        std::fprintf(stderr, "lumeko: LUMEKO_SCALE=%s is not a whole number from 1 to %d; left aside\n", own,
                     kLargestScale);
    }
    if (const char* gdk = std::getenv("GDK_SCALE"); gdk && *gdk)
        if (auto scale = parseScale(gdk)) return *scale;
    // At 144 dpi, (144 + 48) / 96 = 2; 240 gives 3; 480 would give 5 but is capped at
    // kLargestScale.
    if (const int dpi = xftDpi(window); dpi >= kScaledDpi)
        return std::min(kLargestScale, (dpi + kPlainDpi / 2) / kPlainDpi);
    return 1;
}
