// Lumeko大转盘: the program's entry point on the desktop.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string_view>

#include "app/program.h"
#include "app/test_settings.h"
#include "platform/desktop/desktop_comfort.h"
#include "platform/desktop/desktop_platform.h"
#include "platform/desktop/desktop_scale.h"
#include "platform/desktop/termination_signals.h"
#include "platform/system/exit_codes.h"
#include "platform/system/standard_streams.h"

namespace {

void printUsage(std::FILE* to) {
    std::fprintf(to, "usage: lumeko [--scale N] [--high-contrast]   (N: a whole number from 1 to %d)\n",
                 kLargestScale);
}

// What the command line asks for: --help and --version print and end;
// --scale N (or --scale=N) draws the window N times as large, whatever the
// desktop says; --high-contrast outlines the labels' texts dark.
struct Options {
    bool help = false;
    bool version = false;
    bool highContrast = false;
    int scale = 0;  // 0: the desktop's
};

// nullopt: misspelt.
std::optional<Options> readOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            options.help = true;
            continue;
        }
        if (arg == "--version") {
            options.version = true;
            continue;
        }
        if (arg == "--high-contrast") {
            options.highContrast = true;
            continue;
        }
        std::optional<std::string_view> value;
        if (arg == "--scale" && i + 1 < argc) value = argv[++i];
        else if (arg.starts_with("--scale=")) value = arg.substr(8);
        else return std::nullopt;
        auto parsed = parseScale(*value);
        if (!parsed) return std::nullopt;
        options.scale = *parsed;
    }
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    // A signal that came while the program loads its libraries and its
    // window would otherwise end it by the signal, not with 0.
    holdTerminationSignals();
    openClosedStandardStreams();
    catchTerminationSignals();
    const std::optional<Options> options = readOptions(argc, argv);
    if (!options) {
        printUsage(stderr);
        return kExitUsage;
    }
    if (options->help) {
        printUsage(stdout);
        std::printf("A coin game: bet on nine figures, press GO, and a light runs around a ring of sixteen tiles.\n"
                    "How to play, the keys and the exit codes: man 6 lumeko\n");
        return 0;
    }
    if (options->version) {
        std::printf("lumeko %s\n", LUMEKO_VERSION);
        return 0;
    }
    try {
        DesktopPlatform platform(options->scale, options->highContrast);
        Program program(platform);
        program.startingCoins = testStartingCoins();
        program.plainPayout = readSwitch(std::getenv("LUMEKO_TEST_PLAIN_PAYOUT")).value_or(false);
        return program.run() == 0 ? kExitPlayed : kExitCannotStart;
    } catch (const PlatformError& error) {
        std::fprintf(stderr, "lumeko: %s\n", error.what());
        return kExitCannotStart;  // the exit code -1, as the shell sees it
    } catch (const std::exception& error) {  // memory or a system resource ran out: no abort, a line and a code
        std::fprintf(stderr, "lumeko: the game cannot go on: %s\n", error.what());
        return kExitCannotStart;
    }
}
