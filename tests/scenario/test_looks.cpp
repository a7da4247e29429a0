// What a player sees: pixels of the presented window.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "game/state.h"
#include "tests/support/game_harness.h"
#include "tests/support/ring_symbols.h"
#include "ui/main_window/layout.h"

namespace {

// Relative luminance of an sRGB colour, 0 (black) to 1 (white).
double luminance(std::uint32_t c) {
    auto linear = [](std::uint32_t v) {
        double x = v / 255.0;
        return x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear((c >> 16) & 0xFF) + 0.7152 * linear((c >> 8) & 0xFF) + 0.0722 * linear(c & 0xFF);
}

// A colour as three channels 0..255.
struct Rgb {
    double r = 0, g = 0, b = 0;
};

// The per-channel median of some pixels.
Rgb medianOf(std::vector<std::uint32_t> pixels) {
    auto median = [&](int shift) {
        std::vector<int> v;
        for (std::uint32_t p : pixels) v.push_back((p >> shift) & 0xFF);
        std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
        return static_cast<double>(v[v.size() / 2]);
    };
    return {median(16), median(8), median(0)};
}

// HSV hue in degrees and saturation 0..1.
std::pair<double, double> hueAndSaturation(const Rgb& c) {
    const double high = std::max({c.r, c.g, c.b}), low = std::min({c.r, c.g, c.b});
    if (high == low) return {0, 0};
    const double span = high - low;
    double hue = high == c.r ? std::fmod((c.g - c.b) / span + 6.0, 6.0)
                 : high == c.g ? (c.b - c.r) / span + 2.0
                               : (c.r - c.g) / span + 4.0;
    return {hue * 60.0, span / high};
}

// CIELAB colour difference (1976), D65.
double deltaE(const Rgb& a, const Rgb& b) {
    auto lab = [](const Rgb& c) {
        auto linear = [](double v) {
            v /= 255.0;
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        const double r = linear(c.r), g = linear(c.g), b = linear(c.b);
        const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047, y = 0.2126 * r + 0.7152 * g + 0.0722 * b,
                     z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
        auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : t / 0.128418 + 4.0 / 29.0; };
        return std::array<double, 3>{116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
    };
    const auto p = lab(a), q = lab(b);
    return std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
}

// The outer band of a tile, 2 to 6 pixels inside its edge, outside the
// figure (where the tile's own picture shows its white ground).
std::vector<std::uint32_t> outerBand(GameHarness& game, const Rect& tile, const Image& picture) {
    std::vector<std::uint32_t> band;
    for (int y = 0; y < tile.height; ++y)
        for (int x = 0; x < tile.width; ++x) {
            const int toEdge = std::min({x, y, tile.width - 1 - x, tile.height - 1 - y});
            if (toEdge < 2 || toEdge >= 6 || (picture.at(x, y) & 0xFFFFFF) != 0xFFFFFF) continue;
            band.push_back(game.pixel(tile.x + x, tile.y + y));
        }
    return band;
}

// The ring frame in strips 2 to 5 pixels outside a tile.
std::vector<std::uint32_t> frameAround(GameHarness& game, const Rect& tile) {
    std::vector<std::uint32_t> strip;
    for (int d = 2; d < 5; ++d)
        for (int i = 0; i < tile.width; ++i) {
            strip.push_back(game.pixel(tile.x + i, tile.y - 1 - d));
            strip.push_back(game.pixel(tile.x + i, tile.bottom() + d));
            strip.push_back(game.pixel(tile.x - 1 - d, tile.y + i));
            strip.push_back(game.pixel(tile.right() + d, tile.y + i));
        }
    return strip;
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
        Image text = game.platform.text().render(utf8, look.fontHeight, 0xFF000000u | look.textColour, look.face);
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

TEST(Looks, AHiddenTileShowsItsFigureOnAGlowingSquare) {
    GameHarness game;
    // Every figure lit somewhere; positions 4 and 12 stay shown.
    for (int p = 1; p <= kRingSize; ++p) writeBool(game.controls(), kRingTable[p - 1], prop::kVisible, p == 4 || p == 12);
    game.program.loop().runUntilIdle();
    const Rgb white{255, 255, 255};
    for (int p = 1; p <= kRingSize; ++p) {
        Rect r = game.screenRect(kRingTable[p - 1]);
        auto picture = game.platform.images().decode(assets::symbol(kRingSymbols[p - 1]));
        ASSERT_TRUE(picture) << "position " << p;
        const Rgb band = medianOf(outerBand(game, r, *picture));
        if (game.visible(kRingTable[p - 1])) {
            EXPECT_EQ(game.pixel(r.x + 2, r.y + 2), 0xFFFFFFu) << "a shown tile stands on white, position " << p;
            continue;
        }
        // The light: red to orange and saturated around the figure, far from
        // a tile that is shown and from the ring's frame just outside it.
        const auto [hue, saturation] = hueAndSaturation(band);
        EXPECT_LE(hue, 35.0) << "red to orange, position " << p;
        EXPECT_GE(saturation, 0.6) << "saturated, position " << p;
        EXPECT_GE(deltaE(band, white), 40.0) << "unlike a shown tile, position " << p;
        EXPECT_GE(deltaE(band, medianOf(frameAround(game, r))), 30.0) << "unlike the ring's frame, position " << p;
        // The figure stands exactly where it stands on the tile: where the
        // tile's picture shows the figure's outline, the lit square does too.
        int inked = 0, matched = 0;
        for (int y = 0; y < r.height; ++y)
            for (int x = 0; x < r.width; ++x)
                if (luminance(picture->at(x, y)) < 0.05) {
                    ++inked;
                    matched += luminance(game.pixel(r.x + x, r.y + y)) < 0.12;
                }
        EXPECT_GT(inked, 40) << "position " << p;
        EXPECT_GE(matched, inked * 9 / 10) << "position " << p;
    }
}

// The blink flashes: hidden, a slot shows the lamp it stands on, whose mean
// colour contrasts with the figure on white by at least 2:1.
TEST(Looks, AHiddenSlotShowsItsLamp) {
    GameHarness game;
    auto meanColour = [&](const Rect& r) {
        double sum[3] = {0, 0, 0};
        for (int y = r.y; y < r.bottom(); ++y)
            for (int x = r.x; x < r.right(); ++x)
                for (int c = 0; c < 3; ++c) sum[c] += (game.pixel(x, y) >> (16 - 8 * c)) & 0xFF;
        const double n = static_cast<double>(r.width) * r.height;
        return rgb(static_cast<std::uint32_t>(sum[0] / n), static_cast<std::uint32_t>(sum[1] / n),
                   static_cast<std::uint32_t>(sum[2] / n)) & 0xFFFFFF;
    };
    for (int n = 1; n <= kSlotCount; ++n) {
        const Rect r = game.screenRect(slot(n).button);
        const double on = luminance(meanColour(r));
        writeBool(game.controls(), slot(n).button, prop::kVisible, false);
        game.program.loop().runUntilIdle();
        const double off = luminance(meanColour(r));
        EXPECT_GE((std::max(on, off) + 0.05) / (std::min(on, off) + 0.05), 2.0) << "slot " << n;
        writeBool(game.controls(), slot(n).button, prop::kVisible, true);
        game.program.loop().runUntilIdle();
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

// Where the captions are painted: "COINS" on the window background between
// the heading and the coin total, "WIN" on the ribbon along the bottom of the
// centre picture, just above the pending win.
constexpr Rect kCoinsCaption{679, 140, 136, 30};      // in the window
constexpr Rect kWinCaption{0, 148, 255, 22};          // in the centre picture

// White letters in a dark-red outline: enough of both in the box.
void expectLettersIn(GameHarness& game, const Rect& box, const char* what) {
    int white = 0, dark = 0;
    for (int y = box.y; y < box.bottom(); ++y)
        for (int x = box.x; x < box.right(); ++x) {
            std::uint32_t c = game.pixel(x, y);
            int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
            white += r > 235 && g > 225 && b > 190;
            dark += r < 170 && g < 60 && b < 40;
        }
    EXPECT_GT(white, 60) << what;
    EXPECT_GT(dark, 60) << what;
}

TEST(Looks, NoControlCoversACaption) {
    GameHarness game;
    Rect centre = game.screenRect(图形按钮17);
    Rect win{centre.x + kWinCaption.x, centre.y + kWinCaption.y, kWinCaption.width, kWinCaption.height};
    for (const LayoutEntry& entry : mainWindowLayout().controls) {
        Rect r = game.screenRect(entry.ref);
        EXPECT_TRUE(r.intersected(kCoinsCaption).empty()) << entry.name << " lies over the coins caption";
        // The ring's picture box holds the centre picture; nothing else may lie over it.
        if (entry.ref != 图形按钮17 && entry.ref != 图片框1) {
            EXPECT_TRUE(r.intersected(win).empty()) << entry.name << " lies over the win caption";
        }
    }
    // The win marker moves only onto the bet labels, which lie clear of both.

    // On the screen the captions show as painted.
    auto background = game.platform.images().decode(assets::windowBackground());
    auto centrePicture = game.platform.images().decode(assets::centrePicture());
    ASSERT_TRUE(background && centrePicture);
    for (int y = 0; y < kCoinsCaption.height; ++y)
        for (int x = 0; x < kCoinsCaption.width; ++x)
            ASSERT_EQ(game.pixel(kCoinsCaption.x + x, kCoinsCaption.y + y),
                      background->at(kCoinsCaption.x + x, kCoinsCaption.y + y) & 0xFFFFFF) << x << "," << y;
    for (int y = 0; y < kWinCaption.height; ++y)
        for (int x = 0; x < kWinCaption.width; ++x)
            ASSERT_EQ(game.pixel(win.x + x, win.y + y), centrePicture->at(kWinCaption.x + x, kWinCaption.y + y) & 0xFFFFFF)
                << x << "," << y;
    expectLettersIn(game, kCoinsCaption, "COINS");
    expectLettersIn(game, win, "WIN");
}
