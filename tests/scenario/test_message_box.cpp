// The message box inside the game's window: modal for the game's controls,
// while the timers and the repaints go on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "game/spin.h"
#include "game/state.h"
#include "tests/support/game_harness.h"
#include "ui/compositor.h"
#include "ui/message_box_window.h"

namespace {

using namespace std::chrono_literals;

// The ground colour of the box's caption strip, which boxShown looks for on the screen.
constexpr std::uint32_t kCaptionOrange = 0xFF8000;

// A box for a text as the game shows it, beside the coin total.
std::unique_ptr<MessageBoxWindow> boxFor(GameHarness& game, const char* text) {
    // Builds a box with the title, parent frame, text renderer, clock, images and coin-total
    // anchor that the game's own boxes get, so its layout matches the box the game puts on the
    // screen.
    return std::make_unique<MessageBoxWindow>("信息：", text, game.window().frame(), game.platform.text(),
                                              game.platform.clock(), game.platform.images(),
                                              game.screenRect(标签_游戏币总数));
}

// The middle of a control of the box for a text, in the window.
std::pair<int, int> centreIn(GameHarness& game, const char* text, ControlRef control) {
    // The box built here is used only to read where a control lies, and it is destroyed on return;
    // this works because a box with the same text and anchor is laid out the same way.
    const Rect r = boxFor(game, text)->window().screenRect(control);
    return {r.x + r.width / 2, r.y + r.height / 2};
}

// Is the caption strip of the box with nothing to repeat on the screen?
bool boxShown(GameHarness& game) {
    // Two pixels, 60 to the left and 60 to the right of the caption's centre, must both be the
    // caption orange before the box counts as shown.
    const auto [x, y] = centreIn(game, kNothingToRepeatMessage, 标签_标题);
    return game.pixel(x - 60, y) == kCaptionOrange && game.pixel(x + 60, y) == kCaptionOrange;
}

// An input event with no position, for Enter, Escape, Close and Terminate, whose coordinates are
// never read as a place.
InputEvent key(InputEvent::Type type) { return {type, 0, 0}; }

}  // namespace

// All input is scripted before messageBox is called, because messageBox runs its own loop and
// returns only when the box is answered; the scripted events then arrive in order of time while
// the box is up.
TEST(MessageBox, KeepsTheTimersRunningAndTheGameDeafWhileItIsUp) {
    GameHarness game;
    // Three coins on slot 1 take the total from 100 to 97 and give GO a bet to spin with.
    game.click(slot(1).plus, 3);
    game.click(图形按钮_go);
    ASSERT_EQ(game.period(时钟1), 300) << "a spin runs";

    const auto now = game.platform.clock().now();
    auto [plusX, plusY] = game.centreOf(slot(2).plus);
    auto [goX, goY] = game.centreOf(图形按钮_go);
    // Two clicks on slot 2's plus, at 500 and 900 ms; the box must keep them from the game.
    for (auto at : {now + 500ms, now + 900ms}) {
        game.platform.postAt(at, {InputEvent::Type::MouseMove, plusX, plusY});
        game.platform.postAt(at, {InputEvent::Type::MouseDown, plusX, plusY});
        game.platform.postAt(at, {InputEvent::Type::MouseUp, plusX, plusY});
    }
    game.platform.postAt(now + 1000ms, {InputEvent::Type::MouseDown, goX, goY});
    game.platform.postAt(now + 1000ms, {InputEvent::Type::MouseUp, goX, goY});
    // Enter at 1200 ms is the only answer, so the clock must stand exactly there when messageBox
    // returns.
    game.platform.postAt(now + 1200ms, key(InputEvent::Type::Enter));

    int ticks = 0, ticksWithTheBoxShown = 0;
    // Every timer tick delivered during the modal loop is counted, and at each one the box must be
    // on the screen.
    game.program.loop().onTimerDelivered = [&](int, std::chrono::nanoseconds) {
        ++ticks;
        if (boxShown(game)) ++ticksWithTheBoxShown;
    };
    const int headBefore = game.state().headPosition;
    game.program.messageBox(utf8ToGbk(kNothingToRepeatMessage));

    EXPECT_EQ(game.platform.clock().now(), now + 1200ms) << "the box stayed up until Enter";
    // The periods 300 + 280 + 260 + 240 add up to 1080 ms, so four ticks fit inside the 1200 ms
    // the box is up.
    EXPECT_GE(ticks, 4) << "the light moved on under the box: 300, 280, 260, 240 ms";
    EXPECT_EQ(ticksWithTheBoxShown, ticks) << "the box was on the screen at every tick";
    EXPECT_NE(game.state().headPosition, headBefore);
    EXPECT_EQ(game.text(标签2), "00") << "a click on a bet button under the box reached the game";
    EXPECT_EQ(game.text(标签_游戏币总数), "97");
    // The repaint of what the box covered happens in the loop, so the loop runs until idle before
    // the screen is checked.
    game.program.loop().runUntilIdle();
    EXPECT_FALSE(boxShown(game)) << "what the box covered is painted again";
}

