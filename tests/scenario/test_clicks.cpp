// When a picture button raises its click, and how it looks under the mouse.
#include <gtest/gtest.h>

#include "game/state.h"
#include "tests/support/game_harness.h"

namespace {

ButtonState stateOf(GameHarness& game, ControlRef button) {
    return game.window().controls()[button.control - 1].state;
}

}  // namespace

TEST(Clicks, ComeOnTheReleaseOverTheButtonOnly) {
    GameHarness game;
    auto [x, y] = game.centreOf(slot(1).plus);
    game.platform.moveTo(x, y);
    game.platform.pressAt(x, y);
    game.program.loop().runUntilIdle();
    EXPECT_EQ(stateOf(game, slot(1).plus), ButtonState::Pressed);
    EXPECT_EQ(game.text(标签1), "00") << "nothing on the press";
    game.platform.moveTo(400, 300);
    game.program.loop().runUntilIdle();
    EXPECT_EQ(stateOf(game, slot(1).plus), ButtonState::Normal) << "off the button";
    game.platform.moveTo(x, y);
    game.program.loop().runUntilIdle();
    EXPECT_EQ(stateOf(game, slot(1).plus), ButtonState::Pressed) << "back over it, still held";
    game.platform.releaseAt(x, y);
    game.program.loop().runUntilIdle();
    EXPECT_EQ(game.text(标签1), "01");

    game.platform.pressAt(x, y);
    game.platform.moveTo(400, 300);
    game.platform.releaseAt(400, 300);
    game.program.loop().runUntilIdle();
    EXPECT_EQ(game.text(标签1), "01") << "released elsewhere: no click";
}

TEST(Clicks, ADoubleClickIsTwoClicks) {
    GameHarness game;
    auto [x, y] = game.centreOf(slot(2).plus);
    game.platform.clickAt(x, y);
    game.platform.clickAt(x, y);
    game.program.loop().runUntilIdle();
    EXPECT_EQ(game.text(标签2), "02");
}

TEST(Clicks, APressElsewhereDraggedOntoAButtonDoesNotClickIt) {
    GameHarness game;
    auto [x, y] = game.centreOf(slot(2).plus);
    game.platform.pressAt(400, 300);
    game.platform.moveTo(x, y);
    game.platform.releaseAt(x, y);
    game.program.loop().runUntilIdle();
    EXPECT_EQ(game.text(标签2), "00");
}

TEST(Clicks, TheCutAwayCornerOfARoundButtonIsNotTheButton) {
    GameHarness game;
    Rect go = game.screenRect(图形按钮_go);
    game.platform.clickAt(go.x + 1, go.y + 1);
    game.program.loop().runUntilIdle();
    EXPECT_EQ(game.platform.messages().size(), 0u) << "the corner is the window's";
    game.platform.clickAt(go.x + go.width / 2, go.y + go.height / 2);
    game.program.loop().runUntilIdle();
    EXPECT_EQ(game.platform.messages().size(), 1u) << "the disc is GO: nothing to repeat";
}

TEST(Clicks, ADisabledButtonTakesNoClickAndKeepsItsState) {
    GameHarness game;
    writeBool(game.controls(), 图形按钮_go, prop::kDisabled, true);
    auto [x, y] = game.centreOf(图形按钮_go);
    game.platform.clickAt(x, y);
    game.program.loop().runUntilIdle();
    EXPECT_TRUE(game.platform.messages().empty());
    EXPECT_EQ(stateOf(game, 图形按钮_go), ButtonState::Normal);
}

TEST(Clicks, TilesAndFiguresTakeNoClickAndShowTheArrow) {
    GameHarness game;
    for (ControlRef c : {图形按钮1, 图形按钮05, 图形按钮17}) {
        auto [x, y] = game.centreOf(c);
        game.platform.clickAt(x, y);
        game.program.loop().runUntilIdle();
        EXPECT_EQ(game.platform.cursor(), Cursor::Arrow);
    }
    EXPECT_EQ(game.text(标签_游戏币总数), "100");
    auto [x, y] = game.centreOf(slot(5).minus);
    game.platform.moveTo(x, y);
    game.program.loop().runUntilIdle();
    EXPECT_EQ(game.platform.cursor(), Cursor::Hand);
    EXPECT_EQ(stateOf(game, slot(5).minus), ButtonState::Hover);
}

TEST(Clicks, EscapeClosesTheWindow) {
    GameHarness game;
    game.platform.post({InputEvent::Type::Escape, 0, 0});
    game.program.loop().runUntilIdle();
    EXPECT_TRUE(game.window().isClosed());
    game.program.runEventLoop();  // returns at once: no window is left
}
