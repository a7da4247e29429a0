// What the program tells of the game besides showing it (GameNews): the coin
// total and the coins at stake whenever either changes, the figure the light
// stopped on with what it won, and a message box's text while it waits.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "game/state.h"
#include "tests/support/game_harness.h"

namespace {

using Kind = GameNews::Kind;
constexpr int kMultiples[] = {50, 30, 20, 15, 10, 8, 5, 3, 2};  // the figures' pay, left to right

std::optional<GameNews> last(GameHarness& game, Kind kind) {
    const auto& news = game.platform.news();
    auto found = std::find_if(news.rbegin(), news.rend(), [kind](const GameNews& n) { return n.kind == kind; });
    if (found == news.rend()) return std::nullopt;
    return *found;
}

long long count(GameHarness& game, Kind kind) {
    const auto& news = game.platform.news();
    return std::count_if(news.begin(), news.end(), [kind](const GameNews& n) { return n.kind == kind; });
}

void spinToTheEnd(GameHarness& game) {
    game.click(图形按钮_go);
    game.advance(8000);
}

TEST(News, TheCoinsAtStartAndAfterEveryBetWithTheStakeKept) {
    GameHarness game;
    auto coins = last(game, Kind::Coins);
    ASSERT_TRUE(coins);
    EXPECT_EQ(coins->textUtf8, "100");
    EXPECT_EQ(coins->atStake, 100);
    game.click(slot(1).plus, 3);
    game.click(slot(5).plus);
    coins = last(game, Kind::Coins);
    EXPECT_EQ(coins->textUtf8, "96");
    EXPECT_EQ(coins->atStake, 100) << "the coins bet are at stake as much as the total";
    game.click(slot(1).minus);
    EXPECT_EQ(last(game, Kind::Coins)->textUtf8, "97");
}

TEST(News, WhereTheLightStoppedWhatItWonAndTheStakeThroughThePayout) {
    GameHarness game;
    for (const Slot& s : kSlots) game.click(s.plus);
    ASSERT_EQ(count(game, Kind::LightStopped), 0);
    spinToTheEnd(game);
    ASSERT_EQ(count(game, Kind::LightStopped), 1) << "told once, when the light stopped";
    const GameNews stop = *last(game, Kind::LightStopped);
    ASSERT_GE(stop.figure, 1);
    ASSERT_LE(stop.figure, 9);
    EXPECT_EQ(stop.multiple, kMultiples[stop.figure - 1]);
    // One coin on every figure: the win is the stopped figure's multiple,
    // as the pending win shows it.
    EXPECT_EQ(stop.textUtf8, std::to_string(stop.multiple));
    EXPECT_EQ(game.utf8(标签_赢得的游戏币), stop.textUtf8);
    EXPECT_EQ(last(game, Kind::Coins)->atStake, 91 + stop.multiple) << "the win waiting is at stake";
    game.click(图形按钮_go);
    game.advance(200);
    EXPECT_EQ(last(game, Kind::Coins)->atStake, 91 + stop.multiple) << "counting the win in changes no stake";
    game.advance(stop.multiple * 50 + 1000);
    EXPECT_EQ(last(game, Kind::Coins)->textUtf8, std::to_string(91 + stop.multiple));
    EXPECT_EQ(count(game, Kind::LightStopped), 1);
}

TEST(News, AMessageBoxTextWhileItWaits) {
    GameHarness game;
    game.setText(标签_游戏币总数, "0");
    game.answerBox();
    game.click(图形按钮_go);  // no coins and no bets: the gift and its box
    game.advance(2000);
    const auto& news = game.platform.news();
    auto opened = std::find_if(news.begin(), news.end(), [](const GameNews& n) { return n.kind == Kind::BoxOpened; });
    ASSERT_NE(opened, news.end());
    ASSERT_EQ(game.platform.messages().size(), 1u);
    EXPECT_EQ(opened->textUtf8, game.platform.messages()[0].text);
    EXPECT_FALSE(opened->textUtf8.empty());
    const Rect ok = opened->button;
    ASSERT_GT(ok.width, 0);
    auto closed = std::find_if(opened, news.end(), [](const GameNews& n) { return n.kind == Kind::BoxClosed; });
    EXPECT_NE(closed, news.end()) << "the box's going is told";
    EXPECT_EQ(last(game, Kind::Coins)->textUtf8, "100");

    // The same box again, answered by a click where the news said its OK is.
    game.setText(标签_游戏币总数, "0");
    game.platform.clickAt(game.platform.clock().now() + std::chrono::milliseconds(300), ok.x + ok.width / 2,
                          ok.y + ok.height / 2);
    game.click(图形按钮_go);
    game.advance(1000);
    EXPECT_EQ(game.platform.messages().size(), 2u);
    EXPECT_EQ(last(game, Kind::Coins)->textUtf8, "100") << "the click on the OK closed the box";
    EXPECT_EQ(count(game, Kind::BoxClosed), 2);
}

}  // namespace
