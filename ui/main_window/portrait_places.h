// Where the main window's controls stand on a phone held upright: the same
// 71 controls at the same sizes, arranged for a screen taller than wide and
// for fingers.
//
// The ring stays whole at the top left, with the heading, the coin total and
// GO in the column beside it; the nine slots stand below in a 3 x 3 grid,
// slot 1 at the top left. Each slot's cell holds its multiple over its figure
// at the left, its bet beside the figure, and under them its minus and plus
// buttons, each taking presses in a square of kFingerSquare around its
// picture. The client area is 660 x 1080: shown 360 CSS pixels wide, that
// square is 44.7 CSS pixels, and GO 69.8.
//
// The ring's own children keep their places in the picture box, and the
// win marker its place until the game lays it on a bet.
#pragma once

#include <array>

#include "graphics/geometry.h"
#include "ui/main_window/controls.h"

namespace portrait {

constexpr int kWidth = 660;
constexpr int kHeight = 1080;
constexpr int kFingerSquare = 82;
constexpr int kBetButtonSize = 32;
constexpr int kReach = (kFingerSquare - kBetButtonSize) / 2;

constexpr int kCellWidth = 220;
constexpr int kCellHeight = 204;
constexpr int kGridTop = 466;

struct Placement {
    ControlRef ref;
    Rect place;
    int reach = 0;
};

// The corner of slot n's cell (1 to 9).
constexpr Point cell(int n) { return {kCellWidth * ((n - 1) % 3), kGridTop + kCellHeight * ((n - 1) / 3)}; }

constexpr Rect multipleAt(int n) { return {cell(n).x + 18, cell(n).y + 4, 80, 29}; }
constexpr Rect figureAt(int n) { return {cell(n).x + 18, cell(n).y + 37, 80, 80}; }
constexpr Rect betAt(int n) { return {cell(n).x + 122, cell(n).y + 49, 80, 56}; }
// The squares that take a finger: minus under the figure, plus under the bet.
constexpr Rect minusSquare(int n) { return {cell(n).x + 18, cell(n).y + 120, kFingerSquare, kFingerSquare}; }
constexpr Rect plusSquare(int n) { return {cell(n).x + 120, cell(n).y + 120, kFingerSquare, kFingerSquare}; }
constexpr Rect pictureIn(const Rect& square) {
    return {square.x + kReach, square.y + kReach, kBetButtonSize, kBetButtonSize};
}

constexpr Rect kRing{8, 8, 452, 450};
constexpr Rect kCoinTotal{492, 164, 136, 136};
constexpr Rect kGo{496, 318, 128, 128};

// Slot by slot, as the game names them: the multiple, the figure, the bet,
// minus and plus.
constexpr ControlRef kMultiples[] = {标签18, 标签17, 标签16, 标签15, 标签14, 标签13, 标签12, 标签11, 标签10};
constexpr ControlRef kFigures[] = {图形按钮01, 图形按钮02, 图形按钮03, 图形按钮04, 图形按钮05,
                                   图形按钮06, 图形按钮07, 图形按钮08, 图形按钮09};
constexpr ControlRef kBets[] = {标签1, 标签2, 标签3, 标签4, 标签5, 标签6, 标签7, 标签8, 标签9};
constexpr ControlRef kMinus[] = {图形按钮27, 图形按钮30, 图形按钮32, 图形按钮34, 图形按钮36,
                                 图形按钮38, 图形按钮42, 图形按钮44, 图形按钮40};
constexpr ControlRef kPlus[] = {图形按钮28, 图形按钮29, 图形按钮31, 图形按钮33, 图形按钮35,
                                图形按钮37, 图形按钮41, 图形按钮43, 图形按钮39};

constexpr std::array<Placement, 48> placements() {
    std::array<Placement, 48> all{};
    std::size_t i = 0;
    for (int n = 1; n <= 9; ++n) {
        all[i++] = {kMultiples[n - 1], multipleAt(n)};
        all[i++] = {kFigures[n - 1], figureAt(n)};
        all[i++] = {kBets[n - 1], betAt(n)};
        all[i++] = {kMinus[n - 1], pictureIn(minusSquare(n)), kReach};
        all[i++] = {kPlus[n - 1], pictureIn(plusSquare(n)), kReach};
    }
    all[i++] = {图片框1, kRing};
    all[i++] = {标签_游戏币总数, kCoinTotal};
    all[i++] = {图形按钮_go, kGo};
    return all;
}

constexpr auto kPlacements = placements();

}  // namespace portrait
