// The dirty region: what is added, clipped, merged and handed out once.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

#include "ui/dirty_region.h"

namespace {

struct Case {
    const char* name;
    std::vector<Rect> added;
    std::vector<Rect> expected;  // in any order
};

const Rect kBounds{0, 0, 100, 80};

// Sorting both lists by x, y, width and height first lets take() hand the areas out in any order.
bool sameAreas(std::vector<Rect> a, std::vector<Rect> b) {
    auto order = [](const Rect& l, const Rect& r) {
        return std::tie(l.x, l.y, l.width, l.height) < std::tie(r.x, r.y, r.width, r.height);
    };
    std::sort(a.begin(), a.end(), order);
    std::sort(b.begin(), b.end(), order);
    return a == b;
}

}  // namespace

TEST(DirtyRegion, ClipsMergesAndHandsOutEachAreaOnce) {
    // Areas that only touch stay apart, and an overlap becomes the bounding box, so in the last
    // case the strip from x 5 to 25 joins both squares into one 30 wide.
    const std::vector<Case> cases = {
        {"one area", {{10, 10, 20, 20}}, {{10, 10, 20, 20}}},
        {"cut to the bounds", {{90, 70, 30, 30}}, {{90, 70, 10, 10}}},
        {"outside the bounds", {{200, 10, 5, 5}}, {}},
        {"empty", {{10, 10, 0, 5}}, {}},
        {"apart", {{0, 0, 10, 10}, {50, 50, 10, 10}}, {{0, 0, 10, 10}, {50, 50, 10, 10}}},
        {"side by side, not overlapping", {{0, 0, 10, 10}, {10, 0, 10, 10}}, {{0, 0, 10, 10}, {10, 0, 10, 10}}},
        {"overlapping", {{0, 0, 10, 10}, {5, 5, 10, 10}}, {{0, 0, 15, 15}}},
        {"inside another", {{0, 0, 40, 40}, {5, 5, 10, 10}}, {{0, 0, 40, 40}}},
        {"a merge that reaches a third", {{0, 0, 10, 10}, {20, 0, 10, 10}, {5, 0, 20, 5}}, {{0, 0, 30, 10}}},
    };
    for (const Case& c : cases) {
        DirtyRegion region(kBounds);
        for (const Rect& r : c.added) region.add(r);
        // empty() must already agree with what survives clipping, so an empty area or one outside
        // the bounds leaves the region empty.
        EXPECT_EQ(region.empty(), c.expected.empty()) << c.name;
        std::vector<Rect> taken = region.take();
        EXPECT_TRUE(sameAreas(taken, c.expected)) << c.name << ": " << taken.size() << " areas";
        // Both checks after take() show it clears the region, so a second take() starts from
        // nothing.
        EXPECT_TRUE(region.empty()) << c.name << ": still dirty after take()";
        EXPECT_TRUE(region.take().empty()) << c.name << ": handed out twice";
    }
}
