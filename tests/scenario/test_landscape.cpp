// The game on a touch screen held sideways (a phone turned, a tablet): the
// same controls in the sideways arrangement, every bet button taking a
// finger in its whole square, a whole game played by taps, and turns between
// the three arrangements that move the controls and nothing of the game.
#include <gtest/gtest.h>

#include "game/settlement.h"
#include "game/state.h"
#include "tests/support/game_harness.h"
#include "tests/support/touch_screen.h"
#include "ui/main_window/landscape_places.h"
#include "ui/main_window/layout.h"

namespace {

HeadlessPlatform::Options sideways() { return {.form = ScreenForm::WideTouch}; }

}  // namespace

TEST(Landscape, IsChosenForATouchScreenHeldSidewaysAndTakesItsSize) {
    GameHarness game(sideways());
    EXPECT_EQ(&game.window().layout(), &mainWindowLayout(ScreenForm::WideTouch));
    EXPECT_EQ(game.platform.windowSettings().clientWidth, landscape::kWidth);
    EXPECT_EQ(game.platform.windowSettings().clientHeight, landscape::kHeight);
    EXPECT_GT(landscape::kWidth, landscape::kHeight);
    EXPECT_EQ(game.utf8(标签_游戏币总数), "100");
    // The page's own buttons have room of their own, on the window.
    const Rect room = game.window().layout().pageControls;
    EXPECT_GT(room.width, 0);
    EXPECT_LE(room.right(), landscape::kWidth);
    EXPECT_LE(room.bottom(), landscape::kHeight);
    EXPECT_EQ(game.window().controlAt(room.x + room.width / 2, room.y + room.height / 2), -1);
}

// Shown on a 640 x 360 phone, the window is 0.545 of its size at most: each
// bet button's square, and GO, still take a finger of 44 CSS pixels.
TEST(Landscape, EveryBetButtonTakesAFingerInItsWholeSquare) {
    GameHarness game(sideways());
    const double shown = std::min(640.0 / landscape::kWidth, 360.0 / landscape::kHeight);
    for (const Slot& s : kSlots) {
        for (ControlRef button : {s.plus, s.minus}) {
            const Rect q = squareOf(game, button);
            EXPECT_GE(q.width * shown, 44.0);
            EXPECT_GE(q.height * shown, 44.0);
            for (auto [x, y] : {std::pair{q.x, q.y}, {q.right() - 1, q.y}, {q.x, q.bottom() - 1},
                                {q.right() - 1, q.bottom() - 1}}) {
                EXPECT_EQ(game.window().controlAt(x, y), indexOf(button)) << "inside, at " << x << ", " << y;
            }
            for (auto [x, y] : {std::pair{q.x - 1, q.y}, {q.right(), q.y}, {q.x, q.y - 1}, {q.x, q.bottom()}}) {
                EXPECT_NE(game.window().controlAt(x, y), indexOf(button)) << "outside, at " << x << ", " << y;
            }
        }
    }
    EXPECT_GE(game.screenRect(图形按钮_go).width * shown, 44.0);
}

TEST(Landscape, PlaysAWholeGameByTapsAndTurnsKeepingIt) {
    GameHarness game(sideways());
    for (const Slot& s : kSlots) {
        const Rect q = squareOf(game, s.plus);
        tapAt(game, q.x, q.bottom() - 1);
    }
    EXPECT_EQ(game.utf8(标签_游戏币总数), "91");
    game.click(图形按钮_go);
    game.advance(8000);
    const double pending = game.amount(标签_赢得的游戏币);
    ASSERT_GT(pending, 0) << "a coin on every figure always wins";
    const Rect marker = game.screenRect(标签_中奖);
    int marked = 0;
    for (int n = 1; n <= 9; ++n)
        if (game.screenRect(slot(n).betLabel) == marker) marked = n;
    ASSERT_NE(marked, 0) << "the marker lies on a bet label of the sideways arrangement";
    EXPECT_EQ(pending, slot(marked).multiple);

    for (ScreenForm form : {ScreenForm::TallTouch, ScreenForm::Wide, ScreenForm::WideTouch}) {
        turnTo(game, form);
        EXPECT_EQ(&game.window().layout(), &mainWindowLayout(form));
        EXPECT_EQ(game.screenRect(标签_中奖), game.screenRect(slot(marked).betLabel));
        EXPECT_EQ(game.amount(标签_赢得的游戏币), pending);
        EXPECT_EQ(game.program.compositor().framebuffer().width, game.window().layout().clientWidth);
    }
    game.click(图形按钮_go);
    game.advance(200 + 50 * static_cast<long long>(pending));
    EXPECT_EQ(game.amount(标签_游戏币总数), 91 + pending);
}
