// A big win's celebration over the ring while it is counted in, the pulse of
// the pending win, the steady lamp that stands for the blink when the player
// asked for less motion, and the quiet after it all.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/settlement.h"
#include "game/state.h"
#include "tests/support/game_harness.h"
#include "tests/support/ring_symbols.h"

namespace {

constexpr int kBigWinPosition = 3;    // a tile of figure 1, which pays 50 times its bet
constexpr int kSmallWinPosition = 4;  // a tile of figure 9, which pays 2 times

// A desktop where the player asked for less motion.
HeadlessPlatform::Options stillOptions() {
    HeadlessPlatform::Options options;
    options.reducedMotion = true;
    return options;
}

// One coin on the figure of the tile, and the light stopped on it.
void winOn(GameHarness& game, int position) {
    game.click(slot(kRingSymbols[position - 1]).plus);
    settle(game.program.game(), position);
    game.program.loop().runUntilIdle();
}

// The pixels of the ring a player sees, outside the pending win's number
// (which the payout changes at every coin).
std::vector<std::uint32_t> ringPixels(GameHarness& game) {
    const Rect ring = game.screenRect(图片框1), pending = game.screenRect(标签_赢得的游戏币);
    std::vector<std::uint32_t> pixels;
    for (int y = ring.y; y < ring.bottom(); ++y)
        for (int x = ring.x; x < ring.right(); ++x)
            if (!pending.contains(x, y)) pixels.push_back(game.pixel(x, y));
    return pixels;
}

std::size_t differing(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
    return n;
}

std::vector<std::uint32_t> pixelsOf(GameHarness& game, ControlRef control) {
    const Rect r = game.screenRect(control);
    std::vector<std::uint32_t> pixels;
    for (int y = r.y; y < r.bottom(); ++y)
        for (int x = r.x; x < r.right(); ++x) pixels.push_back(game.pixel(x, y));
    return pixels;
}

// Everything of the game a handler could have changed: the amounts, the
// marker, the periods and the blink, and the sounds so far.
std::string gameAsSeenByTheRules(GameHarness& game) {
    std::string s = game.utf8(标签_游戏币总数) + "|" + game.utf8(标签_赢得的游戏币) + "|" +
                    std::to_string(game.visible(标签_中奖)) + std::to_string(game.visible(图形按钮01));
    for (ControlRef timer : {时钟1, 时钟2, 时钟3, 时钟4}) s += "|" + std::to_string(game.period(timer));
    return s + "|" + std::to_string(game.sounds.size());
}

}  // namespace

TEST(Celebration, ABigWinThrowsCoinsOverTheRingWhileItIsCounted) {
    GameHarness game;
    winOn(game, kBigWinPosition);
    ASSERT_EQ(game.text(标签_赢得的游戏币), "50");
    game.click(图形按钮_go);
    std::vector<std::uint32_t> before = ringPixels(game);
    int changedFrames = 0;
    for (int frame = 0; frame < 20; ++frame) {
        game.advance(100);
        const std::vector<std::uint32_t> now = ringPixels(game);
        changedFrames += differing(before, now) > 30;
        before = now;
    }
    EXPECT_GE(changedFrames, 18) << "coins fly over the ring in nearly every tenth of a second";
    EXPECT_TRUE(game.program.compositor().celebrating());
    game.advance(3000);
    EXPECT_EQ(game.text(标签_赢得的游戏币), "0");
    EXPECT_FALSE(game.program.compositor().celebrating()) << "it ends with the payout";
}

// The pending win's number pulses: its white warms to gold and back, only
// while the celebration lasts.
TEST(Celebration, ThePendingWinPulsesAsItCountsDown) {
    GameHarness game;
    // White pixels of the number: it is white on orange, and warmed it is not.
    const auto whitePixels = [&game] {
        int n = 0;
        for (std::uint32_t p : pixelsOf(game, 标签_赢得的游戏币)) n += (p & 0xFF) > 0xF0 && ((p >> 8) & 0xFF) > 0xF0;
        return n;
    };
    const int resting = whitePixels();  // the "0" before the win
    ASSERT_GT(resting, 100);
    winOn(game, kBigWinPosition);
    game.click(图形按钮_go);
    int least = resting, most = 0;
    for (int i = 0; i < 25; ++i) {
        game.advance(20);
        least = std::min(least, whitePixels());
        most = std::max(most, whitePixels());
    }
    EXPECT_LT(least, resting / 4) << "at its height the number is warmed through";
    EXPECT_GT(most, resting / 2) << "and between, white again";
    game.advance(2500);
    EXPECT_EQ(game.text(标签_赢得的游戏币), "0");
    EXPECT_EQ(whitePixels(), resting) << "the \"0\" after the payout is white as before";
}

