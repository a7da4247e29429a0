// When a picture button raises its click, and how it looks under the mouse.
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "game/state.h"
#include "tests/support/game_harness.h"

namespace {

// The look of a button (Normal, Hover, Pressed) is read from the window's control, not from any
// handler.
ButtonState stateOf(GameHarness& game, ControlRef button) { return game.window().control(button).state; }

// Where the pointer is: the centre of a bet button, or the window's ground.
enum class Spot { PlusOfSlot1, MinusOfSlot1, PlusOfSlot2, Ground };

// Ground maps to an empty ControlRef, since no button is there. It never appears in the expected
// clicks.
ControlRef buttonAt(Spot spot) {
    switch (spot) {
    case Spot::PlusOfSlot1: return slot(1).plus;
    case Spot::MinusOfSlot1: return slot(1).minus;
    case Spot::PlusOfSlot2: return slot(2).plus;
    default: return {};
    }
}

// Ground is the fixed point (400, 300), taken to be over the window's own background. Every other
// spot is the centre of its button.
std::pair<int, int> pointOf(GameHarness& game, Spot spot) {
    return spot == Spot::Ground ? std::pair{400, 300} : game.centreOf(buttonAt(spot));
}

// Every click that GO and the bet buttons raise, in order, as their
// handlers get them.
class ClickLog {
public:
    // Each handler of GO and of the eighteen bet buttons is wrapped so that the click is logged
    // before the original handler runs. The log therefore holds the clicks in the order the
    // handlers get them.
    explicit ClickLog(GameHarness& game) : buttons_{图形按钮_go} {
        for (const Slot& s : kSlots) {
            buttons_.push_back(s.plus);
            buttons_.push_back(s.minus);
        }
        for (ControlRef button : buttons_) {
            game.window().wrapHandler(button, [this, button](const std::function<void()>& original) {
                clicks_.push_back(button);
                original();
            });
        }
    }
    // The wrappers capture this, so a copy would leave them logging into the original object.
    ClickLog(const ClickLog&) = delete;  // the handlers hold on to this one
    ClickLog& operator=(const ClickLog&) = delete;

    const std::vector<ControlRef>& clicks() const { return clicks_; }
    const std::vector<ControlRef>& buttons() const { return buttons_; }

private:
    std::vector<ControlRef> buttons_;
    std::vector<ControlRef> clicks_;
};

// A press at one spot, moves held down, a release at another; the whole
// done `times` times; the buttons that must have clicked, in order.
struct PressRelease {
    const char* what;
    Spot press;
    // An empty list means the release follows the press with no move between.
    std::vector<Spot> movesHeld;
    Spot release;
    int times;
    std::vector<Spot> clicked;
};

const std::vector<PressRelease>& pressReleaseCases() {
    using enum Spot;
    static const std::vector<PressRelease> cases{
        {"a click", PlusOfSlot1, {}, PlusOfSlot1, 1, {PlusOfSlot1}},
        {"a double click is two clicks", PlusOfSlot1, {}, PlusOfSlot1, 2, {PlusOfSlot1, PlusOfSlot1}},
        {"dragged off and back while held", PlusOfSlot1, {Ground, PlusOfSlot1}, PlusOfSlot1, 1, {PlusOfSlot1}},
        {"over another button and back while held", PlusOfSlot1, {PlusOfSlot2, PlusOfSlot1}, PlusOfSlot1, 1,
         {PlusOfSlot1}},
        {"let go over the window's ground", PlusOfSlot1, {Ground}, Ground, 1, {}},
        {"pressed on the ground, let go over a button", Ground, {PlusOfSlot2}, PlusOfSlot2, 1, {}},
        {"pressed on one button, let go over another", PlusOfSlot1, {PlusOfSlot2}, PlusOfSlot2, 1, {}},
        {"pressed on one button, let go over another with no move between", PlusOfSlot1, {}, PlusOfSlot2, 1, {}},
        {"pressed on a plus, let go over the minus of its slot", PlusOfSlot1, {MinusOfSlot1}, MinusOfSlot1, 1, {}},
    };
    return cases;
}

}  // namespace

