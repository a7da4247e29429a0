// Where the main window's controls stand on a touch screen held sideways (a
// phone turned, a tablet): the same 71 controls at the same sizes, arranged
// for a screen wider than tall and for fingers.
//
// The ring stays whole at the top left with the coin total and GO below it
// and room for the page's own buttons beside them;
// the nine slots stand at the right in the upright arrangement's 3 x 3 grid
// of cells, each cell as there (portrait_places.h). The client area is
// 1144 x 660: on a 640 x 360 phone it is shown 0.545 times its size, so
// the squares that take a finger are 44.7 CSS pixels, and GO 69.8.
#pragma once

#include <array>

#include "ui/main_window/portrait_places.h"

namespace landscape {

constexpr int kWidth = 1144;
constexpr int kHeight = 660;
constexpr Point kGrid{476, 24};  // the corner of slot 1's cell

constexpr Point cell(int n) {
    return {kGrid.x + portrait::kCellWidth * ((n - 1) % 3), kGrid.y + portrait::kCellHeight * ((n - 1) / 3)};
}
// A place of the upright cell moved to this arrangement's cell.
constexpr Rect inCell(int n, const Rect& upright) {
    return {upright.x - portrait::cell(n).x + cell(n).x, upright.y - portrait::cell(n).y + cell(n).y, upright.width,
            upright.height};
}

constexpr Rect kRing{8, 8, 452, 450};
constexpr Rect kCoinTotal{16, 504, 136, 136};
constexpr Rect kGo{172, 508, 128, 128};
// Beside GO, under the ring: the room a page with no margin around the game
// puts its own buttons in (WindowLayout::pageControls).
constexpr Rect kPageControls{312, 468, 148, 184};

constexpr std::array<portrait::Placement, 48> placements() {
    std::array<portrait::Placement, 48> all = portrait::kPlacements;
    std::size_t i = 0;
    for (int n = 1; n <= 9; ++n) {
        for (int k = 0; k < 5; ++k, ++i) all[i].place = inCell(n, all[i].place);
    }
    all[i++].place = kRing;
    all[i++].place = kCoinTotal;
    all[i++].place = kGo;
    return all;
}

constexpr auto kPlacements = placements();

}  // namespace landscape
