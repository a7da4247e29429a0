// The sound of a long payout, rendered through the real mixer on the virtual
// clock: no stretch of it is a copy of the one before. (Its loudness, the
// climb of its pitch and its marked last coin are measured on a whole
// rendered game: bench/payout_figures.py.)
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/settlement.h"
#include "tests/support/game_harness.h"

namespace {

constexpr int kPeriodFrames = kMixRate * 150 / 1000;  // the blink's period: three coins

double correlation(const float* a, const float* b, int n) {
    double sa = 0, sb = 0, saa = 0, sbb = 0, sab = 0;
    for (int i = 0; i < n; ++i) sa += a[i], sb += b[i], saa += a[i] * a[i], sbb += b[i] * b[i], sab += a[i] * b[i];
    const double cov = sab - sa * sb / n, va = saa - sa * sa / n, vb = sbb - sb * sb / n;
    return va > 0 && vb > 0 ? cov / std::sqrt(va * vb) : 0.0;
}

}  // namespace

TEST(PayoutSound, NoStretchOfALongPayoutRepeatsTheOneBefore) {
    GameHarness game;
    // What the device plays, its left channel, kept as the clock moves.
    std::vector<float> heard;
    double owed = 0;
    game.stepper.onMove = [&](std::chrono::nanoseconds span) {
        owed += std::chrono::duration<double>(span).count() * kMixRate;
        const int frames = static_cast<int>(owed);
        owed -= frames;
        const std::vector<std::int16_t> block = game.platform.audioDevice().render(frames);
        for (int i = 0; i < frames; ++i) heard.push_back(block[2 * i] / 32768.0f);
    };
    game.click(slot(1).plus, 10);
    settle(game.program.game(), 3);  // a tile of figure 1: ten coins times 50
    ASSERT_EQ(game.text(标签_赢得的游戏币), "500");
    game.advance(1000);
    game.click(图形按钮_go);
    const std::size_t payoutStart = heard.size();
    game.advance(500 * 50);
    ASSERT_EQ(game.text(标签_赢得的游戏币), "0");
    const std::size_t payoutEnd = heard.size();
    // From a second in, when the first coins' clinks have come, to the last coin.
    double most = -1;
    int periods = 0;
    for (std::size_t at = payoutStart + kMixRate; at + 2 * kPeriodFrames <= payoutEnd; at += kPeriodFrames) {
        most = std::max(most, correlation(&heard[at], &heard[at + kPeriodFrames], kPeriodFrames));
        ++periods;
    }
    EXPECT_GT(periods, 150);
    EXPECT_LE(most, 0.9) << "the most alike of two successive 150 ms stretches, of " << periods;
    std::printf("successive 150 ms stretches of the payout correlate at most %.3f (%d pairs)\n", most, periods);
}
