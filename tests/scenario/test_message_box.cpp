// The message box inside the game's window: modal for the game's controls,
// while the timers and the repaints go on.
#include <gtest/gtest.h>

#include <cstdlib>

#include "game/spin.h"
#include "game/state.h"
#include "tests/support/game_harness.h"
#include "ui/message_box_window.h"

namespace {

using namespace std::chrono_literals;

constexpr std::uint32_t kCaptionOrange = 0xFF8000;

// The box over the middle of the window: is its caption strip on the screen?
bool boxShown(const GameHarness& game) { return game.pixel(340, 268) == kCaptionOrange; }

InputEvent key(InputEvent::Type type) { return {type, 0, 0}; }

}  // namespace

TEST(MessageBox, KeepsTheTimersRunningAndTheGameDeafWhileItIsUp) {
    GameHarness game;
    game.click(slot(1).plus, 3);
    game.click(图形按钮_go);
    ASSERT_EQ(game.period(时钟1), 300) << "a spin runs";

    const auto now = game.platform.clock().now();
    auto [plusX, plusY] = game.centreOf(slot(2).plus);
    auto [goX, goY] = game.centreOf(图形按钮_go);
    for (auto at : {now + 500ms, now + 900ms}) {
        game.platform.postAt(at, {InputEvent::Type::MouseMove, plusX, plusY});
        game.platform.postAt(at, {InputEvent::Type::MouseDown, plusX, plusY});
        game.platform.postAt(at, {InputEvent::Type::MouseUp, plusX, plusY});
    }
    game.platform.postAt(now + 1000ms, {InputEvent::Type::MouseDown, goX, goY});
    game.platform.postAt(now + 1000ms, {InputEvent::Type::MouseUp, goX, goY});
    game.platform.postAt(now + 1200ms, key(InputEvent::Type::Enter));

    int ticks = 0, ticksWithTheBoxShown = 0;
    game.program.loop().onTimerDelivered = [&](int, std::chrono::nanoseconds) {
        ++ticks;
        if (boxShown(game)) ++ticksWithTheBoxShown;
    };
    const int headBefore = game.state().headPosition;
    game.program.messageBox(utf8ToGbk(kNothingToRepeatMessage));

    EXPECT_EQ(game.platform.clock().now(), now + 1200ms) << "the box stayed up until Enter";
    EXPECT_GE(ticks, 4) << "the light moved on under the box: 300, 280, 260, 240 ms";
    EXPECT_EQ(ticksWithTheBoxShown, ticks) << "the box was on the screen at every tick";
    EXPECT_NE(game.state().headPosition, headBefore);
    EXPECT_EQ(game.text(标签2), "00") << "a click on a bet button under the box reached the game";
    EXPECT_EQ(game.text(标签_游戏币总数), "97");
    game.program.loop().runUntilIdle();
    EXPECT_FALSE(boxShown(game)) << "what the box covered is painted again";
}

TEST(MessageBox, ClosesWithEnterEscOrItsButton) {
    struct Case {
        const char* name;
        std::vector<InputEvent> answer;
    };
    const std::vector<Case> cases = {
        {"Enter", {key(InputEvent::Type::Enter)}},
        {"Esc", {key(InputEvent::Type::Escape)}},
        {"OK", {{InputEvent::Type::MouseMove, 419, 396}, {InputEvent::Type::MouseDown, 419, 396},
                {InputEvent::Type::MouseUp, 419, 396}}},
    };
    for (const Case& c : cases) {
        GameHarness game;
        const auto now = game.platform.clock().now();
        for (const InputEvent& input : c.answer) game.platform.postAt(now + 2s, input);
        game.program.messageBox(utf8ToGbk(kNothingToRepeatMessage));
        EXPECT_EQ(game.platform.clock().now(), now + 2s) << c.name;
        EXPECT_FALSE(game.window().isClosed()) << c.name << ": Esc or Enter in the box is the box's alone";
    }
}

TEST(MessageBox, AClickBesideTheButtonLeavesTheBoxUp) {
    GameHarness game;
    const auto now = game.platform.clock().now();
    game.platform.postAt(now + 1s, {InputEvent::Type::MouseDown, 300, 396});
    game.platform.postAt(now + 1s, {InputEvent::Type::MouseUp, 300, 396});
    game.platform.postAt(now + 2s, {InputEvent::Type::MouseDown, 419, 396});
    game.platform.postAt(now + 3s, {InputEvent::Type::MouseUp, 700, 600});  // released off the button
    game.platform.postAt(now + 4s, key(InputEvent::Type::Enter));
    game.program.messageBox(utf8ToGbk(kNothingToRepeatMessage));
    EXPECT_EQ(game.platform.clock().now(), now + 4s);
}

TEST(MessageBox, ACloseRequestUnderTheBoxEndsTheGameOnceTheBoxIsGone) {
    GameHarness game;
    const auto now = game.platform.clock().now();
    game.platform.postAt(now + 1s, key(InputEvent::Type::Close));
    game.platform.postAt(now + 3s, key(InputEvent::Type::Enter));
    game.program.messageBox(utf8ToGbk(kNothingToRepeatMessage));
    EXPECT_EQ(game.platform.clock().now(), now + 3s) << "the box stayed up after the close request";
    EXPECT_TRUE(game.window().isClosed()) << "the close request was dropped";
}

TEST(MessageBox, TheSessionEndingTheProgramTakesTheBoxAndTheGameAtOnce) {
    GameHarness game;
    const auto now = game.platform.clock().now();
    game.platform.postAt(now + 1s, key(InputEvent::Type::Terminate));
    game.platform.postAt(now + 30s, key(InputEvent::Type::Enter));
    game.program.messageBox(utf8ToGbk(kNothingToRepeatMessage));
    EXPECT_EQ(game.platform.clock().now(), now + 1s) << "the box waited for OK";
    EXPECT_TRUE(game.window().isClosed());
}

TEST(MessageBox, ShowsTheTitleTheTextAndOk) {
    GameHarness game;
    MessageBoxWindow box("信息：", kGiftMessage, game.window().frame(), game.platform.text(),
                         game.platform.clock(), game.platform.images());
    EXPECT_EQ(gbkToUtf8(readText(box.window(), 标签_标题)), "信息：");
    EXPECT_EQ(gbkToUtf8(readText(box.window(), 标签_信息)), kGiftMessage);
    EXPECT_EQ(gbkToUtf8(readText(box.window(), 按钮_确定)), "确定");
    Rect frame = box.window().frame();
    EXPECT_LE(std::abs(frame.x * 2 + frame.width - 839), 1) << "centred across the window";
    EXPECT_LE(std::abs(frame.y * 2 + frame.height - 681), 1) << "centred down the window";
    EXPECT_LT(frame.width, 839);
}
