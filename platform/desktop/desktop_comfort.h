// What the player asked the desktop for, for their comfort: less motion and
// more contrast. The player's own word comes first (the --high-contrast
// option, LUMEKO_REDUCED_MOTION and LUMEKO_HIGH_CONTRAST set to 1 or 0),
// then the desktop's settings (on Linux GNOME's "enable-animations" and its
// high-contrast setting or theme; on Windows the client-area animations and
// high contrast).
#pragma once

#include <optional>
#include <string_view>

struct DesktopComfort {
    bool reducedMotion = false;
    bool moreContrast = false;
};

// A switch in an environment variable: "1", "true", "yes", "on" and "0",
// "false", "no", "off" in any case; anything else (or nothing) leaves the
// choice to the desktop.
inline std::optional<bool> readSwitch(const char* value) {
    if (!value) return std::nullopt;
    std::string_view v(value);
    const auto is = [&](std::string_view word) {
        if (v.size() != word.size()) return false;
        for (std::size_t i = 0; i < v.size(); ++i)
            if ((v[i] | 0x20) != word[i]) return false;
        return true;
    };
    if (is("1") || is("true") || is("yes") || is("on")) return true;
    if (is("0") || is("false") || is("no") || is("off")) return false;
    return std::nullopt;
}

// The desktop's own settings (desktop_comfort_posix.cpp, _windows.cpp).
DesktopComfort desktopComfortSettings();

// The player's word over the desktop's; the desktop is asked only when the
// player's word leaves something open. highContrastOption: --high-contrast.
template <class AskDesktop>
DesktopComfort decideComfort(std::optional<bool> motionSwitch, std::optional<bool> contrastSwitch,
                             bool highContrastOption, AskDesktop askDesktop) {
    std::optional<bool> contrast = highContrastOption ? std::optional<bool>(true) : contrastSwitch;
    if (motionSwitch && contrast) return {*motionSwitch, *contrast};
    const DesktopComfort desktop = askDesktop();
    return {motionSwitch.value_or(desktop.reducedMotion), contrast.value_or(desktop.moreContrast)};
}
