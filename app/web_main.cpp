// Lumeko大转盘: the program's entry point in a web browser. The game runs as
// on the desktop; when it ends (Esc), the page says so and offers another.
#include <cstdio>

#include "app/program.h"
#include "app/test_settings.h"
#include "platform/web/web_page.h"
#include "platform/web/web_platform.h"

namespace {

int play() {
    try {
        WebPlatform platform;
        Program program(platform);
        program.startingCoins = testStartingCoins();
        return program.run() == 0 ? 0 : 255;
    } catch (const PlatformError& error) {
        std::fprintf(stderr, "lumeko: %s\n", error.what());
        return 255;
    }
}

}  // namespace

int main() {
    const int exitCode = play();  // the canvas is gone by now
    tellPageGameEnded(exitCode);
    return exitCode;
}
