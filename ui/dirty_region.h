// The areas of the screen that changed since they were last painted.
//
// A rectangle that touches or lies inside one already held is merged into
// it, so that one change never paints twice; take() folds the rectangles
// once more (merging can make two of them overlap) and empties the region.
// Nothing outside the bounds is kept.
#pragma once

#include <vector>

#include "graphics/geometry.h"

class DirtyRegion {
public:
    explicit DirtyRegion(Rect bounds = {}) : bounds_(bounds) {}

    void setBounds(const Rect& bounds) { bounds_ = bounds; }
    void add(const Rect& area);
    // The areas, none overlapping another; the region is empty afterwards.
    std::vector<Rect> take();
    bool empty() const { return areas_.empty(); }

private:
    Rect bounds_;
    std::vector<Rect> areas_;
};
