// The main window's layout: all 71 controls as one table.
//
// The rows follow the stacking order, topmost first within each parent; the
// ring tiles, the centre picture and the pending win stand in the picture
// box 图片框1 and their places are in its client area.
#include "assets/assets.h"
#include "ui/main_window/controls.h"
#include "ui/main_window/layout.h"
#include "ui/main_window/landscape_places.h"
#include "ui/main_window/portrait_places.h"

namespace {

// The default ControlRef, given as the parent of every control that stands on the window itself
// rather than inside the picture box 图片框1.
constexpr ControlRef kWindow{};

// The last member of each of the three PictureSets below, so the plus discs, the minus discs and
// GO all share it. It has the same value as kWhite but is kept under its own name for this role.
constexpr std::uint32_t kWhiteKey = 0x00FFFFFF;
// kOrange is used by the coin total and pending win looks. kYellow is used by the bet, marker and
// multiple looks. kWhite appears in all five of those looks.
constexpr std::uint32_t kOrange = 0xFF8000;
constexpr std::uint32_t kYellow = 0xFBC933;
constexpr std::uint32_t kWhite = 0xFFFFFF;

// Used by the nine bet labels 标签1 to 标签9. kMarkerLook turns off its bool, and kMultiplierLook
// lowers its last value from 48 to 19.
constexpr LabelLook kBetLook{kYellow, kWhite, true, 48};
// The win marker has the bet labels' colours and font but no border.
constexpr LabelLook kMarkerLook{kYellow, kWhite, false, 48};
// Same colours and border as the bet look, with 19 in place of 48, for the nine 80 x 29 multiple
// labels ×2 to ×50.
constexpr LabelLook kMultiplierLook{kYellow, kWhite, true, 19};
constexpr LabelLook kCoinTotalLook{kOrange, kWhite, true, 48};
// The pending win inside 图片框1 is orange like the coin total, but has no border.
constexpr LabelLook kPendingWinLook{kOrange, kWhite, false, 48};
// Only the picture box 图片框1 uses this look. Its last value is 0, where every label look has 19 or
// 48.
constexpr LabelLook kBoxLook{0xF0F0F0, 0x000000, true, 0};

// Pressed looks like normal on the discs; none has a disabled picture, so a
// disabled GO keeps its normal look.
constexpr PictureSet kPlusPictures{assets::plusPicture, assets::plusHoverPicture, assets::plusPicture, nullptr, kWhiteKey};
// Shared by all nine minus buttons, as kPlusPictures is by the nine plus buttons. The two sets
// differ only in their pictures.
constexpr PictureSet kMinusPictures{assets::minusPicture, assets::minusHoverPicture, assets::minusPicture, nullptr, kWhiteKey};
constexpr PictureSet kGoPictures{assets::goPicture, assets::goHoverPicture, assets::goPicture, nullptr, kWhiteKey};

// Every tile of a symbol and its slot button are given the very same asset.
template <int Slot>
AssetBytes symbol() { return assets::symbol(Slot); }

// The desktop arrangement, and the base that the touch arrangements copy. Row i must be control i
// + 1 of the main window, which the static_asserts below enforce, so a row cannot be moved without
// renumbering its control. Fields not named keep LayoutEntry's defaults: timers are given no
// place, and only the win marker starts hidden. The table is constexpr so that arranged() and the
// checks can read it at compile time.
constexpr LayoutEntry kControls[] = {
    {.ref = 标签_中奖, .name = "标签_中奖", .kind = ControlKind::Label, .parent = kWindow, .place = {8, 8, 80, 56}, .visible = false, .text = "00", .look = kMarkerLook},
    {.ref = 时钟4, .name = "时钟4", .kind = ControlKind::Timer, .parent = kWindow, .event = EventKind::Periodic},
    {.ref = 时钟3, .name = "时钟3", .kind = ControlKind::Timer, .parent = kWindow, .event = EventKind::Periodic},
    {.ref = 标签10, .name = "标签10", .kind = ControlKind::Label, .parent = kWindow, .place = {736, 466, 80, 29}, .text = "×2", .look = kMultiplierLook},
    {.ref = 标签11, .name = "标签11", .kind = ControlKind::Label, .parent = kWindow, .place = {648, 466, 80, 29}, .text = "×3", .look = kMultiplierLook},
    {.ref = 标签12, .name = "标签12", .kind = ControlKind::Label, .parent = kWindow, .place = {560, 466, 80, 29}, .text = "×5", .look = kMultiplierLook},
    {.ref = 标签13, .name = "标签13", .kind = ControlKind::Label, .parent = kWindow, .place = {472, 466, 80, 29}, .text = "×8", .look = kMultiplierLook},
    {.ref = 标签14, .name = "标签14", .kind = ControlKind::Label, .parent = kWindow, .place = {384, 466, 80, 29}, .text = "×10", .look = kMultiplierLook},
    {.ref = 标签15, .name = "标签15", .kind = ControlKind::Label, .parent = kWindow, .place = {296, 466, 80, 29}, .text = "×15", .look = kMultiplierLook},
    {.ref = 标签16, .name = "标签16", .kind = ControlKind::Label, .parent = kWindow, .place = {208, 466, 80, 29}, .text = "×20", .look = kMultiplierLook},
    {.ref = 标签17, .name = "标签17", .kind = ControlKind::Label, .parent = kWindow, .place = {120, 466, 80, 29}, .text = "×30", .look = kMultiplierLook},
    {.ref = 标签18, .name = "标签18", .kind = ControlKind::Label, .parent = kWindow, .place = {32, 466, 80, 29}, .text = "×50", .look = kMultiplierLook},
    {.ref = 标签_游戏币总数, .name = "标签_游戏币总数", .kind = ControlKind::Label, .parent = kWindow, .place = {679, 172, 136, 136}, .text = "100", .look = kCoinTotalLook},
    {.ref = 图形按钮43, .name = "图形按钮43", .kind = ControlKind::PicBtn, .parent = kWindow, .place = {689, 648, 32, 32}, .pictures = kPlusPictures, .cursor = Cursor::Hand, .event = EventKind::Clicked},
    {.ref = 图形按钮44, .name = "图形按钮44", .kind = ControlKind::PicBtn, .parent = kWindow, .place = {655, 648, 32, 32}, .pictures = kMinusPictures, .cursor = Cursor::Hand, .event = EventKind::Clicked},
    {.ref = 图形按钮41, .name = "图形按钮41", .kind = ControlKind::PicBtn, .parent = kWindow, .place = {602, 649, 32, 32}, .pictures = kPlusPictures, .cursor = Cursor::Hand, .event = EventKind::Clicked},
    {.ref = 图形按钮42, .name = "图形按钮42", .kind = ControlKind::PicBtn, .parent = kWindow, .place = {568, 649, 32, 32}, .pictures = kMinusPictures, .cursor = Cursor::Hand, .event = EventKind::Clicked},
    {.ref = 图形按钮39, .name = "图形按钮39", .kind = ControlKind::PicBtn, .parent = kWindow, .place = {778, 649, 32, 32}, .pictures = kPlusPictures, .cursor = Cursor::Hand, .event = EventKind::Clicked},
    {.ref = 图形按钮40, .name = "图形按钮40", .kind = ControlKind::PicBtn, .parent = kWindow, .place = {744, 649, 32, 32}, .pictures = kMinusPictures, .cursor = Cursor::Hand, .event = EventKind::Clicked},
    {.ref = 图形按钮37, .name = "图形按钮37", .kind = ControlKind::PicBtn, .parent = kWindow, .place = {513, 649, 32, 32}, .pictures = kPlusPictures, .cursor = Cursor::Hand, .event = EventKind::Clicked},
    {.ref = 图形按钮38, .name = "图形按钮38", .kind = ControlKind::PicBtn, .parent = kWindow, .place = {479, 649, 32, 32}, .pictures = kMinusPictures, .cursor = Cursor::Hand, .event = EventKind::Clicked},
    {.ref = 图形按钮35, .name = "图形按钮35", .kind = ControlKind::PicBtn, .parent = kWindow, .place = {426, 649, 32, 32}, .pictures = kPlusPictures, .cursor = Cursor::Hand, .event = EventKind::Clicked},
    {.ref = 图形按钮36, .name = "图形按钮36", .kind = ControlKind::PicBtn, .parent = kWindow, .place = {392, 649, 32, 32}, .pictures = kMinusPictures, .cursor = Cursor::Hand, .event = EventKind::Clicked},
    {.ref = 图形按钮33, .name = "图形按钮33", .kind = ControlKind::PicBtn, .parent = kWindow, .place = {338, 649, 32, 32}, .pictures = kPlusPictures, .cursor = Cursor::Hand, .event = EventKind::Clicked},
    {.ref = 图形按钮34, .name = "图形按钮34", .kind = ControlKind::PicBtn, .parent = kWindow, .place = {304, 649, 32, 32}, .pictures = kMinusPictures, .cursor = Cursor::Hand, .event = EventKind::Clicked},
    {.ref = 图形按钮31, .name = "图形按钮31", .kind = ControlKind::PicBtn, .parent = kWindow, .place = {250, 649, 32, 32}, .pictures = kPlusPictures, .cursor = Cursor::Hand, .event = EventKind::Clicked},
    {.ref = 图形按钮32, .name = "图形按钮32", .kind = ControlKind::PicBtn, .parent = kWindow, .place = {216, 649, 32, 32}, .pictures = kMinusPictures, .cursor = Cursor::Hand, .event = EventKind::Clicked},
    {.ref = 图形按钮29, .name = "图形按钮29", .kind = ControlKind::PicBtn, .parent = kWindow, .place = {161, 649, 32, 32}, .pictures = kPlusPictures, .cursor = Cursor::Hand, .event = EventKind::Clicked},
    {.ref = 图形按钮30, .name = "图形按钮30", .kind = ControlKind::PicBtn, .parent = kWindow, .place = {127, 649, 32, 32}, .pictures = kMinusPictures, .cursor = Cursor::Hand, .event = EventKind::Clicked},
    {.ref = 图形按钮28, .name = "图形按钮28", .kind = ControlKind::PicBtn, .parent = kWindow, .place = {73, 649, 32, 32}, .pictures = kPlusPictures, .cursor = Cursor::Hand, .event = EventKind::Clicked},
    {.ref = 图形按钮27, .name = "图形按钮27", .kind = ControlKind::PicBtn, .parent = kWindow, .place = {39, 649, 32, 32}, .pictures = kMinusPictures, .cursor = Cursor::Hand, .event = EventKind::Clicked},
    {.ref = 标签9, .name = "标签9", .kind = ControlKind::Label, .parent = kWindow, .place = {736, 589, 80, 56}, .text = "00", .look = kBetLook},
    {.ref = 标签8, .name = "标签8", .kind = ControlKind::Label, .parent = kWindow, .place = {648, 589, 80, 56}, .text = "00", .look = kBetLook},
    {.ref = 标签7, .name = "标签7", .kind = ControlKind::Label, .parent = kWindow, .place = {560, 589, 80, 56}, .text = "00", .look = kBetLook},
    {.ref = 标签6, .name = "标签6", .kind = ControlKind::Label, .parent = kWindow, .place = {472, 589, 80, 56}, .text = "00", .look = kBetLook},
    {.ref = 标签5, .name = "标签5", .kind = ControlKind::Label, .parent = kWindow, .place = {384, 589, 80, 56}, .text = "00", .look = kBetLook},
    {.ref = 标签4, .name = "标签4", .kind = ControlKind::Label, .parent = kWindow, .place = {296, 589, 80, 56}, .text = "00", .look = kBetLook},
    {.ref = 标签3, .name = "标签3", .kind = ControlKind::Label, .parent = kWindow, .place = {208, 589, 80, 56}, .text = "00", .look = kBetLook},
    {.ref = 标签2, .name = "标签2", .kind = ControlKind::Label, .parent = kWindow, .place = {120, 589, 80, 56}, .text = "00", .look = kBetLook},
    {.ref = 标签1, .name = "标签1", .kind = ControlKind::Label, .parent = kWindow, .place = {32, 589, 80, 56}, .text = "00", .look = kBetLook},
    {.ref = 图形按钮06, .name = "图形按钮06", .kind = ControlKind::PicBtn, .parent = kWindow, .place = {472, 501, 80, 80}, .pictures = {&symbol<6>}},
    {.ref = 图形按钮07, .name = "图形按钮07", .kind = ControlKind::PicBtn, .parent = kWindow, .place = {560, 501, 80, 80}, .pictures = {&symbol<7>}},
    {.ref = 图形按钮08, .name = "图形按钮08", .kind = ControlKind::PicBtn, .parent = kWindow, .place = {648, 501, 80, 80}, .pictures = {&symbol<8>}},
    {.ref = 图形按钮09, .name = "图形按钮09", .kind = ControlKind::PicBtn, .parent = kWindow, .place = {736, 501, 80, 80}, .pictures = {&symbol<9>}},
    {.ref = 图形按钮01, .name = "图形按钮01", .kind = ControlKind::PicBtn, .parent = kWindow, .place = {32, 501, 80, 80}, .pictures = {&symbol<1>}},
    {.ref = 图形按钮04, .name = "图形按钮04", .kind = ControlKind::PicBtn, .parent = kWindow, .place = {296, 501, 80, 80}, .pictures = {&symbol<4>}},
    {.ref = 图形按钮02, .name = "图形按钮02", .kind = ControlKind::PicBtn, .parent = kWindow, .place = {120, 501, 80, 80}, .pictures = {&symbol<2>}},
    {.ref = 图形按钮03, .name = "图形按钮03", .kind = ControlKind::PicBtn, .parent = kWindow, .place = {208, 501, 80, 80}, .pictures = {&symbol<3>}},
    {.ref = 图形按钮05, .name = "图形按钮05", .kind = ControlKind::PicBtn, .parent = kWindow, .place = {384, 501, 80, 80}, .pictures = {&symbol<5>}},
    {.ref = 图片框1, .name = "图片框1", .kind = ControlKind::PicBox, .parent = kWindow, .place = {199, 10, 452, 450}, .look = kBoxLook, .pictures = {assets::ringBackground}},
    {.ref = 时钟2, .name = "时钟2", .kind = ControlKind::Timer, .parent = kWindow, .event = EventKind::Periodic},
    {.ref = 时钟1, .name = "时钟1", .kind = ControlKind::Timer, .parent = kWindow, .event = EventKind::Periodic},
    {.ref = 图形按钮_go, .name = "图形按钮_go", .kind = ControlKind::PicBtn, .parent = kWindow, .place = {680, 326, 128, 128}, .pictures = kGoPictures, .cursor = Cursor::Hand, .event = EventKind::Clicked},
    {.ref = 标签_赢得的游戏币, .name = "标签_赢得的游戏币", .kind = ControlKind::Label, .parent = 图片框1, .place = {97, 272, 256, 80}, .text = "0", .look = kPendingWinLook},
    {.ref = 图形按钮17, .name = "图形按钮17", .kind = ControlKind::PicBtn, .parent = 图片框1, .place = {98, 94, 255, 170}, .pictures = {assets::centrePicture}},
    {.ref = 图形按钮9, .name = "图形按钮9", .kind = ControlKind::PicBtn, .parent = 图片框1, .place = {361, 360, 80, 80}, .pictures = {&symbol<4>}},
    {.ref = 图形按钮10, .name = "图形按钮10", .kind = ControlKind::PicBtn, .parent = 图片框1, .place = {273, 360, 80, 80}, .pictures = {&symbol<7>}},
    {.ref = 图形按钮11, .name = "图形按钮11", .kind = ControlKind::PicBtn, .parent = 图片框1, .place = {185, 360, 80, 80}, .pictures = {&symbol<9>}},
    {.ref = 图形按钮12, .name = "图形按钮12", .kind = ControlKind::PicBtn, .parent = 图片框1, .place = {97, 360, 80, 80}, .pictures = {&symbol<8>}},
    {.ref = 图形按钮13, .name = "图形按钮13", .kind = ControlKind::PicBtn, .parent = 图片框1, .place = {9, 360, 80, 80}, .pictures = {&symbol<2>}},
    {.ref = 图形按钮8, .name = "图形按钮8", .kind = ControlKind::PicBtn, .parent = 图片框1, .place = {361, 272, 80, 80}, .pictures = {&symbol<9>}},
    {.ref = 图形按钮14, .name = "图形按钮14", .kind = ControlKind::PicBtn, .parent = 图片框1, .place = {9, 272, 80, 80}, .pictures = {&symbol<9>}},
    {.ref = 图形按钮7, .name = "图形按钮7", .kind = ControlKind::PicBtn, .parent = 图片框1, .place = {361, 184, 80, 80}, .pictures = {&symbol<6>}},
    {.ref = 图形按钮15, .name = "图形按钮15", .kind = ControlKind::PicBtn, .parent = 图片框1, .place = {9, 184, 80, 80}, .pictures = {&symbol<7>}},
    {.ref = 图形按钮6, .name = "图形按钮6", .kind = ControlKind::PicBtn, .parent = 图片框1, .place = {361, 96, 80, 80}, .pictures = {&symbol<8>}},
    {.ref = 图形按钮16, .name = "图形按钮16", .kind = ControlKind::PicBtn, .parent = 图片框1, .place = {9, 96, 80, 80}, .pictures = {&symbol<6>}},
    {.ref = 图形按钮5, .name = "图形按钮5", .kind = ControlKind::PicBtn, .parent = 图片框1, .place = {361, 8, 80, 80}, .pictures = {&symbol<3>}},
    {.ref = 图形按钮4, .name = "图形按钮4", .kind = ControlKind::PicBtn, .parent = 图片框1, .place = {273, 8, 80, 80}, .pictures = {&symbol<9>}},
    {.ref = 图形按钮3, .name = "图形按钮3", .kind = ControlKind::PicBtn, .parent = 图片框1, .place = {185, 8, 80, 80}, .pictures = {&symbol<1>}},
    {.ref = 图形按钮2, .name = "图形按钮2", .kind = ControlKind::PicBtn, .parent = 图片框1, .place = {97, 8, 80, 80}, .pictures = {&symbol<8>}},
    {.ref = 图形按钮1, .name = "图形按钮1", .kind = ControlKind::PicBtn, .parent = 图片框1, .place = {9, 8, 80, 80}, .pictures = {&symbol<5>}},
};

// Row i holds control i + 1 of the main window: the window finds a control
// by its number.
constexpr bool rowsFollowTheControlNumbers() {
    // Checks each row in turn. With 71 rows, this requires that row 0 (标签_中奖) be control 1 and row
    // 70 (图形按钮1) be control 71.
    for (std::size_t i = 0; i < std::size(kControls); ++i) {
        // A row of another window, or one out of sequence, fails the whole check at the first
        // mismatch.
        if (kControls[i].ref.window != kMainWindow || kControls[i].ref.control != i + 1) return false;
    }
    return true;
}
// Evaluated at compile time, so a reordered or renumbered row stops the build instead of making
// the window find the wrong control.
static_assert(rowsFollowTheControlNumbers(), "a row of the layout is not in its control's place");
// arranged() returns exactly this many rows. The 48 places per arrangement must match the controls
// left from these 71 once the 18 children of 图片框1, the four timers and the win marker are set
// aside.
static_assert(std::size(kControls) == 71);

// The client size works out as 855 − 2 × 8 = 839 wide and 720 − 31 − 8 = 681 high. No finger
// square or page-controls room is given here; the two touch layouts below add them.
const WindowLayout kMainWindowLayout{
    kMainWindow,
    "Lumeko大转盘1.0",
    839, 681,  // the outer 855 x 720 less a frame of 8 at the sides and bottom and a 31 caption
    assets::windowBackground,
    assets::windowIcon,
    kControls,
    false,
    assets::sharpTwin,
};

// An arrangement for fingers: the same rows, each control moved to its
// place there where it has one.
template <std::size_t N>
constexpr std::array<LayoutEntry, std::size(kControls)> arranged(const std::array<portrait::Placement, N>& places) {
    // Value-initialised so that every element is valid in a constant expression before the desktop
    // row overwrites it.
    std::array<LayoutEntry, std::size(kControls)> rows{};
    for (std::size_t i = 0; i < std::size(kControls); ++i) {
        rows[i] = kControls[i];
        // Scans every place for the row's control. Rows with no place (timers, the win marker,
        // children of 图片框1) keep their desktop place and reach. If a control were listed twice the
        // last match would win, but everyControlPlacedOnce rules that out.
        for (const portrait::Placement& p : places) {
            // Matches on the control number alone. rowsFollowTheControlNumbers already requires
            // every row to belong to kMainWindow.
            if (p.ref.control != kControls[i].ref.control) continue;
            rows[i].place = p.place;
            // The reach comes along with the place, so the upright minus and plus buttons get
            // kReach, (82 − 32) / 2 = 25, around their 32 x 32 picture.
            rows[i].reach = p.reach;
        }
    }
    return rows;
}

// Both are computed at compile time. The sideways places are the upright ones, with each slot's
// five controls shifted from its upright cell to its cell in the landscape grid.
constexpr auto kPortraitControls = arranged(portrait::kPlacements);
constexpr auto kLandscapeControls = arranged(landscape::kPlacements);

// Every control that moves keeps its size; no two things to press, nor a
// thing to press and a label, overlap; everything stays on the window.
constexpr Rect reachOf(const LayoutEntry& e) {
    // Grows the place by reach on every side. Upright slot 1: cell (0, 466), minus square (18,
    // 586, 82, 82), picture (43, 611, 32, 32) with reach 25, so reachOf gives back (18, 586, 82,
    // 82). With reach 0 the result is the place itself.
    return {e.place.x - e.reach, e.place.y - e.reach, e.place.width + 2 * e.reach, e.place.height + 2 * e.reach};
}

// A half-open test. Rectangles that only share an edge do not overlap, so a place ending at x =
// 310 and one starting at x = 310 both pass.
constexpr bool overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Every row must keep its desktop size. Then, for each window-level control other than a timer,
// the reach must lie inside width × height and must not overlap the reach of any other such
// control, labels included.
constexpr bool arrangementHolds(const std::array<LayoutEntry, std::size(kControls)>& rows, int width, int height) {
    for (std::size_t i = 0; i < std::size(kControls); ++i) {
        const LayoutEntry& a = rows[i];
        // Applies to every row, timers and ring children too, before any row is skipped.
        if (a.place.width != kControls[i].place.width || a.place.height != kControls[i].place.height) return false;
        // Children of 图片框1 are placed in its client area, not the window's, and timers are given
        // no place. Neither is held to the window's bounds or to overlap.
        if (!a.parent.empty() || a.kind == ControlKind::Timer) continue;
        const Rect r = reachOf(a);
        // The whole reach must fit. Upright slot 3 has its cell at x 440, so its plus square at x
        // 560, 82 wide, ends at 642, within the 660 width.
        if (r.x < 0 || r.y < 0 || r.x + r.width > width || r.y + r.height > height) return false;
        for (std::size_t j = 0; j < std::size(kControls); ++j) {
            const LayoutEntry& b = rows[j];
            // The win marker is exempt on both sides. Its desktop place (8, 8, 80, 56), kept in
            // both arrangements, lies inside the ring's place (8, 8, 452, 450), and it starts
            // hidden.
            if (j == i || !b.parent.empty() || b.kind == ControlKind::Timer || b.ref == 标签_中奖 || a.ref == 标签_中奖)
                continue;
            if (overlap(r, reachOf(b))) return false;
        }
    }
    return true;
}
static_assert(arrangementHolds(kPortraitControls, portrait::kWidth, portrait::kHeight),
              "the upright arrangement moves, resizes or overlaps a control");
static_assert(arrangementHolds(kLandscapeControls, landscape::kWidth, landscape::kHeight),
              "the sideways arrangement moves, resizes or overlaps a control");

// Every control of the window but the timers and the win marker has exactly
// one place in the arrangement.
template <std::size_t N>
constexpr bool everyControlPlacedOnce(const std::array<portrait::Placement, N>& places) {
    // Counts the controls that need a place: 48 of the 71, once the 18 children of 图片框1, the four
    // timers and the win marker are skipped.
    std::size_t placed = 0;
    for (const LayoutEntry& e : kControls) {
        if (!e.parent.empty() || e.kind == ControlKind::Timer || e.ref == 标签_中奖) continue;
        std::size_t found = 0;
        // Compares whole refs, window and control, and counts every match, so a control listed
        // twice gives 2 and fails.
        for (const portrait::Placement& p : places) found += p.ref == e.ref ? 1 : 0;
        if (found != 1) return false;
        ++placed;
    }
    // Each eligible control is found exactly once. If the counts are also equal, no place entry
    // can name a skipped or unknown control.
    return placed == places.size();
}
static_assert(everyControlPlacedOnce(portrait::kPlacements), "a control has no portrait place, or two");
// The landscape table is a copy of the portrait one with places moved, so both must still name the
// same 48 controls.
static_assert(everyControlPlacedOnce(landscape::kPlacements), "a control has no sideways place, or two");

// Adds portrait::kFingerSquare (82) to what the desktop layout gives, and uses the portrait
// background.
const WindowLayout kPortraitLayout{
    kMainWindow,
    "Lumeko大转盘1.0",
    portrait::kWidth, portrait::kHeight,
    assets::portraitBackground,
    assets::windowIcon,
    kPortraitControls,
    false,
    assets::sharpTwin,
    portrait::kFingerSquare,
};

// Uses the same 82 finger square as the upright layout, and also passes landscape::kPageControls,
// the room for the page's buttons.
const WindowLayout kLandscapeLayout{
    kMainWindow,
    "Lumeko大转盘1.0",
    landscape::kWidth, landscape::kHeight,
    assets::landscapeBackground,
    assets::windowIcon,
    kLandscapeControls,
    false,
    assets::sharpTwin,
    portrait::kFingerSquare,
    landscape::kPageControls,
};

// The page's buttons take no place of the game's.
constexpr bool pageControlsFree() {
    // Tests the reach of each window-level control, except the timers and the win marker, against
    // the page room (312, 468, 148, 184). GO ends at x 300, the ring's place ends at y 458, and
    // the slot grid starts at x 476, so all are clear of it.
    for (const LayoutEntry& e : kLandscapeControls) {
        if (!e.parent.empty() || e.kind == ControlKind::Timer || e.ref == 标签_中奖) continue;
        if (overlap(reachOf(e), landscape::kPageControls)) return false;
    }
    return true;
}
static_assert(pageControlsFree(), "the page's buttons would cover a control of the sideways arrangement");

}  // namespace

// Returns a reference to one of three namespace-scope layouts, so it stays valid for the whole
// program. TallTouch gives the upright layout, WideTouch the sideways one.
const WindowLayout& mainWindowLayout(ScreenForm form) {
    switch (form) {
    case ScreenForm::TallTouch: return kPortraitLayout;
    case ScreenForm::WideTouch: return kLandscapeLayout;
    // Wide leaves the switch and gets the desktop layout, as would any value outside the three
    // named.
    case ScreenForm::Wide: break;
    }
    return kMainWindowLayout;
}
