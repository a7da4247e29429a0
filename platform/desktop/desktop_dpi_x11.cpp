// The desktop's resolution on X11: the Xft.dpi resource that the desktop
// loaded into the root window.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <charconv>
#include <string_view>

#include "platform/desktop/desktop_dpi.h"

// Only an X11 window has a display to ask; no window, a failed lookup or another window system
// gives 0.
int desktopDpi(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
    const char* resources = XResourceManagerString(info.info.x11.display);
    if (!resources) return 0;
    std::string_view all(resources);
    // The resources are lines of "name:\tvalue"; the last line may lack its newline, so end is
    // clamped to the size, and start then passes it and ends the loop.
    for (std::size_t start = 0; start < all.size();) {
        std::size_t end = all.find('\n', start);
        if (end == std::string_view::npos) end = all.size();
        std::string_view line = all.substr(start, end - start);
        start = end + 1;
        constexpr std::string_view key = "Xft.dpi:";
        if (!line.starts_with(key)) continue;
        line.remove_prefix(key.size());
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
        double dpi = 0;  // some desktops write 144.0
        // from_chars reads the leading number and leaves any trailing text; it is rounded half up
        // (95.6 gives 96). A zero or unreadable value goes on to the next line.
        if (std::from_chars(line.data(), line.data() + line.size(), dpi).ec == std::errc{} && dpi > 0)
            return static_cast<int>(dpi + 0.5);
    }
    return 0;
}
