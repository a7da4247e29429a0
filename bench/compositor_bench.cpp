// The cost of drawing: a full frame (the whole window dirty, as when it is
// first shown) and the frame after one label changes (the coin total counting
// up during a payout), on the real layout with the real pictures and text.
// Also how much of the window a label change redraws.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "app/program.h"
#include "bench/ratio_reporter.h"
#include "platform/headless/headless_platform.h"
#include "text/numbers.h"
#include "ui/main_window/controls.h"

namespace {

// One started program, shared by the benchmarks.
struct Game {
    HeadlessPlatform platform;
    Program program{platform};
    Game() { program.start(); }
};

Game& game() {
    static Game instance;
    return instance;
}

Rect clientArea(Window& window) { return {0, 0, window.layout().clientWidth, window.layout().clientHeight}; }

void fullFrame(benchmark::State& state) {
    Window& window = game().program.window();
    Compositor& compositor = game().program.compositor();
    for (auto _ : state) {
        window.invalidate(clientArea(window));
        benchmark::DoNotOptimize(compositor.paint());
    }
}

// Each iteration writes another coin total, so the text is drawn anew too.
void labelChange(benchmark::State& state) {
    Window& window = game().program.window();
    Compositor& compositor = game().program.compositor();
    compositor.paint();
    int coins = 100;
    for (auto _ : state) {
        writeText(window, 标签_游戏币总数, numberToText(++coins % 1000));
        benchmark::DoNotOptimize(compositor.paint());
    }
}

// Pixels redrawn for one change of the coin total, against the label's area.
void printRedrawnShare() {
    Window& window = game().program.window();
    Compositor& compositor = game().program.compositor();
    compositor.paint();
    const std::size_t before = compositor.pixelsPainted();
    writeText(window, 标签_游戏币总数, numberToText(4321));
    compositor.paint();
    const double redrawn = static_cast<double>(compositor.pixelsPainted() - before);
    const Rect label = window.clipRect(static_cast<int>(标签_游戏币总数.control) - 1);
    const Rect all = clientArea(window);
    const double windowPixels = static_cast<double>(all.width) * all.height;
    std::printf("| one label change redraws | %.0f pixels | %.2f %% of the %dx%d window |\n", redrawn,
                100.0 * redrawn / windowPixels, all.width, all.height);
    std::printf("| the label's own area | %d pixels (%dx%d) | %s |\n", label.width * label.height, label.width,
                label.height, redrawn == label.width * label.height ? "the same: only the label is redrawn" : "DIFFERENT");
}

}  // namespace

BENCHMARK(fullFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(labelChange)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double full = reporter.milliseconds("fullFrame");
    const double label = reporter.milliseconds("labelChange");
    std::printf("\n### Compositor\n\n| frame | ms |\n|---|---|\n");
    std::printf("| full frame (all dirty) | %.3f |\n| after one label change | %.3f (%.1f %% of a full frame) |\n\n",
                full, label, 100.0 * label / full);
    std::printf("| what | figure | note |\n|---|---|---|\n");
    printRedrawnShare();
    std::printf("\nGoal: a label change redraws only that label's area.\n");
    benchmark::Shutdown();
    return 0;
}
