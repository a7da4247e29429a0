// More contrast for a player who asks for it: the labels' white texts get a
// dark outline that stands at least 4.5:1 against them; by default the
// labels keep their colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/support/game_harness.h"
#include "tests/support/number_ink.h"
#include "ui/label_text.h"

namespace {

// The relative luminance of a colour, as contrast ratios count it.
double luminance(std::uint32_t rgb) {
    const auto channel = [](std::uint32_t v) {
        const double c = v / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel((rgb >> 16) & 0xFF) + 0.7152 * channel((rgb >> 8) & 0xFF) + 0.0722 * channel(rgb & 0xFF);
}

double contrast(std::uint32_t a, std::uint32_t b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The label's pixels that are the text's own (fully white) and those of the
// ring around them (as dark as the outline), and for the text's edge the
// least contrast between a white pixel and the darkest pixel within a few
// pixels outward of it (past the smoothed edge, the outline if there is one).
struct TextAndRing {
    int text = 0, ring = 0;
    double leastContrast = 99;
};

TextAndRing textAndRing(GameHarness& game, ControlRef label) {
    const Rect r = game.screenRect(label);
    const Rect inside{r.x + 1, r.y + 1, r.width - 2, r.height - 2};
    TextAndRing found;
    for (int y = inside.y; y < inside.bottom(); ++y) {
        for (int x = inside.x; x < inside.right(); ++x) {
            const std::uint32_t p = game.pixel(x, y);
            if (luminance(p) < 0.02) ++found.ring;
            if (p != 0xFFFFFF) continue;
            ++found.text;
            for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                // Where the text ends: the next pixel is plainly not white.
                if (!inside.contains(x + dx, y + dy) || luminance(game.pixel(x + dx, y + dy)) > 0.8) continue;
                double darkest = 1.0;
                std::uint32_t darkestPixel = p;
                bool whiteAgain = false;  // a pixel of the face's own smoothing inside a figure, not its edge
                for (int k = 1; k <= kOutlineWidth + 2 && inside.contains(x + k * dx, y + k * dy); ++k) {
                    const std::uint32_t q = game.pixel(x + k * dx, y + k * dy);
                    whiteAgain |= luminance(q) > 0.9;
                    if (luminance(q) < darkest) darkest = luminance(q), darkestPixel = q;
                }
                if (!whiteAgain) found.leastContrast = std::min(found.leastContrast, contrast(p, darkestPixel));
            }
        }
    }
    return found;
}

HeadlessPlatform::Options moreContrast() {
    HeadlessPlatform::Options options;
    options.moreContrast = true;
    return options;
}

}  // namespace

TEST(HighContrast, TheBetDigitsStandOutOfADarkOutline) {
    GameHarness game(moreContrast());
    game.click(slot(1).plus, 88);
    for (ControlRef label : {slot(1).betLabel, 标签_游戏币总数, 标签_赢得的游戏币, slot(9).multiplierLabel}) {
        const TextAndRing found = textAndRing(game, label);
        EXPECT_GT(found.text, 20) << "control " << label.control;
        EXPECT_GT(found.ring, found.text / 4) << "control " << label.control;
        EXPECT_GE(found.leastContrast, 4.5) << "control " << label.control;
    }
}

TEST(HighContrast, ByDefaultTheLabelsKeepTheirColours) {
    GameHarness game;
    game.click(slot(1).plus, 88);
    for (ControlRef label : {slot(1).betLabel, 标签_游戏币总数, slot(9).multiplierLabel}) {
        const TextAndRing found = textAndRing(game, label);
        EXPECT_GT(found.text, 20) << "control " << label.control;
        EXPECT_EQ(found.ring, 0) << "control " << label.control;
    }
}

// The outline is counted in the room a number has: a large total still
// shows every figure.
TEST(HighContrast, ALargeOutlinedTotalStillShowsWhole) {
    GameHarness game(moreContrast());
    for (const char* total : {"12673", "9999999"})
        EXPECT_EQ(numberShowsWhole(game, 标签_游戏币总数, total, kLabelMargin), "");
}
