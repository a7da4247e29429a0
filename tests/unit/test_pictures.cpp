// The built-in pictures and the sharing on which settlement rests.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "assets/assets.h"
#include "game/state.h"
#include "platform/media/sdl_image_decoder.h"
#include "tests/support/ring_symbols.h"
#include "ui/main_window/controls.h"
#include "ui/main_window/layout.h"
#include "ui/window_layout.h"

namespace {

// Walks the main window's layout in order and returns the first entry for the control; a control
// absent from the layout throws, so a test with a wrong control fails instead of reading garbage.
const LayoutEntry& entryOf(ControlRef control) {
    for (const LayoutEntry& e : mainWindowLayout().controls)
        if (e.ref == control) return e;
    throw std::logic_error("no such control");
}

AssetBytes normalPicture(ControlRef control) { return entryOf(control).pictures.normal(); }

// Compares the two pictures byte by byte, lengths included, so equal content counts as the same
// even when the bytes live in different storage.
bool same(AssetBytes a, AssetBytes b) { return std::ranges::equal(a, b); }

}  // namespace

// Positions run 1 to kRingSize. For each one, the tile's normal picture must match exactly one
// slot's button, the slot whose number kRingSymbols gives for that position, and differ from all
// the others.
TEST(Pictures, EveryTileSharesItsSlotsPictureAndNoOther) {
    for (int p = 1; p <= kRingSize; ++p) {
        AssetBytes tile = normalPicture(kRingTable[p - 1]);
        ASSERT_FALSE(tile.empty());
        for (int n = 1; n <= kSlotCount; ++n) {
            EXPECT_EQ(same(tile, normalPicture(slot(n).button)), n == kRingSymbols[p - 1])
                << "position " << p << " against slot " << n;
        }
        // Equal bytes are not enough here: the data pointers must be the same, so tile and slot
        // show one stored asset.
        EXPECT_EQ(tile.data(), normalPicture(slot(kRingSymbols[p - 1]).button).data()) << "one asset, not a copy";
    }
}

TEST(Pictures, HaveTheirFormatsAndSizes) {
    struct Case {
        AssetBytes bytes;
        const char* magic;
        int width, height;
    };
    // Each case gives the leading bytes its format must start with, and the width and height it
    // must decode to.
    const Case cases[] = {
        {assets::symbol(1), "GIF89a", 80, 80},     {assets::symbol(9), "GIF89a", 80, 80},
        {assets::plusPicture(), "GIF89a", 32, 32}, {assets::minusHoverPicture(), "GIF89a", 32, 32},
        {assets::goPicture(), "GIF89a", 128, 128}, {assets::goHoverPicture(), "GIF89a", 128, 128},
        {assets::centrePicture(), "\xFF\xD8", 255, 170},
        {assets::ringBackground(), "\xFF\xD8", 450, 448},
        {assets::windowBackground(), "\xFF\xD8", 855, 720},
    };
    SdlImageDecoder decoder;
    for (const Case& c : cases) {
        std::string magic(c.magic);
        // Guards the prefix comparison below from reading past the end of a short asset.
        ASSERT_GE(c.bytes.size(), magic.size());
        // Casts each literal char to uint8_t before comparing, because a char such as the high
        // bytes in these literals may be negative where char is signed.
        EXPECT_TRUE(std::equal(magic.begin(), magic.end(), c.bytes.begin(),
                               [](char m, std::uint8_t b) { return static_cast<std::uint8_t>(m) == b; }));
        auto image = decoder.decode(c.bytes);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->width, c.width);
        EXPECT_EQ(image->height, c.height);
    }
    // The icon container has a fixed byte length and holds six images, which the next test
    // combines with the separate PNGs.
    EXPECT_EQ(assets::windowIcon().size(), 10134u);
    EXPECT_EQ(decoder.decodeIcons(assets::windowIcon()).size(), 6u);
}

