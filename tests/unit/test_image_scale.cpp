// Smooth resampling: the compositor's enlarged pictures and the presenter's
// frame shrunk to a small screen.
#include <gtest/gtest.h>

#include "graphics/image_scale.h"

namespace {

// Sizes the pixel vector in std::size_t, so width times height is multiplied there rather than in
// int.
Image filled(int width, int height, std::uint32_t colour) {
    return {width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height, colour)};
}

}  // namespace

TEST(ImageScale, KeepsAPlainColourAtEverySize) {
    const Image plain = filled(7, 5, rgb(0xFF, 0x80, 0x00));
    // The sizes cover enlarging, shrinking, the same size, a single pixel and a large ratio that
    // is not a whole number (7 x 5 to 591 x 480).
    for (auto [w, h] : {std::pair{14, 10}, {5, 4}, {7, 5}, {1, 1}, {591, 480}}) {
        const Image out = resampled(plain, w, h);
        EXPECT_TRUE(std::ranges::all_of(out.pixels, [](std::uint32_t p) { return p == rgb(0xFF, 0x80, 0x00); }))
            << w << " x " << h;
    }
}

TEST(ImageScale, AtItsOwnSizeAPictureIsUnchanged) {
    Image picture = filled(4, 3, 0);
    // Each index gets its own colour: i * 0x0A0B0C stays below 2^24 for all twelve pixels, so the
    // OR only adds the opaque top byte.
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) picture.pixels[i] = 0xFF000000u | (i * 0x0A0B0C);
    EXPECT_EQ(resampled(picture, 4, 3).pixels, picture.pixels);
}

TEST(ImageScale, EnlargingKeepsTheCornersAndBlendsTheEdge) {
    // Black | white, doubled: the outer columns keep their colours, the two
    // at the edge lie between them.
    Image edge = filled(2, 1, rgb(0, 0, 0));
    edge.at(1, 0) = rgb(255, 255, 255);
    const Image out = resampled(edge, 4, 1);
    EXPECT_EQ(out.at(0, 0), rgb(0, 0, 0));
    EXPECT_EQ(out.at(3, 0), rgb(255, 255, 255));
    // Only the low byte is compared. The two middle pixels must lie strictly between black and
    // white and rise from left to right.
    EXPECT_GT(out.at(1, 0) & 0xFF, 0u);
    EXPECT_LT(out.at(1, 0) & 0xFF, out.at(2, 0) & 0xFF);
    EXPECT_LT(out.at(2, 0) & 0xFF, 255u);
}

TEST(ImageScale, AnAreaIsTheSameAsThatPartOfTheWhole) {
    Image picture = filled(31, 17, 0);
    // The multiplicative hash scatters the colours, and the OR keeps the top byte opaque whatever
    // the shift leaves.
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) picture.pixels[i] = 0xFF000000u | (i * 2654435761u >> 8);
    const Image whole = resampled(picture, 23, 13);
    Image part = filled(23, 13, 0);
    const Rect area{5, 3, 9, 7};
    // resampleArea must write only the destination pixels inside area, and write exactly what the
    // whole resample gives there; the zeros outside must stay.
    resampleArea(picture, part, area);
    for (int y = 0; y < 13; ++y)
        for (int x = 0; x < 23; ++x)
            EXPECT_EQ(part.at(x, y), area.contains(x, y) ? whole.at(x, y) : 0u) << x << ", " << y;
}