// Each case runs in a fresh harness, so a case cannot leave state behind for the next one.
TEST(MessageBox, ClosesWithEnterEscOrItsButton) {
    struct Case {
        const char* name;
        std::vector<InputEvent> answer;
    };
    const std::vector<Case> cases = {
        {"Enter", {key(InputEvent::Type::Enter)}},
        {"Esc", {key(InputEvent::Type::Escape)}},
        {"OK", {{InputEvent::Type::MouseMove, 0, 0}, {InputEvent::Type::MouseDown, 0, 0},
                {InputEvent::Type::MouseUp, 0, 0}}},
    };
    for (Case c : cases) {
        GameHarness game;
        const auto [okX, okY] = centreIn(game, kNothingToRepeatMessage, 按钮_确定);
        // Mouse events are moved onto the OK button's centre, and key events keep their zero
        // position.
        for (InputEvent& input : c.answer)
            if (input.type != InputEvent::Type::Enter && input.type != InputEvent::Type::Escape)
                input.x = okX, input.y = okY;
        const auto now = game.platform.clock().now();
        // Every event of a case arrives at the same moment, 2 s in, in the listed order.
        for (const InputEvent& input : c.answer) game.platform.postAt(now + 2s, input);
        game.program.messageBox(utf8ToGbk(kNothingToRepeatMessage));
        EXPECT_EQ(game.platform.clock().now(), now + 2s) << c.name;
        EXPECT_FALSE(game.window().isClosed()) << c.name << ": Esc or Enter in the box is the box's alone";
    }
}

// A click 120 px left of OK at 1 s does not close the box, and neither does a press on OK at 2 s
// released at (700, 600) at 3 s; only the Enter at 4 s ends it.
TEST(MessageBox, AClickBesideTheButtonLeavesTheBoxUp) {
    GameHarness game;
    const auto now = game.platform.clock().now();
    const auto [okX, okY] = centreIn(game, kNothingToRepeatMessage, 按钮_确定);
    game.platform.postAt(now + 1s, {InputEvent::Type::MouseDown, okX - 120, okY});
    game.platform.postAt(now + 1s, {InputEvent::Type::MouseUp, okX - 120, okY});
    game.platform.postAt(now + 2s, {InputEvent::Type::MouseDown, okX, okY});
    game.platform.postAt(now + 3s, {InputEvent::Type::MouseUp, 700, 600});  // released off the button
    game.platform.postAt(now + 4s, key(InputEvent::Type::Enter));
    game.program.messageBox(utf8ToGbk(kNothingToRepeatMessage));
    EXPECT_EQ(game.platform.clock().now(), now + 4s);
}

// The Close at 1 s is held back while the box is up, and it closes the game window only after
// Enter at 3 s.
TEST(MessageBox, ACloseRequestUnderTheBoxEndsTheGameOnceTheBoxIsGone) {
    GameHarness game;
    const auto now = game.platform.clock().now();
    game.platform.postAt(now + 1s, key(InputEvent::Type::Close));
    game.platform.postAt(now + 3s, key(InputEvent::Type::Enter));
    game.program.messageBox(utf8ToGbk(kNothingToRepeatMessage));
    EXPECT_EQ(game.platform.clock().now(), now + 3s) << "the box stayed up after the close request";
    EXPECT_TRUE(game.window().isClosed()) << "the close request was dropped";
}

// Terminate at 1 s ends the modal loop at once, so the Enter at 30 s is never reached.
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
    // Without an anchor the box is centred: x·2 + width within 1 of 839 puts its middle at 419.5.
    // For example, a width of 400 gives x = 219 or 220.
    EXPECT_LE(std::abs(frame.x * 2 + frame.width - 839), 1) << "with nothing to leave in sight, centred across";
    EXPECT_LE(std::abs(frame.y * 2 + frame.height - 681), 1) << "centred down the window";
    EXPECT_LT(frame.width, 839);
}