TEST(Pictures, TheIconComesAtEverySizeFrom16To256) {
    SdlImageDecoder decoder;
    std::vector<int> sizes;
    for (const Image& image : decoder.decodeIcons(assets::windowIcon())) {
        EXPECT_EQ(image.width, image.height);
        sizes.push_back(image.width);
    }
    // The PNG signature puts 'P' at index 1. The alpha sits in the pixel's top byte, so a clear
    // top-left corner and an opaque centre show a round shape.
    for (AssetBytes png : assets::windowIconImages()) {
        ASSERT_GE(png.size(), 8u);
        EXPECT_EQ(png[1], 'P');
        auto image = decoder.decode(png);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->width, image->height);
        EXPECT_EQ(image->at(0, 0) >> 24, 0u) << "a round badge: the corners are clear";
        EXPECT_EQ(image->at(image->width / 2, image->height / 2) >> 24, 0xFFu);
        sizes.push_back(image->width);
    }
    // Sorts the sizes, then drops duplicates so that sizes found both in the container and among
    // the PNGs count once.
    std::ranges::sort(sizes);
    auto [first, last] = std::ranges::unique(sizes);
    sizes.erase(first, last);
    EXPECT_EQ(sizes, (std::vector<int>{16, 24, 32, 48, 64, 128, 256}));
}

TEST(Pictures, NineDifferentFigures) {
    // Checks every unordered pair of the nine symbols once, since b starts after a.
    for (int a = 1; a <= kSlotCount; ++a)
        for (int b = a + 1; b <= kSlotCount; ++b) EXPECT_FALSE(same(assets::symbol(a), assets::symbol(b))) << a << "," << b;
}

TEST(Pictures, GifsDrawTheirTransparentIndexAsWhite) {
    SdlImageDecoder decoder;
    for (AssetBytes gif : {assets::symbol(3), assets::plusPicture(), assets::goPicture()}) {
        auto image = decoder.decode(gif);
        ASSERT_TRUE(image);
        // The top-left pixel of each of these GIFs is transparent in the file, and it decodes to
        // opaque white with every channel at 0xFF.
        EXPECT_EQ(image->at(0, 0), 0xFFFFFFFFu);
    }
}

// Each of the window's pictures has a twin drawn at twice its size, of the
// same format; a twin has none of its own, nor has anything else.
TEST(Pictures, EveryWindowPictureHasATwinAtTwiceItsSize) {
    SdlImageDecoder decoder;
    std::vector<AssetBytes> pictures = {assets::plusPicture(),      assets::plusHoverPicture(), assets::minusPicture(),
                                        assets::minusHoverPicture(), assets::goPicture(),       assets::goHoverPicture(),
                                        assets::centrePicture(),     assets::ringBackground(),  assets::windowBackground()};
    for (int n = 1; n <= kSlotCount; ++n) pictures.push_back(assets::symbol(n));
    for (AssetBytes picture : pictures) {
        // A twin keeps the first two bytes of its source, enough to tell the formats in use apart,
        // and decodes to exactly double each side.
        const AssetBytes twin = assets::sharpTwin(picture);
        ASSERT_FALSE(twin.empty());
        EXPECT_TRUE(std::equal(twin.begin(), twin.begin() + 2, picture.begin())) << "the same format";
        const auto one = decoder.decode(picture), two = decoder.decode(twin);
        ASSERT_TRUE(one && two);
        EXPECT_EQ(two->width, 2 * one->width);
        EXPECT_EQ(two->height, 2 * one->height);
        EXPECT_TRUE(assets::sharpTwin(twin).empty()) << "a twin has no twin";
    }
    // A sound, the icon and an empty span have no twin, so sharpTwin answers with an empty span
    // rather than failing.
    EXPECT_TRUE(assets::sharpTwin(assets::stepSound()).empty());
    EXPECT_TRUE(assets::sharpTwin(assets::windowIcon()).empty());
    EXPECT_TRUE(assets::sharpTwin({}).empty());
    // The copy lives in a new buffer, yet it gets the very same twin, so the lookup goes by
    // content and not by address.
    const std::vector<std::uint8_t> copy(assets::symbol(3).begin(), assets::symbol(3).end());
    EXPECT_EQ(assets::sharpTwin(copy).data(), assets::sharpTwin(assets::symbol(3)).data()) << "found by its bytes";
}
