/*
 * Keeps changed rectangles clipped to the bounds: add grows the first held rectangle it overlaps,
 * and take unites each held rectangle with every merged one it meets.
 */
#include "ui/dirty_region.h"

void DirtyRegion::add(const Rect& area) {
    Rect r = area.intersected(bounds_);
    if (r.empty()) return;
    for (Rect& held : areas_) {
        if (!held.intersected(r).empty()) {
            held = held.united(r);
            return;
        }
    }
    areas_.push_back(r);
}

std::vector<Rect> DirtyRegion::take() {
    std::vector<Rect> merged;
    for (const Rect& area : areas_) {
        Rect current = area;
        // After each union the scan starts over, because the larger rectangle may now meet one
        // already passed over.
        for (bool again = true; again;) {
            again = false;
            for (auto it = merged.begin(); it != merged.end(); ++it) {
                if (!it->intersected(current).empty()) {
                    current = current.united(*it);
                    // Erasing invalidates the iterator, hence the break.
                    merged.erase(it);
                    again = true;
                    break;
                }
            }
        }
        merged.push_back(current);
    }
    areas_.clear();
    return merged;
}