// Every box of the game stands left of the coin column: the player sees the
// coins and GO while reading of them. Too wide a text goes back to the middle.
TEST(MessageBox, StandsBesideTheCoinTotal) {
    GameHarness game;
    const Rect total = game.screenRect(标签_游戏币总数);
    const Rect go = game.screenRect(图形按钮_go);
    // Each of the three game messages must stand at least 8 px left of the coin total, clear of
    // GO, at least 8 px from the window's left edge, and centred down the window.
    for (const char* text : {kGiftMessage, kNothingToRepeatMessage, kNotEnoughCoinsMessage}) {
        MessageBoxWindow box("信息：", text, game.window().frame(), game.platform.text(), game.platform.clock(),
                             game.platform.images(), total);
        const Rect frame = box.window().frame();
        EXPECT_LE(frame.right() + 8, total.x) << text;
        EXPECT_TRUE(frame.intersected(go).empty()) << text;
        EXPECT_GE(frame.x, 8) << text;
        EXPECT_LE(std::abs(frame.y * 2 + frame.height - 681), 1) << "centred down the window: " << text;
    }
    // Sixty 'W's make a text too wide to fit left of the total, so the box falls back to the
    // centre.
    const std::string tooWide(60, 'W');
    MessageBoxWindow wide("信息：", tooWide, game.window().frame(), game.platform.text(), game.platform.clock(),
                          game.platform.images(), total);
    EXPECT_LE(std::abs(wide.window().frame().x * 2 + wide.window().frame().width - 839), 1) << "too wide beside it";
}

// While a box is up the whole game lies under a dark layer, still seen
// through it, with the box's shadow below the box; when it goes, the game is
// as bright as before.
TEST(MessageBox, DimsTheGameBeneathItAndCastsAShadow) {
    GameHarness game;
    Compositor& compositor = game.program.compositor();
    compositor.paint();
    // This is a copy of the framebuffer, while `under` below is a reference that always reads the
    // current framebuffer.
    const Image before = compositor.framebuffer();
    MessageBoxWindow box("信息：", kNothingToRepeatMessage, game.window().frame(), game.platform.text(),
                         game.platform.clock(), game.platform.images(), game.screenRect(标签_游戏币总数));
    box.window().show();
    // The box is pushed as a layer above the game, so the next paint puts the dark layer and the
    // shadow under it.
    compositor.pushLayer(box.window());
    compositor.paint();
    const Image& under = compositor.framebuffer();
    const Rect frame = box.window().frame();
    auto channel = [](std::uint32_t pixel, int shift) { return static_cast<int>((pixel >> shift) & 0xFF); };
    // Far from the box: every channel at 58 % of what it was (42 % black).
    for (auto [x, y] : {std::pair{20, 300}, {700, 200}, {760, 390}, {60, 620}}) {
        for (int shift : {16, 8, 0}) {
            const int was = channel(before.at(x, y), shift), now = channel(under.at(x, y), shift);
            EXPECT_NEAR(now, was * 58 / 100, 2) << x << ", " << y << " channel " << shift;
        }
    }
    // Just below the box, the shadow darkens it further; well below, not.
    const int below = frame.bottom() + 6, x = frame.x + frame.width / 2;
    auto sum = [&](const Image& image, int px, int py) {
        return channel(image.at(px, py), 16) + channel(image.at(px, py), 8) + channel(image.at(px, py), 0);
    };
    // Here the sum of the three channels must fall more than 10 below the merely dimmed value,
    // while 40 px lower it must match the dimmed value within 6.
    EXPECT_LT(sum(under, x, below), sum(before, x, below) * 58 / 100 - 10) << "a shadow under the box";
    EXPECT_NEAR(sum(under, x, frame.bottom() + 40), sum(before, x, frame.bottom() + 40) * 58 / 100, 6);
    // Once the layer is popped and the screen repainted, the framebuffer must equal the saved one
    // pixel for pixel.
    compositor.popLayer();
    compositor.paint();
    EXPECT_EQ(compositor.framebuffer().pixels, before.pixels) << "the game as bright as before";
}

// The headless platform never plays the player's part: a script that waits
// with nothing more to come fails, and says whether a box was left
// unanswered. The box is gone from the screen after the failure.
TEST(MessageBox, AScriptThatForgetsToAnswerFailsAndSaysSo) {
    struct Case {
        const char* name;
        std::function<void(GameHarness&)> wait;
        const char* failure;
    };
    // In the first case a click on GO leads to a box with nothing scripted to answer it; in the
    // second the plain event loop runs with no input and no timer.
    const Case cases[] = {
        {"a box nobody answers", [](GameHarness& game) { game.click(图形按钮_go); },
         "nothing more can happen: a box is waiting"},
        {"a game nobody plays", [](GameHarness& game) { game.program.runEventLoop(); },
         "nothing more can happen: no input is scripted and no timer runs"},
    };
    for (const Case& c : cases) {
        GameHarness game;
        // The wait must throw NothingMoreCanHappen; if it returns normally, the test fails.
        try {
            c.wait(game);
            ADD_FAILURE() << c.name << ": waited for nothing and went on";
        } catch (const NothingMoreCanHappen& failure) {
            EXPECT_STREQ(failure.what(), c.failure) << c.name;
        }
        // After the throw the loop must have left modal mode, and once it has run until idle the
        // box must no longer show.
        EXPECT_FALSE(game.program.loop().inModal()) << c.name;
        game.program.loop().runUntilIdle();
        EXPECT_FALSE(boxShown(game)) << c.name;
    }
}
