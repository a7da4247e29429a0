// The desktop window's whole-number scale: from the desktop's resolution,
// and lowered to what the screen has room for.
#include <gtest/gtest.h>

#include "graphics/window_scale.h"

namespace {

constexpr int kLargest = 4;
constexpr int kGameWidth = 839, kGameHeight = 681;

}  // namespace

TEST(WindowScale, FollowsTheDesktopsResolution) {
    struct Case {
        int dpi;
        int scale;
    };
    // Windows' steps of 25 % (96 dpi each), and a desktop that says nothing.
    constexpr Case kCases[] = {{0, 1},   {-5, 1},  {96, 1},  {120, 1}, {143, 1}, {144, 2}, {168, 2},
                               {192, 2}, {216, 2}, {239, 2}, {240, 3}, {288, 3}, {336, 4}, {384, 4},
                               {480, 4}, {960, 4}};
    for (const Case& c : kCases) EXPECT_EQ(window_scale::scaleForDpi(c.dpi, kLargest), c.scale) << c.dpi << " dpi";
}

TEST(WindowScale, NeverExceedsTheLargestScale) {
    EXPECT_EQ(window_scale::scaleForDpi(480, 2), 2);
    EXPECT_EQ(window_scale::scaleForDpi(192, 1), 1);
}

TEST(WindowScale, IsLoweredToWhatTheScreensRoomHolds) {
    struct Case {
        int wanted, roomWidth, roomHeight;
        int scale;
    };
    constexpr Case kCases[] = {
        {2, 1920, 1400, 2},  // 1678 x 1362 fits
        {2, 1920, 1361, 1},  // one row short
        {2, 1677, 1400, 1},  // one column short
        {3, 2560, 1400, 2},  // 2517 x 2043 does not, twice the size does
        {4, 3840, 2760, 4},  // 3356 x 2724 fits
        {2, 800, 600, 1},    // smaller than the game: the frame is shrunk instead
        {2, 0, 0, 2},        // room not known: the wanted scale stands
        {1, 1920, 1080, 1},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(window_scale::largestScaleThatFits(c.wanted, kGameWidth, kGameHeight, c.roomWidth, c.roomHeight),
                  c.scale)
            << "scale " << c.wanted << " in " << c.roomWidth << " x " << c.roomHeight;
}
