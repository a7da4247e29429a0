// Lumeko大转盘: the program's entry point on the desktop.
#include <cstdio>
#include <optional>
#include <string_view>

#include "app/program.h"
#include "app/standard_streams.h"
#include "platform/sdl/desktop_scale.h"
#include "platform/sdl/sdl_platform.h"

namespace {

constexpr int kUsageError = 2;

// The one option: --scale N (or --scale=N) draws the window N times as
// large, whatever the desktop says. 0: not given; nullopt: misspelt.
std::optional<int> scaleOption(int argc, char** argv) {
    int scale = 0;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        std::optional<std::string_view> value;
        if (arg == "--scale" && i + 1 < argc) value = argv[++i];
        else if (arg.starts_with("--scale=")) value = arg.substr(8);
        else return std::nullopt;
        auto parsed = parseScale(*value);
        if (!parsed) return std::nullopt;
        scale = *parsed;
    }
    return scale;
}

}  // namespace

int main(int argc, char** argv) {
    openClosedStandardStreams();
    const std::optional<int> scale = scaleOption(argc, argv);
    if (!scale) {
        std::fprintf(stderr, "usage: lumeko [--scale N]   (N: a whole number from 1 to %d)\n", kLargestScale);
        return kUsageError;
    }
    try {
        SdlPlatform platform(*scale);
        Program program(platform);
        return program.run() == 0 ? 0 : 255;
    } catch (const PlatformError& error) {
        std::fprintf(stderr, "lumeko: %s\n", error.what());
        return 255;  // the exit code -1, as the shell sees it
    }
}
