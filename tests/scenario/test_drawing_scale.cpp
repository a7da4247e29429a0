// The main window drawn at scale 2 (a desktop scaled to 200 %) beside the
// same window at scale 1: the same picture at twice the size, with text
// rendered at the larger size rather than enlarged.
#include <gtest/gtest.h>

#include "tests/support/game_harness.h"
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
