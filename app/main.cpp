// Lumeko大转盘: the program's entry point on the desktop.
#include <cstdio>

#include "app/program.h"
#include "app/standard_streams.h"
#include "platform/sdl/sdl_platform.h"

int main() {
    openClosedStandardStreams();
    try {
        SdlPlatform platform;
        Program program(platform);
        return program.run() == 0 ? 0 : 255;
    } catch (const PlatformError& error) {
        std::fprintf(stderr, "lumeko: %s\n", error.what());
        return 255;  // the exit code -1, as the shell sees it
    }
}