// A click comes on the release over the very button that was pressed, and
// only then; no button is left looking pressed.
TEST(Clicks, ComeOnlyFromAPressAndAReleaseOverTheSameButton) {
    // Each case starts from a new game and a new log, so clicks from one case never count in
    // another.
    for (const PressRelease& c : pressReleaseCases()) {
        GameHarness game;
        ClickLog log(game);
        for (int i = 0; i < c.times; ++i) {
            // The pointer is moved to the press spot before the press, as a real mouse would be,
            // so the button is hovered when it is pressed.
            auto [x, y] = pointOf(game, c.press);
            game.platform.moveTo(x, y);
            game.platform.pressAt(x, y);
            for (Spot held : c.movesHeld) {
                auto [hx, hy] = pointOf(game, held);
                game.platform.moveTo(hx, hy);
            }
            auto [rx, ry] = pointOf(game, c.release);
            game.platform.releaseAt(rx, ry);
        }
        // The pointer events are queued first and handled only here, which means the log is read
        // after all of them have run.
        game.program.loop().runUntilIdle();
        std::vector<ControlRef> expected;
        for (Spot s : c.clicked) expected.push_back(buttonAt(s));
        EXPECT_EQ(log.clicks(), expected) << c.what;
        // Even when no click was raised, the release must clear the Pressed look of every button.
        for (ControlRef button : log.buttons()) {
            EXPECT_NE(stateOf(game, button), ButtonState::Pressed) << c.what << ": control " << button.control;
        }
    }
}

// The press alone changes no bet. The pressed look follows the pointer: it goes when the pointer
// leaves, it is not passed to another button, and it comes back over the same button. The release
// there then raises the click, so the label reads "01".
TEST(Clicks, AHeldButtonLooksPressedOnlyWhileThePointerIsOverIt) {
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
    auto [ox, oy] = game.centreOf(slot(2).plus);
    game.platform.moveTo(ox, oy);
    game.program.loop().runUntilIdle();
    EXPECT_EQ(stateOf(game, slot(2).plus), ButtonState::Normal) << "another button does not take the press";
    game.platform.moveTo(x, y);
    game.program.loop().runUntilIdle();
    EXPECT_EQ(stateOf(game, slot(1).plus), ButtonState::Pressed) << "back over it, still held";
    game.platform.releaseAt(x, y);
    game.program.loop().runUntilIdle();
    EXPECT_EQ(game.text(标签1), "01");
}

// The point one pixel in from the corner of GO's rectangle lies outside its disc, so nothing is
// raised there. A click at the centre, with no bets, raises exactly one message.
TEST(Clicks, TheCutAwayCornerOfARoundButtonIsNotTheButton) {
    GameHarness game;
    Rect go = game.screenRect(图形按钮_go);
    game.platform.clickAt(go.x + 1, go.y + 1);
    game.program.loop().runUntilIdle();
    EXPECT_EQ(game.platform.messages().size(), 0u) << "the corner is the window's";
    game.answerBox();
    game.platform.clickAt(go.x + go.width / 2, go.y + go.height / 2);
    game.program.loop().runUntilIdle();
    EXPECT_EQ(game.platform.messages().size(), 1u) << "the disc is GO: nothing to repeat";
}

// A disabled GO raises no message and keeps its Normal look, neither Hover nor Pressed.
TEST(Clicks, ADisabledButtonTakesNoClickAndKeepsItsState) {
    GameHarness game;
    writeBool(game.controls(), 图形按钮_go, prop::kDisabled, true);
    auto [x, y] = game.centreOf(图形按钮_go);
    game.platform.clickAt(x, y);
    game.program.loop().runUntilIdle();
    EXPECT_TRUE(game.platform.messages().empty());
    EXPECT_EQ(stateOf(game, 图形按钮_go), ButtonState::Normal);
}

// Clicks on a tile and on figures leave the total at 100 and the cursor an arrow. Over a bet
// button, by contrast, the cursor becomes a hand and the button shows Hover.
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

// Escape closes the window, after which runEventLoop has no window left to serve and returns at
// once.
TEST(Clicks, EscapeClosesTheWindow) {
    GameHarness game;
    game.platform.post({InputEvent::Type::Escape, 0, 0});
    game.program.loop().runUntilIdle();
    EXPECT_TRUE(game.window().isClosed());
    game.program.runEventLoop();  // returns at once: no window is left
}
