// Plays a scripted game on the headless platform with the virtual clock and
// writes what the mixer plays, as a device would play it, into a WAV file:
// the real program, handlers, sounds and mixer; only the clock is virtual.
//
// The game: a coin on each of the nine figures, with more on the figure the
// light will stop on so that the win is WIN coins (40 unless told); GO; the
// spin and its settlement; two seconds of the winning figure's blink; GO to
// collect the win; a second of quiet. The seed is chosen so that the light
// stops on a figure whose multiple divides the win (and is more than 2), or
// on the figure of the MULTIPLE asked for.
//
// The device renders its blocks of 512 frames at the moments they are due:
// the clock reads the time of each block's first frame when the mixer
// renders it, as a sound card's callback would, and the timers run at their
// own moments in between.
//
// Beside the WAV it writes a list of every sound started: its kind (step or
// coin), the frame that matches the moment playSound was called, and what it
// marks (bet, spin, blink, payout). bench/sound_figures.py and
// bench/payout_figures.py measure both.
//
// Usage: render_game OUT.wav OUT.csv [WIN [MULTIPLE]]
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/program.h"
#include "assets/assets.h"
#include "platform/headless/headless_platform.h"
#include "text/numbers.h"
#include "ui/property.h"
#include "ui/main_window/controls.h"

using namespace std::chrono;

namespace {

constexpr int kBlock = 512;
constexpr int kPlusLeft[9] = {73, 161, 250, 338, 426, 513, 602, 689, 778};

struct Start {
    const char* kind;
    std::size_t frame;
    const char* role;
};

class ScriptedGame {
public:
    explicit ScriptedGame(std::uint32_t boot) : program_(platform_) {
        platform_.bootMilliseconds = boot;
        program_.start();
        program_.sound().onStarted = [this](std::span<const std::uint8_t> wav) {
            const bool coin = wav.data() == assets::coinSound().data();
            const auto frame = static_cast<std::size_t>(std::llround(nowMs() * kMixRate / 1000.0));
            starts.push_back({coin ? "coin" : "step", frame, role_});
        };
    }

    // Renders the device blocks that begin before the clock reaches ms, each
    // at its own moment, then moves the clock there and runs what is due.
    void moveTo(double ms) {
        while (static_cast<double>(frames_) * 1000.0 / kMixRate < ms) {
            setClock(std::max(nowMs(), static_cast<double>(frames_) * 1000.0 / kMixRate));
            renderBlock();
        }
        setClock(ms);
        program_.loop().runUntilIdle();
    }

    // Moves on by ms, stopping at every timer due on the way.
    void wait(double ms) {
        const double until = nowMs() + ms;
        for (;;) {
            const auto next = program_.window().timers().nextDue();
            if (!next || duration<double, std::milli>(*next).count() > until) break;
            moveTo(duration<double, std::milli>(*next).count());
        }
        moveTo(until);
    }

    void waitUntil(bool (ScriptedGame::*condition)(), double limitMs) {
        const double until = nowMs() + limitMs;
        while (!(this->*condition)() && nowMs() < until) wait(10);
    }

    void click(int x, int y) {
        platform_.clickAt(x, y);
        program_.loop().runUntilIdle();
    }
    void bet(int slot) { click(kPlusLeft[slot - 1] + 16, (slot == 8 ? 648 : 649) + 16); }
    void go() { click(744, 390); }

    double pendingWin() { return textToNumber(readText(program_.window(), 标签_赢得的游戏币)); }
    bool settled() { return pendingWin() > 0; }
    bool paidOut() { return pendingWin() == 0; }
    double nowMs() const { return duration<double, std::milli>(platform_.clock().now()).count(); }

    void setRole(const char* role) { role_ = role; }
    const std::vector<std::int16_t>& samples() const { return samples_; }
    Mixer& mixer() { return program_.sound().mixer(); }

    std::vector<Start> starts;

private:
    void setClock(double ms) {
        platform_.virtualClock().set(duration_cast<nanoseconds>(duration<double, std::milli>(ms)));
    }
    void renderBlock() {
        const std::vector<std::int16_t> block = platform_.audioDevice().render(kBlock);
        samples_.insert(samples_.end(), block.begin(), block.end());
        frames_ += kBlock;
        program_.sound().mixer().collectFinished();
    }