TEST(Celebration, ASmallWinIsNotCelebrated) {
    GameHarness game;
    winOn(game, kSmallWinPosition);
    ASSERT_EQ(game.text(标签_赢得的游戏币), "2");
    game.click(图形按钮_go);
    EXPECT_FALSE(game.program.compositor().celebrating());
    const std::vector<std::uint32_t> before = ringPixels(game);
    game.advance(50);
    EXPECT_EQ(differing(before, ringPixels(game)), 0u);
}

// The celebration changes nothing a rule sees: the same game with and
// without it has the same amounts, timers, blink and sounds at every coin.
TEST(Celebration, ChangesNoControlNoTimerAndNoRule) {
    GameHarness celebrated;
    GameHarness reduced(stillOptions());
    for (GameHarness* game : {&celebrated, &reduced}) {
        winOn(*game, kBigWinPosition);
        game->click(图形按钮_go);
        game->advance(50);  // the first coin
    }
    EXPECT_TRUE(celebrated.program.compositor().celebrating());
    EXPECT_FALSE(reduced.program.compositor().celebrating());
    for (int tick = 0; tick < 60; ++tick) {
        celebrated.advance(50);
        reduced.advance(50);
        ASSERT_EQ(gameAsSeenByTheRules(celebrated), gameAsSeenByTheRules(reduced)) << "after " << tick + 1 << " ticks";
    }
}

// With less motion asked for nothing moves over the ring between the coins,
// and the winning figure stands lit instead of blinking, until the payout
// ends; then it looks as it did before the win.
TEST(Celebration, UnderReducedMotionNothingMovesAndTheBlinkStandsLit) {
    GameHarness game(stillOptions());
    const std::vector<std::uint32_t> unlit = pixelsOf(game, 图形按钮01);
    winOn(game, kBigWinPosition);
    game.advance(160);  // the blink's first change
    const std::vector<std::uint32_t> lit = pixelsOf(game, 图形按钮01);
    EXPECT_GT(differing(unlit, lit), 100u) << "the figure is lit";
    for (int i = 0; i < 4; ++i) {
        game.advance(150);
        EXPECT_EQ(pixelsOf(game, 图形按钮01), lit) << "steady at blink change " << i;
    }
    game.click(图形按钮_go);
    std::vector<std::uint32_t> ring = ringPixels(game);
    for (int coin = 0; coin < 49; ++coin) {
        game.advance(50);
        ASSERT_EQ(differing(ring, ringPixels(game)), 0u) << "coin " << coin;
        ASSERT_EQ(pixelsOf(game, 图形按钮01), lit) << "coin " << coin;
    }
    game.advance(50);
    EXPECT_EQ(game.text(标签_赢得的游戏币), "0");
    EXPECT_EQ(pixelsOf(game, 图形按钮01), unlit) << "the lamp goes out with the payout";
}

// Once the celebration is over and nothing moves, nothing is drawn.
TEST(Celebration, NothingIsPresentedWhileIdleAfterIt) {
    GameHarness game;
    winOn(game, kBigWinPosition);
    game.click(图形按钮_go);
    const std::size_t atStart = game.platform.presents();
    game.advance(2600);
    EXPECT_GE(game.platform.presents() - atStart, 50u);
    EXPECT_EQ(game.text(标签_赢得的游戏币), "0");
    EXPECT_FALSE(game.program.compositor().nextFrameDue().has_value());
    const std::size_t afterwards = game.platform.presents();
    game.advance(5000);
    EXPECT_EQ(game.platform.presents(), afterwards);
}
