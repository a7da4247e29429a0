// The control model as the game meets it: properties by number, visibility
// through the parents, places kept in range, pictures read as copies.
#include <gtest/gtest.h>

#include "game/state.h"
#include "tests/support/game_harness.h"
#include "ui/main_window/layout.h"

TEST(Controls, KeepPlacesInRange) {
    struct Case {
        int property;
        int written;
        int read;
    };
    // Each case writes one value and reads it back: positions past ±32627 read as ±32627 (40000
    // gives 32627, -40000 gives -32627), a negative width such as -5 reads as 0, and a negative
    // top such as -1 is kept.
    const Case cases[] = {{prop::kLeft, 40000, 32627},  {prop::kLeft, -40000, -32627}, {prop::kTop, 123, 123},
                          {prop::kWidth, -5, 0},        {prop::kHeight, 40000, 32627}, {prop::kTop, -1, -1}};
    for (const Case& c : cases) {
        // A fresh harness per case keeps one case's write from changing what the next reads.
        GameHarness game;
        writeInt(game.controls(), 标签_中奖, c.property, c.written);
        EXPECT_EQ(readInt(game.controls(), 标签_中奖, c.property), c.read) << c.property << " <- " << c.written;
    }
}

TEST(Controls, ReadVisibleThroughTheirParents) {
    GameHarness game;
    // game.visible looks through the parents as well as the control's own flag.
    EXPECT_TRUE(game.visible(图形按钮1));
    // Hiding picture box 1 hides 图形按钮1 and 标签_赢得的游戏币 with it, while 标签1 stays visible.
    writeBool(game.controls(), 图片框1, prop::kVisible, false);
    EXPECT_FALSE(game.visible(图形按钮1)) << "its picture box is hidden";
    EXPECT_FALSE(game.visible(标签_赢得的游戏币));
    EXPECT_TRUE(game.visible(标签1));
    writeBool(game.controls(), 图片框1, prop::kVisible, true);
    EXPECT_TRUE(game.visible(图形按钮1));
    // The label's own flag counts too, with its parent shown.
    writeBool(game.controls(), 标签1, prop::kVisible, false);
    EXPECT_FALSE(game.visible(标签1));
}

TEST(Controls, ReadNotVisibleWhileTheWindowIsBeingCreated) {
    // The created event runs before the window is shown.
    HeadlessPlatform platform;
    // The window is built but not yet shown, so every control reads as not visible until show().
    Window window(mainWindowLayout(), platform.clock(), platform.images());
    EXPECT_FALSE(readBool(window, 标签1, prop::kVisible));
    window.show();
    EXPECT_TRUE(readBool(window, 标签1, prop::kVisible));
}

TEST(Controls, GivePicturesAsSeparateCopies) {
    GameHarness game;
    ByteString first = readBytes(game.controls(), 图形按钮3, prop::kNormalPicture);
    ByteString second = readBytes(game.controls(), 图形按钮3, prop::kNormalPicture);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, second);
    // Equal bytes at different addresses: each read hands out its own buffer.
    EXPECT_NE(first.data(), second.data());
    // Overwriting one copy leaves the stored picture as it was.
    first.assign(3, 0);
    EXPECT_EQ(readBytes(game.controls(), 图形按钮3, prop::kNormalPicture), second);
    // A picture that was never set reads as an empty byte string.
    EXPECT_TRUE(readBytes(game.controls(), 图形按钮3, prop::kHoverPicture).empty()) << "no hover picture";
}

TEST(Controls, LabelTextsAreKeptAsCopiesAndRedrawnWhenIdle) {
    GameHarness game;
    Text text = "42";
    writeText(game.controls(), 标签_游戏币总数, text);
    // Changing the local text after the write does not reach the label, which kept its own copy.
    text = "7";
    EXPECT_EQ(game.text(标签_游戏币总数), "42");
    EXPECT_TRUE(game.window().hasDirty()) << "the redraw waits for the loop";
    // Only the idle loop clears the dirty area that the write left behind.
    game.program.loop().runUntilIdle();
    EXPECT_FALSE(game.window().hasDirty());
}

TEST(Controls, CopyingABetLabelsPlacePutsTheMarkerExactlyOverIt) {
    GameHarness game;
    for (const Slot& s : kSlots) {
        // Only left and top are copied, so the equal screen rectangles also require the marker to
        // have the bet labels' size and the same parent offset.
        writeInt(game.controls(), 标签_中奖, prop::kLeft, readInt(game.controls(), s.betLabel, prop::kLeft));
        writeInt(game.controls(), 标签_中奖, prop::kTop, readInt(game.controls(), s.betLabel, prop::kTop));
        EXPECT_EQ(game.screenRect(标签_中奖), game.screenRect(s.betLabel));
    }
}
