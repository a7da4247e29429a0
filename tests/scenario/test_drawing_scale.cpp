// The main window drawn at scale 2 (a desktop scaled to 200 %) beside the
// same window at scale 1: the same picture at twice the size, with text
// rendered at the larger size rather than enlarged.
#include <gtest/gtest.h>

#include <algorithm>

#include "assets/assets.h"
#include "game/state.h"
#include "tests/support/game_harness.h"
#include "tests/support/ring_symbols.h"
#include "ui/compositor.h"

namespace {

// White digits on orange, told apart by blue (0 on orange, 255 on white):
// the pixels the text touches, and those of them it covers only partly.
struct Ink {
    int touched = 0;
    int partly = 0;
};

Ink inkOf(const Image& frame, const Rect& r) {
    Ink ink;
    for (int y = r.y; y < r.bottom(); ++y) {
        for (int x = r.x; x < r.right(); ++x) {
            const std::uint32_t blue = frame.at(x, y) & 0xFF;
            if (blue > 38) ++ink.touched;
            if (blue > 38 && blue < 217) ++ink.partly;
        }
    }
    return ink;
}

}  // namespace

TEST(DrawingScale, TwiceTheSizeWithTheSameLooksAndTextRenderedLarge) {
    GameHarness game;
    Compositor one(game.window(), game.platform.text(), 1);
    Compositor two(game.window(), game.platform.text(), 2);
    const Rect whole = game.window().frame();
    game.window().invalidate(whole);
    const std::vector<Rect> areasOne = one.paint();
    game.window().invalidate(whole);
    const std::vector<Rect> areasTwo = two.paint();

    const Image& a = one.framebuffer();
    const Image& b = two.framebuffer();
    ASSERT_EQ(b.width, 2 * a.width);
    ASSERT_EQ(b.height, 2 * a.height);
    ASSERT_EQ(areasOne.size(), areasTwo.size());
    for (std::size_t i = 0; i < areasOne.size(); ++i) {
        const Rect& r = areasOne[i];
        EXPECT_EQ(areasTwo[i], (Rect{2 * r.x, 2 * r.y, 2 * r.width, 2 * r.height}));
    }

    // Plain areas (the coin total's orange, its grey frame) are the same
    // colours, each pixel now two by two.
    const Rect total = game.screenRect(标签_游戏币总数);
    for (auto [x, y] : {std::pair{total.x, total.y}, {total.x + 4, total.y + 4}, {total.right() - 5, total.y + 6}})
        for (int dy = 0; dy < 2; ++dy)
            for (int dx = 0; dx < 2; ++dx) EXPECT_EQ(b.at(2 * x + dx, 2 * y + dy), a.at(x, y)) << x << ", " << y;

    // The digits, inside the frame, cover about four times the pixels; an
    // enlarged 1x text would too, but its soft edge would grow with it, while
    // text rendered at twice the height keeps an edge about a pixel wide:
    // a clearly smaller share of its pixels is only partly covered.
    const Rect digits{total.x + 4, total.y + 4, total.width - 8, total.height - 8};
    const Ink inkOne = inkOf(a, digits);
    const Ink inkTwo = inkOf(b, {2 * digits.x, 2 * digits.y, 2 * digits.width, 2 * digits.height});
    ASSERT_GT(inkOne.touched, 100);
    EXPECT_NEAR(static_cast<double>(inkTwo.touched) / inkOne.touched, 4.0, 0.6);
    const double softOne = static_cast<double>(inkOne.partly) / inkOne.touched;
    const double softTwo = static_cast<double>(inkTwo.partly) / inkTwo.touched;
    EXPECT_LT(softTwo, 0.8 * softOne) << "partly covered: " << softTwo << " at scale 2, " << softOne << " at 1";
}

// At scale 2 the window's pictures are drawn from their twins drawn at twice
// the size, pixel for pixel (GO cut along its twin's own white), while the
// game still holds and compares the pictures at their own size.
TEST(DrawingScale, DrawsTheSharpTwinsWhileTheGameKeepsItsOwnPictures) {
    GameHarness game;
    Compositor two(game.window(), game.platform.text(), 2);
    game.window().invalidate(game.window().frame());
    two.paint();
    const Image& b = two.framebuffer();
    struct Case {
        ControlRef control;
        AssetBytes picture;
    };
    const Case cases[] = {{slot(1).button, assets::symbol(1)}, {slot(9).button, assets::symbol(9)},
                          {kRingTable[0], assets::symbol(kRingSymbols[0])}, {图形按钮17, assets::centrePicture()}};
    for (const Case& c : cases) {
        EXPECT_TRUE(std::ranges::equal(readBytes(game.controls(), c.control, prop::kNormalPicture), c.picture))
            << "the game reads the picture at its own size";
        const auto twin = game.platform.images().decode(assets::sharpTwin(c.picture));
        ASSERT_TRUE(twin);
        const Rect r = game.screenRect(c.control);
        ASSERT_EQ(twin->width, 2 * r.width);
        int differ = 0;
        for (int y = 0; y < twin->height; ++y)
            for (int x = 0; x < twin->width; ++x)
                differ += (b.at(2 * r.x + x, 2 * r.y + y) & 0xFFFFFF) != (twin->at(x, y) & 0xFFFFFF);
        EXPECT_EQ(differ, 0) << "pixels not from the twin";
    }
    // GO: where its twin is exact white, the window background shows; every
    // other pixel is the twin's.
    const auto go = game.platform.images().decode(assets::sharpTwin(assets::goPicture()));
    ASSERT_TRUE(go);
    const Rect r = game.screenRect(图形按钮_go);
    int cut = 0, wrong = 0;
    for (int y = 0; y < go->height; ++y)
        for (int x = 0; x < go->width; ++x) {
            const std::uint32_t seen = b.at(2 * r.x + x, 2 * r.y + y) & 0xFFFFFF, own = go->at(x, y) & 0xFFFFFF;
            if (own == 0xFFFFFF) cut += seen != 0xFFFFFF;
            else wrong += seen != own;
        }
    EXPECT_GT(cut, 256 * 256 / 6) << "the white corners are cut away";
    EXPECT_EQ(wrong, 0);
}
