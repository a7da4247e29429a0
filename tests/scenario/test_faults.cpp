// Faults a player can meet that the headless platform can stand in for.
#include <gtest/gtest.h>

#include "assets/assets.h"
#include "game/state.h"
#include "tests/support/game_harness.h"

namespace {

// plannedSteps is at most 64 (see the Go tests), so advancing by this ends every spin.
constexpr long long kLongestSpinMs = 5480 + 200;  // 64 steps, then the catch-up

// GO stays disabled while a spin runs, so the flag tells whether one is in progress.
bool goDisabled(GameHarness& game) { return readBool(game.controls(), 图形按钮_go, prop::kDisabled); }

}  // namespace

TEST(NoAudioDevice, TheWholeGamePlaysSilently) {
    GameHarness game(HeadlessPlatform::Options{.audio = false});
    EXPECT_FALSE(game.program.sound().hasDevice());
    // Without a device each sound request fails rather than being queued.
    EXPECT_FALSE(game.program.playSound(assets::stepSound()));
    EXPECT_FALSE(game.program.playSound(assets::coinSound()));

    // A coin on every figure: wherever the light stops, something is won.
    for (const Slot& s : kSlots) game.click(s.plus);
    // One coin on each of the nine figures: 100 - 9 = 91.
    EXPECT_EQ(game.text(标签_游戏币总数), "91");
    game.click(图形按钮_go);
    EXPECT_TRUE(goDisabled(game)) << "the spin starts";
    game.advance(kLongestSpinMs);
    ASSERT_FALSE(goDisabled(game)) << "the spin ends";
    for (const Slot& s : kSlots) EXPECT_EQ(game.text(s.betLabel), "00");
    const long long win = static_cast<long long>(game.amount(标签_赢得的游戏币));
    EXPECT_GE(win, 2);

    game.click(图形按钮_go);
    // The payout takes 50 ms per coin, so this time collects the whole win.
    game.advance(win * 50);
    EXPECT_EQ(game.text(标签_赢得的游戏币), "0");
    // Silence costs nothing: the total gains exactly the win.
    EXPECT_EQ(game.amount(标签_游戏币总数), 91 + win);
    EXPECT_TRUE(game.sounds.empty()) << "no sound was started";
    EXPECT_EQ(game.program.sound().mixer().startedCount(), 0u);
    EXPECT_TRUE(game.platform.messages().empty());
}

TEST(NoAudioDevice, GoStillTellsWhatItRefuses) {
    GameHarness game(HeadlessPlatform::Options{.audio = false});
    // With no bets on the board, GO shows a box, so an answer is queued first.
    game.answerBox();
    game.click(图形按钮_go);
    ASSERT_EQ(game.platform.messages().size(), 1u);
    EXPECT_EQ(game.platform.messages()[0].text, "请选取你喜欢的卡通人物！");
}
