// The game at the keyboard: which button each key presses, keys under a
// message box, and the sound muted and brought back.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/spin.h"
#include "game/state.h"
#include "tests/support/game_harness.h"
#include "ui/mute_mark.h"

namespace {

using namespace std::chrono_literals;
using Type = InputEvent::Type;

InputEvent key(char c, bool shift = false) { return {Type::Key, 0, 0, c, shift}; }
InputEvent enter() { return {Type::Enter}; }
InputEvent escape() { return {Type::Escape}; }
InputEvent mute() { return {Type::Mute}; }

// Every press of GO and the bet buttons that reached their handlers, in order.
class PressLog {
public:
    explicit PressLog(GameHarness& game) {
        std::vector<ControlRef> buttons{图形按钮_go};
        for (const Slot& s : kSlots) buttons.insert(buttons.end(), {s.plus, s.minus});
        for (ControlRef button : buttons) {
            game.window().wrapHandler(button, [this, button](const std::function<void()>& original) {
                presses_.push_back(button);
                original();
            });
        }
    }
    PressLog(const PressLog&) = delete;  // the handlers hold on to this one
    PressLog& operator=(const PressLog&) = delete;

    const std::vector<ControlRef>& presses() const { return presses_; }

private:
    std::vector<ControlRef> presses_;
};

// What a player sees of the game's numbers: coins, win and the nine bets.
std::vector<std::string> numbersOf(GameHarness& game) {
    std::vector<std::string> numbers{game.utf8(标签_游戏币总数), game.utf8(标签_赢得的游戏币)};
    for (const Slot& s : kSlots) numbers.push_back(game.utf8(s.betLabel));
    return numbers;
}

void type(GameHarness& game, const std::vector<InputEvent>& keys) {
    for (const InputEvent& k : keys) game.platform.post(k);
    game.program.loop().runUntilIdle();
}

bool boxShown(const GameHarness& game) { return game.pixel(340, 268) == 0xFF8000; }

}  // namespace

TEST(Keys, EachKeyPressesItsButton) {
    struct Case {
        std::string what;
        InputEvent input;
        std::vector<ControlRef> pressed;
    };
    std::vector<Case> cases;
    for (int n = 1; n <= kSlotCount; ++n) {
        const char digit = static_cast<char>('0' + n);
        cases.push_back({std::string(1, digit), key(digit), {slot(n).plus}});
        cases.push_back({"Shift+" + std::string(1, digit), key(digit, true), {slot(n).minus}});
    }
    cases.push_back({"Space", key(' '), {图形按钮_go}});
    cases.push_back({"Enter", enter(), {图形按钮_go}});
    cases.push_back({"Shift+Space", key(' ', true), {图形按钮_go}});
    cases.push_back({"0", key('0'), {}});
    cases.push_back({"Mute", mute(), {}});
    for (const Case& c : cases) {
        GameHarness game;
        game.click(slot(5).plus);  // a bet, so that GO spins rather than asks
        PressLog log(game);
        type(game, {c.input});
        EXPECT_EQ(log.presses(), c.pressed) << c.what;
        EXPECT_TRUE(game.platform.messages().empty()) << c.what;
        EXPECT_FALSE(game.window().isClosed()) << c.what;
    }
}

// The same presses by key and by click leave the same game, the same
// sounds at the same moments and the same refusals (a bet of 0 lowered, a
// GO with nothing to repeat).
TEST(Keys, DoWhatTheClicksOfTheirButtonsDo) {
    struct Press {
        InputEvent input;
        ControlRef button;
    };
    const std::vector<Press> presses = {
        {key('1', true), slot(1).minus}, {key('1'), slot(1).plus},  {key('1'), slot(1).plus},
        {key('9'), slot(9).plus},        {key('1', true), slot(1).minus}, {key('4'), slot(4).plus},
        {key(' '), 图形按钮_go},
    };
    GameHarness byKeys, byClicks;
    for (const Press& p : presses) {
        type(byKeys, {p.input});
        byClicks.click(p.button);
        EXPECT_EQ(numbersOf(byKeys), numbersOf(byClicks));
    }
    for (GameHarness* game : {&byKeys, &byClicks}) game->advance(8000);  // the spin and its settlement
    EXPECT_EQ(numbersOf(byKeys), numbersOf(byClicks));
    EXPECT_EQ(byKeys.state().headPosition, byClicks.state().headPosition);
    ASSERT_EQ(byKeys.sounds.size(), byClicks.sounds.size());
    for (std::size_t i = 0; i < byKeys.sounds.size(); ++i) {
        EXPECT_EQ(byKeys.sounds[i].atMs, byClicks.sounds[i].atMs) << "sound " << i;
        EXPECT_EQ(byKeys.sounds[i].coin, byClicks.sounds[i].coin) << "sound " << i;
    }

    GameHarness refused;
    refused.answerBox();
    type(refused, {enter()});
    ASSERT_EQ(refused.platform.messages().size(), 1u) << "GO with nothing to repeat asks for a bet";
    EXPECT_EQ(refused.platform.messages()[0].text, kNothingToRepeatMessage);
}

