// The game on a phone held upright: the same controls in the portrait
// arrangement, pressed by fingers (presses anywhere in a button's square),
// and a turn of the phone in the middle of a game, which moves every control
// and nothing of the game.
#include <gtest/gtest.h>

#include "game/settlement.h"
#include "game/state.h"
#include "tests/support/game_harness.h"
#include "tests/support/touch_screen.h"
#include "ui/main_window/layout.h"
#include "ui/main_window/portrait_places.h"

namespace {

HeadlessPlatform::Options upright() { return {.form = ScreenForm::TallTouch}; }

}  // namespace

TEST(Portrait, IsChosenForAnUprightTouchScreenAndTakesItsSize) {
    GameHarness game(upright());
    EXPECT_EQ(&game.window().layout(), &mainWindowLayout(ScreenForm::TallTouch));
    EXPECT_EQ(game.platform.windowSettings().clientWidth, portrait::kWidth);
    EXPECT_EQ(game.platform.windowSettings().clientHeight, portrait::kHeight);
    EXPECT_EQ(game.program.compositor().framebuffer().height, portrait::kHeight);
    EXPECT_EQ(game.utf8(标签_游戏币总数), "100");
    EXPECT_EQ(game.utf8(标签18), "×50");
}

// Each bet button takes a press in its whole square, right up to the
// corners, and not a pixel beyond; GO keeps its round cut.
TEST(Portrait, EveryBetButtonTakesAFingerInItsWholeSquare) {
    GameHarness game(upright());
    const int least = mainWindowLayout(ScreenForm::TallTouch).touchTarget;
    for (const Slot& s : kSlots) {
        for (ControlRef button : {s.plus, s.minus}) {
            const Rect q = squareOf(game, button);
            EXPECT_GE(q.width, least);
            EXPECT_GE(q.height, least);
            for (auto [x, y] : {std::pair{q.x, q.y}, {q.right() - 1, q.y}, {q.x, q.bottom() - 1},
                                {q.right() - 1, q.bottom() - 1}}) {
                EXPECT_EQ(game.window().controlAt(x, y), indexOf(button)) << "inside, at " << x << ", " << y;
            }
            for (auto [x, y] : {std::pair{q.x - 1, q.y}, {q.right(), q.y}, {q.x, q.y - 1}, {q.x, q.bottom()}}) {
                EXPECT_NE(game.window().controlAt(x, y), indexOf(button)) << "outside, at " << x << ", " << y;
            }
        }
    }
    const Rect go = game.screenRect(图形按钮_go);
    EXPECT_GE(go.width, least);
    EXPECT_EQ(game.window().controlAt(go.x + go.width / 2, go.y + go.height / 2), indexOf(图形按钮_go));
    EXPECT_EQ(game.window().controlAt(go.x + 1, go.y + 1), -1) << "GO's corner is cut away";
}

// Bets by taps at the far corners of the squares, a spin, the settlement
// with the marker laid on the winning bet, and the payout.
TEST(Portrait, PlaysAWholeGameByTapsAtTheEdgesOfTheSquares) {
    GameHarness game(upright());
    for (const Slot& s : kSlots) {
        const Rect q = squareOf(game, s.plus);
        tapAt(game, q.right() - 1, q.bottom() - 1);
    }
    const Rect minus = squareOf(game, slot(9).minus), plus = squareOf(game, slot(9).plus);
    tapAt(game, minus.x, minus.y);
    EXPECT_EQ(game.utf8(slot(9).betLabel), "00");
    tapAt(game, plus.x, plus.y);
    for (int n = 1; n <= 9; ++n) EXPECT_EQ(game.utf8(slot(n).betLabel), "01") << n;
    EXPECT_EQ(game.utf8(标签_游戏币总数), "91");

    game.click(图形按钮_go);
    game.advance(8000);
    const double pending = game.amount(标签_赢得的游戏币);
    ASSERT_GT(pending, 0) << "a coin on every figure always wins";
    ASSERT_TRUE(game.visible(标签_中奖));
    const Rect marker = game.screenRect(标签_中奖);
    int marked = 0;
    for (int n = 1; n <= 9; ++n)
        if (game.screenRect(slot(n).betLabel) == marker) marked = n;
    ASSERT_NE(marked, 0) << "the marker lies on a bet label of the portrait arrangement";
    EXPECT_EQ(pending, slot(marked).multiple);

    game.click(图形按钮_go);
    game.advance(200 + 50 * static_cast<long long>(pending));
    EXPECT_EQ(game.amount(标签_游戏币总数), 91 + pending);
    EXPECT_FALSE(game.visible(标签_中奖));
}

