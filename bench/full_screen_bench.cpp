// The cost of showing the game on the full screen: the frame enlarged to the
// largest whole-number scale that fits (each pixel repeated) and laid in the
// middle of a larger window, against showing it in its own window. A whole
// frame (as when F11 is pressed or the window is exposed) and one label's
// area (the coin total counting up during a payout). SDL's dummy video
// driver stands in for the desktop: the presenter draws into the window
// surface, as on Wayland, Windows and in the browser.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "bench/ratio_reporter.h"
#include "graphics/image_ops.h"
#include "platform/sdl_window/image_sink.h"
#include "platform/sdl_window/window_presenter.h"

namespace {

constexpr int kWidth = 839, kHeight = 681;             // the game
constexpr int kScreenWidth = 1800, kScreenHeight = 1400;  // room for scale 2
constexpr Rect kCoinTotal{679, 172, 136, 136};

struct Shown {
    SDL_Window* window = nullptr;
    std::unique_ptr<WindowPresenter> presenter;
    Image frame{kWidth, kHeight, std::vector<std::uint32_t>(static_cast<std::size_t>(kWidth) * kHeight)};

    explicit Shown(bool fullScreen) {
        window = SDL_CreateWindow("bench", 0, 0, fullScreen ? kScreenWidth : kWidth,
                                  fullScreen ? kScreenHeight : kHeight, 0);
        if (!window) {
            std::fprintf(stderr, "full_screen_bench: no window: %s\n", SDL_GetError());
            std::exit(1);
        }
        for (std::size_t i = 0; i < frame.pixels.size(); ++i)
            frame.pixels[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 2654435761u);
        presenter = std::make_unique<WindowPresenter>(window, kWidth, kHeight, nullptr);
        if (fullScreen) {
            const int left = (kScreenWidth - 2 * kWidth) / 2, top = (kScreenHeight - 2 * kHeight) / 2;
            presenter->place(kScreenWidth, kScreenHeight, {left, top, 2 * kWidth, 2 * kHeight}, 0xF39A3C);
        }
    }
    ~Shown() {
        presenter.reset();
        SDL_DestroyWindow(window);
    }
};

void present(benchmark::State& state, bool fullScreen, Rect area) {
    Shown shown(fullScreen);
    for (auto _ : state) shown.presenter->present(shown.frame, {&area, 1});
}

void windowedFrame(benchmark::State& state) { present(state, false, {0, 0, kWidth, kHeight}); }
void fullScreenFrame(benchmark::State& state) { present(state, true, {0, 0, kWidth, kHeight}); }
void windowedLabel(benchmark::State& state) { present(state, false, kCoinTotal); }
void fullScreenLabel(benchmark::State& state) { present(state, true, kCoinTotal); }

}  // namespace

BENCHMARK(windowedFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(fullScreenFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(windowedLabel)->Unit(benchmark::kMicrosecond);
BENCHMARK(fullScreenLabel)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "full_screen_bench: %s\n", SDL_GetError());
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("| whole frame on the full screen at scale 2 | %.2f times the windowed present |\n",
                reporter.milliseconds("fullScreenFrame") / reporter.milliseconds("windowedFrame"));
    std::printf("| one label on the full screen at scale 2 | %.2f times the windowed present |\n",
                reporter.milliseconds("fullScreenLabel") / reporter.milliseconds("windowedLabel"));
    SDL_Quit();
    return 0;
}
