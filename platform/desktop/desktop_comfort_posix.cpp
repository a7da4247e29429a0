// GNOME's settings, read once with gsettings where it is installed: the
// interface's animations turned off, and high contrast turned on or a
// high-contrast theme chosen. Without gsettings (another desktop, a bare X
// server) nothing is asked for.
#include <cstdio>
#include <memory>
#include <string>

#include "platform/desktop/desktop_comfort.h"

namespace {

struct PipeCloser {
    void operator()(std::FILE* f) const noexcept { pclose(f); }
};

// The answers of the three keys, one a line (an empty line for a key this
// desktop lacks, so that the next answer keeps its line); empty when
// gsettings is missing.
std::string askGsettings() {
    static constexpr const char* kCommand =
        "command -v gsettings >/dev/null 2>&1 || exit 0; "
        "gsettings get org.gnome.desktop.interface enable-animations 2>/dev/null || echo; "
        "gsettings get org.gnome.desktop.a11y.interface high-contrast 2>/dev/null || echo; "
        "gsettings get org.gnome.desktop.interface gtk-theme 2>/dev/null || echo";
    std::unique_ptr<std::FILE, PipeCloser> pipe(popen(kCommand, "r"));
    if (!pipe) return {};
    std::string out;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe.get())) out += buffer;
    return out;
}

}  // namespace

DesktopComfort desktopComfortSettings() {
    const std::string answers = askGsettings();
    DesktopComfort comfort;
    const std::size_t end = answers.find('\n');
    const std::string animations = answers.substr(0, end);
    comfort.reducedMotion = animations.rfind("false", 0) == 0;
    const std::string rest = end == std::string::npos ? std::string() : answers.substr(end + 1);
    comfort.moreContrast = rest.rfind("true", 0) == 0 || rest.find("HighContrast") != std::string::npos;
    return comfort;
}