// Turned while a win is pending: every control takes its place in the other
// arrangement, the marker goes with the bet it lies on, the texts and the
// timers stay, and the window is painted whole at its new size.
TEST(Portrait, TurningThePhoneMovesTheControlsAndNothingOfTheGame) {
    GameHarness game(upright());
    game.click(slot(9).plus);
    settle(game.program.game(), 4);
    ASSERT_EQ(game.utf8(标签_赢得的游戏币), "2");
    ASSERT_EQ(game.screenRect(标签_中奖), game.screenRect(标签9));
    const int blink = game.period(时钟4);
    ASSERT_GT(blink, 0);

    turnTo(game, ScreenForm::Wide);
    EXPECT_EQ(&game.window().layout(), &mainWindowLayout(ScreenForm::Wide));
    EXPECT_EQ(game.screenRect(标签_中奖), game.screenRect(标签9));
    EXPECT_EQ(game.screenRect(标签9), (Rect{736, 589, 80, 56}));
    EXPECT_EQ(game.screenRect(图形按钮_go), (Rect{680, 326, 128, 128}));
    EXPECT_EQ(game.utf8(标签_赢得的游戏币), "2");
    EXPECT_EQ(game.utf8(标签_游戏币总数), "99");
    EXPECT_EQ(game.period(时钟4), blink);
    EXPECT_EQ(game.platform.screen().width, 839);
    EXPECT_EQ(game.program.compositor().framebuffer().width, 839);
    // Painted whole: the coin total's orange where the portrait's background was.
    const Rect total = game.screenRect(标签_游戏币总数);
    EXPECT_EQ(game.pixel(total.x + 10, total.y + 10), 0xFF8000u);

    turnTo(game, ScreenForm::TallTouch);
    EXPECT_EQ(game.screenRect(标签_中奖), game.screenRect(标签9));
    EXPECT_EQ(game.screenRect(标签9), portrait::betAt(9));
    game.click(图形按钮_go);
    game.advance(300);
    EXPECT_EQ(game.utf8(标签_游戏币总数), "101");
}

// A box stands over the arrangement it was shown on; the window turns once
// the box is gone.
TEST(Portrait, ATurnUnderABoxWaitsForTheBox) {
    GameHarness game(upright());
    const auto now = game.platform.clock().now();
    game.platform.form = ScreenForm::Wide;
    game.platform.postAt(now + std::chrono::milliseconds(100), {InputEvent::Type::ScreenChanged});
    game.platform.postAt(now + std::chrono::milliseconds(200), {InputEvent::Type::Enter});
    game.click(图形按钮_go);  // no bets to repeat: a box
    ASSERT_EQ(game.platform.messages().size(), 1u);
    EXPECT_EQ(&game.window().layout(), &mainWindowLayout(ScreenForm::Wide));
    EXPECT_EQ(game.program.compositor().framebuffer().width, 839);
    EXPECT_EQ(game.screenRect(图形按钮_go), (Rect{680, 326, 128, 128}));
}

// Scaled afresh, the window is the same picture as one drawn at that scale
// from the start.
TEST(Portrait, AResizedCompositorDrawsAsOneMadeAtTheNewScale) {
    GameHarness game(upright());
    Compositor resized(game.window(), game.platform.text(), 1);
    resized.paint();
    resized.resize(2);
    resized.paint();
    Compositor made(game.window(), game.platform.text(), 2);
    game.window().invalidate(game.window().frame());
    made.paint();
    ASSERT_EQ(resized.framebuffer().width, 2 * portrait::kWidth);
    EXPECT_TRUE(resized.framebuffer().pixels == made.framebuffer().pixels);
}
