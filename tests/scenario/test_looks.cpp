// What a player sees: pixels of the presented window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "game/state.h"
#include "tests/support/game_harness.h"

namespace {

bool isReddish(std::uint32_t c) {
    int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
    return r > 120 && r > g + 40 && r > b + 40;
}

bool isGreenish(std::uint32_t c) {
    int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
    return g > r + 30 && g > b + 30;
}

bool isOrangeish(std::uint32_t c) {
    int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
    return r > 200 && g > 60 && g < 200 && b < 90;
}

int whitePixels(GameHarness& game, const Rect& r) {
    int count = 0;
    for (int y = r.y; y < r.bottom(); ++y)
        for (int x = r.x; x < r.right(); ++x) count += game.pixel(x, y) == 0xFFFFFF;
    return count;
}

// Of a pixel, how far it is from a label's ground towards its text colour
// (0 to 1), on the colour channel where the two differ most.
double textCoverage(std::uint32_t pixel, const LabelLook& look) {
    int best = 0;
    double coverage = 0;
    for (int shift : {16, 8, 0}) {
        int ground = (look.backColour >> shift) & 0xFF, text = (look.textColour >> shift) & 0xFF;
        int seen = (pixel >> shift) & 0xFF;
        if (std::abs(text - ground) > best) {
            best = std::abs(text - ground);
            coverage = static_cast<double>(seen - ground) / (text - ground);
        }
    }
    return coverage;
}

// The ink of a text: the pixels at least half covered, cut to their bounding
// box, as rows of '#' and '.'.
std::vector<std::string> inkOf(int width, int height, const std::function<double(int x, int y)>& coverage) {
    int left = width, right = -1, top = height, bottom = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (coverage(x, y) >= 0.5) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    std::vector<std::string> rows;
    for (int y = top; y <= bottom; ++y) {
        std::string row;
        for (int x = left; x <= right; ++x) row += coverage(x, y) >= 0.5 ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

}  // namespace

TEST(Looks, ALabelShowsItsGroundBorderAndCentredText) {
    GameHarness game;
    Rect r = game.screenRect(标签_游戏币总数);
    EXPECT_EQ(game.pixel(r.x, r.y), 0x646464u) << "one-pixel frame line";
    EXPECT_EQ(game.pixel(r.right() - 1, r.bottom() - 1), 0x646464u);
    EXPECT_EQ(game.pixel(r.x + 1, r.y + 1), 0xFF8000u) << "the orange ground";
    // The white text "100" stands in the middle: as much of it left as right
    // of the centre, and none near the edges.
    int left = whitePixels(game, {r.x, r.y, r.width / 2, r.height});
    int right = whitePixels(game, {r.x + r.width / 2, r.y, r.width / 2, r.height});
    EXPECT_GT(left + right, 300);
    EXPECT_NEAR(left, right, (left + right) / 4);
    EXPECT_EQ(whitePixels(game, {r.x, r.y, r.width, 30}), 0);
    EXPECT_EQ(whitePixels(game, {r.x, r.bottom() - 30, r.width, 30}), 0);
}

// After a bet the coin total shows the ink of its new text, exactly as the
// text renderer draws it, and not the old text's.
TEST(Looks, ALabelWhoseTextChangesShowsTheNewText) {
    GameHarness game;
    const LabelLook& look = game.window().control(标签_游戏币总数).look;
    Rect r = game.screenRect(标签_游戏币总数);
    if (look.border) r = {r.x + 1, r.y + 1, r.width - 2, r.height - 2};
    auto onScreen = [&] {
        return inkOf(r.width, r.height,
                     [&](int x, int y) { return textCoverage(game.pixel(r.x + x, r.y + y), look); });
    };
    auto rendered = [&](const char* utf8) {
        Image text = game.platform.text().render(utf8, look.fontHeight, 0xFF000000u | look.textColour);
        return inkOf(text.width, text.height, [&](int x, int y) { return (text.at(x, y) >> 24) / 255.0; });
    };
    const std::vector<std::string> before = onScreen();
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(before, rendered("100"));
    game.click(slot(1).plus);
    ASSERT_EQ(game.utf8(标签_游戏币总数), "99");
    const std::vector<std::string> after = onScreen();
    EXPECT_NE(after, before) << "the old text is still shown";
    EXPECT_EQ(after, rendered("99"));
}

TEST(Looks, TheMarkerCoversTheBetLabelItIsLaidOver) {
    GameHarness game;
    Rect bet = game.screenRect(标签4);
    EXPECT_EQ(game.pixel(bet.x, bet.y), 0x646464u);
    writeInt(game.controls(), 标签_中奖, prop::kLeft, bet.x);
    writeInt(game.controls(), 标签_中奖, prop::kTop, bet.y);
    writeBool(game.controls(), 标签_中奖, prop::kVisible, true);
    game.program.loop().runUntilIdle();
    EXPECT_EQ(game.pixel(bet.x, bet.y), 0xFBC933u) << "the borderless marker lies on top";
    writeBool(game.controls(), 标签_中奖, prop::kVisible, false);
    game.program.loop().runUntilIdle();
    EXPECT_EQ(game.pixel(bet.x, bet.y), 0x646464u) << "hidden again, the bet label is seen";
}

TEST(Looks, AHiddenTileShowsItsFigureOnRed) {
    GameHarness game;
    for (int p : {1, 2, 9}) {
        writeBool(game.controls(), kRingTable[p - 1], prop::kVisible, p == 1 ? false : p != 2);
    }
    game.program.loop().runUntilIdle();
    for (int p = 1; p <= kRingSize; ++p) {
        Rect r = game.screenRect(kRingTable[p - 1]);
        bool hidden = !game.visible(kRingTable[p - 1]);
        EXPECT_EQ(isReddish(game.pixel(r.x + 2, r.y + 2)), hidden) << "position " << p;
        if (!hidden) {
            EXPECT_EQ(game.pixel(r.x + 2, r.y + 2), 0xFFFFFFu) << "a shown tile stands on white";
        }
    }
}

TEST(Looks, RoundButtonsShowTheWindowBehindTheirCorners) {
    GameHarness game;
    for (ControlRef button : {图形按钮_go, slot(1).plus, slot(9).minus}) {
        Rect r = game.screenRect(button);
        EXPECT_NE(game.pixel(r.x, r.y), 0xFFFFFFu) << "no white corner";
        EXPECT_NE(game.pixel(r.x, r.y), 0x000000u) << "no black ground";
        EXPECT_TRUE(isOrangeish(game.pixel(r.x + r.width / 2, r.y + r.height / 2 + r.height / 4)))
            << "the orange disc";
    }
}

TEST(Looks, APlusButtonTurnsGreenUnderThePointerAndOrangeWhileHeld) {
    GameHarness game;
    Rect r = game.screenRect(slot(1).plus);
    int x = r.x + r.width / 2, y = r.y + r.height - 8;
    auto disc = [&] { return game.pixel(x, y); };
    EXPECT_TRUE(isOrangeish(disc()));
    game.platform.moveTo(x, y);
    game.program.loop().runUntilIdle();
    EXPECT_TRUE(isGreenish(disc()));
    game.platform.pressAt(x, y);
    game.program.loop().runUntilIdle();
    EXPECT_TRUE(isOrangeish(disc()));
    game.platform.moveTo(5, 5);
    game.platform.releaseAt(5, 5);
    game.program.loop().runUntilIdle();
    EXPECT_TRUE(isOrangeish(disc()));
}

TEST(Looks, GoKeepsItsNormalLookWhenDisabled) {
    GameHarness game;
    Rect r = game.screenRect(图形按钮_go);
    std::vector<std::uint32_t> before;
    for (int y = r.y; y < r.bottom(); y += 7)
        for (int x = r.x; x < r.right(); x += 7) before.push_back(game.pixel(x, y));
    writeBool(game.controls(), 图形按钮_go, prop::kDisabled, true);
    game.program.loop().runUntilIdle();
    std::vector<std::uint32_t> after;
    for (int y = r.y; y < r.bottom(); y += 7)
        for (int x = r.x; x < r.right(); x += 7) after.push_back(game.pixel(x, y));
    EXPECT_EQ(before, after);
}

TEST(Looks, ATileAndItsSlotButtonLookTheSame) {
    GameHarness game;
    Rect tile = game.screenRect(kRingTable[2]);   // position 3: slot 1's figure
    Rect figure = game.screenRect(slot(1).button);
    for (int y = 0; y < 80; y += 3)
        for (int x = 0; x < 80; x += 3)
            ASSERT_EQ(game.pixel(tile.x + x, tile.y + y), game.pixel(figure.x + x, figure.y + y)) << x << "," << y;
}