TEST(Keys, DoNothingOnADisabledGo) {
    GameHarness game;
    type(game, {key('3'), key(' ')});
    ASSERT_EQ(game.period(时钟1), 300) << "the spin started";
    ASSERT_TRUE(game.window().control(图形按钮_go).disabled);
    PressLog log(game);
    const auto before = numbersOf(game);
    type(game, {key(' '), enter(), key(' ')});
    EXPECT_TRUE(log.presses().empty()) << "GO is disabled while the light runs";
    EXPECT_EQ(numbersOf(game), before);
    EXPECT_EQ(game.period(时钟1), 300) << "the spin was not started again";
}

// Under a box the keys close it (Enter, Esc) and nothing else reaches the
// game; Esc without a box ends the game.
TEST(Keys, UnderABoxOnlyCloseTheBox) {
    for (const InputEvent& closer : {enter(), escape()}) {
        GameHarness game;
        PressLog log(game);
        const auto now = game.platform.clock().now();
        game.platform.postAt(now + 1s, key('1'));
        game.platform.postAt(now + 1s, key('2', true));
        game.platform.postAt(now + 1s, key(' '));
        game.platform.postAt(now + 2s, closer);
        type(game, {enter()});  // GO with nothing to repeat: the box
        EXPECT_EQ(game.platform.clock().now(), now + 2s) << "the box stayed up until it was closed";
        EXPECT_EQ(log.presses(), std::vector<ControlRef>{图形按钮_go}) << "only the Enter that opened the box";
        EXPECT_EQ(game.platform.messages().size(), 1u);
        EXPECT_EQ(game.utf8(slot(1).betLabel), "00");
        EXPECT_EQ(game.utf8(标签_游戏币总数), "100");
        EXPECT_FALSE(boxShown(game));
        EXPECT_FALSE(game.window().isClosed()) << "the key that closed the box went no further";
        type(game, {escape()});
        EXPECT_TRUE(game.window().isClosed()) << "Esc without a box ends the game";
    }
}

// Muted, the game plays on and every sound is still asked for, but none
// starts; a mark shows over the corner and goes again with the sound.
TEST(Keys, MuteSilencesTheGameAndShowsAMark) {
    GameHarness game;
    const int x = kMuteMarkPlace.x + kMuteMarkPlace.width / 2, y = kMuteMarkPlace.y + kMuteMarkPlace.height / 2;
    const std::uint32_t ground = game.pixel(x, y);
    type(game, {key('1')});
    ASSERT_EQ(game.sounds.size(), 1u);

    type(game, {mute()});
    EXPECT_TRUE(game.program.muted());
    EXPECT_NE(game.pixel(x, y), ground) << "the mark shows while muted";
    type(game, {key('1'), key('2'), key(' ')});
    game.advance(8000);
    EXPECT_EQ(game.sounds.size(), 1u) << "no sound started while muted";
    EXPECT_EQ(game.utf8(标签_游戏币总数), "97") << "the game went on";
    EXPECT_EQ(game.program.sound().mixer().heldVoices(), 0u);

    type(game, {mute()});
    EXPECT_FALSE(game.program.muted());
    EXPECT_EQ(game.pixel(x, y), ground) << "the corner is the game's own again";
    type(game, {key('3')});
    EXPECT_EQ(game.sounds.size(), 2u) << "the next sound plays";
}

// The page hands the game a mute remembered from the last visit as its
// first input, before the sound device opens: the sound opens muted.
TEST(Keys, AMuteAskedForBeforeTheSoundOpensHolds) {
    HeadlessPlatform platform;
    Program program(platform);
    platform.post(mute());
    ASSERT_TRUE(program.start());
    EXPECT_TRUE(program.muted());
    EXPECT_TRUE(program.sound().muted()) << "the sound opened without the mute";
}

TEST(Keys, MuteWorksUnderABoxAndLeavesItUp) {
    GameHarness game;
    const auto now = game.platform.clock().now();
    game.platform.postAt(now + 1s, mute());
    game.platform.postAt(now + 2s, enter());
    type(game, {enter()});
    EXPECT_TRUE(game.program.muted());
    EXPECT_EQ(game.platform.clock().now(), now + 2s) << "M did not close the box";
    EXPECT_EQ(game.platform.messages().size(), 1u);
}