    HeadlessPlatform platform_;
    Program program_;
    std::size_t frames_ = 0;
    std::vector<std::int16_t> samples_;
    const char* role_ = "bet";
};

// The slot whose figure the light stops on for this seed, by its multiple:
// a coin on every slot wins that multiple.
int multipleFor(std::uint32_t boot) {
    ScriptedGame game(boot);
    for (int slot = 1; slot <= 9; ++slot) game.bet(slot);
    game.go();
    game.waitUntil(&ScriptedGame::settled, 8000);
    return static_cast<int>(game.pendingWin());
}

const int kMultiples[9] = {50, 30, 20, 15, 10, 8, 5, 3, 2};

void play(ScriptedGame& game, int winningSlot, int winningBet, int win) {
    game.moveTo(500);
    for (int slot = 1; slot <= 9; ++slot) {
        for (int coin = 0; coin < (slot == winningSlot ? winningBet : 1); ++coin) {
            game.bet(slot);
            game.wait(250);
        }
    }
    game.wait(350);
    game.setRole("spin");
    game.go();
    game.waitUntil(&ScriptedGame::settled, 8000);
    game.setRole("blink");
    game.wait(2000);
    game.setRole("payout");
    game.go();
    game.waitUntil(&ScriptedGame::paidOut, 1000.0 + win * 60.0);
    game.setRole("after");
    game.wait(1000);
}

bool writeWav(const std::string& path, const std::vector<std::int16_t>& samples) {
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const std::uint32_t bytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4); u32(36 + bytes); out.write("WAVE", 4);
    out.write("fmt ", 4); u32(16); u16(1); u16(kMixChannels); u32(kMixRate); u32(kMixRate * 4); u16(4); u16(16);
    out.write("data", 4); u32(bytes);
    out.write(reinterpret_cast<const char*>(samples.data()), bytes);
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 5) {
        std::fprintf(stderr, "usage: render_game OUT.wav OUT.csv [WIN [MULTIPLE]]\n");
        return 2;
    }
    const int win = argc > 3 ? std::atoi(argv[3]) : 40;
    const int wanted = argc > 4 ? std::atoi(argv[4]) : 0;
    if (win <= 0 || wanted < 0) {
        std::fprintf(stderr, "render_game: WIN must be a positive number of coins, MULTIPLE one of the nine\n");
        return 2;
    }
    // The program makes its own folder the current one when it starts.
    const std::string wavPath = std::filesystem::absolute(argv[1]).string();
    const std::string csvPath = std::filesystem::absolute(argv[2]).string();
    for (std::uint32_t boot = 1000; boot < 1400; ++boot) {
        const int multiple = multipleFor(boot);
        // x2 would take many bets on one figure; a larger multiple keeps the bets short.
        if (multiple <= 2 || win % multiple != 0 || win / multiple > 99) continue;
        if (wanted != 0 && multiple != wanted) continue;
        int slot = 1;
        while (kMultiples[slot - 1] != multiple) ++slot;
        ScriptedGame game(boot);
        play(game, slot, win / multiple, win);
        if (!writeWav(wavPath, game.samples())) {
            std::fprintf(stderr, "render_game: cannot write %s\n", argv[1]);
            return 1;
        }
        std::ofstream csv(csvPath);
        csv << "kind,frame,role\n";
        for (const Start& s : game.starts) csv << s.kind << ',' << s.frame << ',' << s.role << '\n';
        const std::size_t coins = std::count_if(game.starts.begin(), game.starts.end(),
                                                [](const Start& s) { return std::string(s.kind) == "coin"; });
        std::printf("seed %u: the light stops on slot %d (x%d), %d coins on it; %zu sounds, %zu coins; %.1f s\n",
                    boot, slot, multiple, win / multiple, game.starts.size(), coins,
                    game.samples().size() / 2.0 / kMixRate);
        std::printf("limiter: gain reduced in %llu of %llu blocks of 512 frames\n",
                    static_cast<unsigned long long>(game.mixer().limitedRenders()),
                    static_cast<unsigned long long>(game.mixer().renders()));
        return 0;
    }
    std::fprintf(stderr, "render_game: no seed from 1000 to 1399 stops on a figure that wins %d\n", win);
    return 1;
}
