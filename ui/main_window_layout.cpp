// The main window's layout: all 71 controls as one table.
//
// The rows follow the stacking order, topmost first within each parent; the
// ring tiles, the centre picture and the pending win stand in the picture
// box 图片框1 and their places are in its client area.
#include "assets/assets.h"
#include "ui/layout.h"
#include "ui/main_window_controls.h"

namespace {

// The default ControlRef, the parent of each control placed directly on the window. The rows for
// the ring's contents name 图片框1 instead.
constexpr ControlRef kWindow{};

// The final member of the PictureSets for the plus, minus and GO buttons. It has the same value as
// kWhite but is kept under its own name for that use.
constexpr std::uint32_t kWhiteKey = 0x00FFFFFF;
// Colours used only by the label looks below. kOrange marks the coin total and the pending win.
constexpr std::uint32_t kOrange = 0xFF8000;
// Shared by the bet, marker and multiple looks.
constexpr std::uint32_t kYellow = 0xFBC933;
// Appears in every one of the five label looks that use kOrange or kYellow.
constexpr std::uint32_t kWhite = 0xFFFFFF;

// The bordered look shared by the nine bet labels. kMarkerLook drops only the border.
constexpr LabelLook kBetLook{kYellow, kWhite, true, 48};
// The win marker has the bet labels' colours and font but no border.
constexpr LabelLook kMarkerLook{kYellow, kWhite, false, 48};
// The multiples' look: the bet colours and border, with 19 instead of 48 as the last value, for
// labels 80 x 29.
constexpr LabelLook kMultiplierLook{kYellow, kWhite, true, 19};
// The bordered orange look of the coin total, whose row starts it at "100".
constexpr LabelLook kCoinTotalLook{kOrange, kWhite, true, 48};
// The borderless orange look of the pending win label inside 图片框1.
constexpr LabelLook kPendingWinLook{kOrange, kWhite, false, 48};
// Applied to 图片框1 only. Its last value is 0, where each label look has 19 or 48.
constexpr LabelLook kBoxLook{0xF0F0F0, 0x000000, true, 0};

// Pressed looks like normal on the discs; none has a disabled picture, so a
// disabled GO keeps its normal look.
constexpr PictureSet kPlusPictures{assets::plusPicture, assets::plusHoverPicture, assets::plusPicture, nullptr, kWhiteKey};
// One PictureSet serves all nine minus buttons, as kPlusPictures serves the nine plus buttons.
constexpr PictureSet kMinusPictures{assets::minusPicture, assets::minusHoverPicture, assets::minusPicture, nullptr, kWhiteKey};
// GO's set, with the same pressed and disabled treatment as the discs.
constexpr PictureSet kGoPictures{assets::goPicture, assets::goHoverPicture, assets::goPicture, nullptr, kWhiteKey};

// Every tile of a symbol and its slot button are given the very same asset.
template <int Slot>
AssetBytes symbol() { return assets::symbol(Slot); }

// Rows use positional initialisation in LayoutEntry's member order: ref, name, kind, parent,
// place, visible, text, look, pictures, cursor, event. Members left off the end of a row are
// value-initialised, so timers must spell out a zero place, empty text and the Arrow cursor to
// reach their event. Only the win marker starts hidden. Nothing in this file checks the row count
// or that row i is control i + 1.
const LayoutEntry kControls[] = {
    {标签_中奖, "标签_中奖", ControlKind::Label, kWindow, {8, 8, 80, 56}, false, "00", kMarkerLook},
    {时钟4, "时钟4", ControlKind::Timer, kWindow, {0, 0, 0, 0}, true, "", {}, {}, Cursor::Arrow, EventKind::Periodic},
    {时钟3, "时钟3", ControlKind::Timer, kWindow, {0, 0, 0, 0}, true, "", {}, {}, Cursor::Arrow, EventKind::Periodic},
    {标签10, "标签10", ControlKind::Label, kWindow, {736, 466, 80, 29}, true, "×2", kMultiplierLook},
    {标签11, "标签11", ControlKind::Label, kWindow, {648, 466, 80, 29}, true, "×3", kMultiplierLook},
    {标签12, "标签12", ControlKind::Label, kWindow, {560, 466, 80, 29}, true, "×5", kMultiplierLook},
    {标签13, "标签13", ControlKind::Label, kWindow, {472, 466, 80, 29}, true, "×8", kMultiplierLook},
    {标签14, "标签14", ControlKind::Label, kWindow, {384, 466, 80, 29}, true, "×10", kMultiplierLook},
    {标签15, "标签15", ControlKind::Label, kWindow, {296, 466, 80, 29}, true, "×15", kMultiplierLook},
    {标签16, "标签16", ControlKind::Label, kWindow, {208, 466, 80, 29}, true, "×20", kMultiplierLook},
    {标签17, "标签17", ControlKind::Label, kWindow, {120, 466, 80, 29}, true, "×30", kMultiplierLook},
    {标签18, "标签18", ControlKind::Label, kWindow, {32, 466, 80, 29}, true, "×50", kMultiplierLook},
    {标签_游戏币总数, "标签_游戏币总数", ControlKind::Label, kWindow, {679, 172, 136, 136}, true, "100", kCoinTotalLook},
    {图形按钮43, "图形按钮43", ControlKind::PicBtn, kWindow, {689, 648, 32, 32}, true, "", {}, kPlusPictures, Cursor::Hand, EventKind::Clicked},
    {图形按钮44, "图形按钮44", ControlKind::PicBtn, kWindow, {655, 648, 32, 32}, true, "", {}, kMinusPictures, Cursor::Hand, EventKind::Clicked},
    {图形按钮41, "图形按钮41", ControlKind::PicBtn, kWindow, {602, 649, 32, 32}, true, "", {}, kPlusPictures, Cursor::Hand, EventKind::Clicked},
    {图形按钮42, "图形按钮42", ControlKind::PicBtn, kWindow, {568, 649, 32, 32}, true, "", {}, kMinusPictures, Cursor::Hand, EventKind::Clicked},
    {图形按钮39, "图形按钮39", ControlKind::PicBtn, kWindow, {778, 649, 32, 32}, true, "", {}, kPlusPictures, Cursor::Hand, EventKind::Clicked},
    {图形按钮40, "图形按钮40", ControlKind::PicBtn, kWindow, {744, 649, 32, 32}, true, "", {}, kMinusPictures, Cursor::Hand, EventKind::Clicked},
    {图形按钮37, "图形按钮37", ControlKind::PicBtn, kWindow, {513, 649, 32, 32}, true, "", {}, kPlusPictures, Cursor::Hand, EventKind::Clicked},
    {图形按钮38, "图形按钮38", ControlKind::PicBtn, kWindow, {479, 649, 32, 32}, true, "", {}, kMinusPictures, Cursor::Hand, EventKind::Clicked},
    {图形按钮35, "图形按钮35", ControlKind::PicBtn, kWindow, {426, 649, 32, 32}, true, "", {}, kPlusPictures, Cursor::Hand, EventKind::Clicked},
    {图形按钮36, "图形按钮36", ControlKind::PicBtn, kWindow, {392, 649, 32, 32}, true, "", {}, kMinusPictures, Cursor::Hand, EventKind::Clicked},
    {图形按钮33, "图形按钮33", ControlKind::PicBtn, kWindow, {338, 649, 32, 32}, true, "", {}, kPlusPictures, Cursor::Hand, EventKind::Clicked},
    {图形按钮34, "图形按钮34", ControlKind::PicBtn, kWindow, {304, 649, 32, 32}, true, "", {}, kMinusPictures, Cursor::Hand, EventKind::Clicked},
    {图形按钮31, "图形按钮31", ControlKind::PicBtn, kWindow, {250, 649, 32, 32}, true, "", {}, kPlusPictures, Cursor::Hand, EventKind::Clicked},
    {图形按钮32, "图形按钮32", ControlKind::PicBtn, kWindow, {216, 649, 32, 32}, true, "", {}, kMinusPictures, Cursor::Hand, EventKind::Clicked},
    {图形按钮29, "图形按钮29", ControlKind::PicBtn, kWindow, {161, 649, 32, 32}, true, "", {}, kPlusPictures, Cursor::Hand, EventKind::Clicked},
    {图形按钮30, "图形按钮30", ControlKind::PicBtn, kWindow, {127, 649, 32, 32}, true, "", {}, kMinusPictures, Cursor::Hand, EventKind::Clicked},
    {图形按钮28, "图形按钮28", ControlKind::PicBtn, kWindow, {73, 649, 32, 32}, true, "", {}, kPlusPictures, Cursor::Hand, EventKind::Clicked},
    {图形按钮27, "图形按钮27", ControlKind::PicBtn, kWindow, {39, 649, 32, 32}, true, "", {}, kMinusPictures, Cursor::Hand, EventKind::Clicked},
    {标签9, "标签9", ControlKind::Label, kWindow, {736, 589, 80, 56}, true, "00", kBetLook},
    {标签8, "标签8", ControlKind::Label, kWindow, {648, 589, 80, 56}, true, "00", kBetLook},
    {标签7, "标签7", ControlKind::Label, kWindow, {560, 589, 80, 56}, true, "00", kBetLook},
    {标签6, "标签6", ControlKind::Label, kWindow, {472, 589, 80, 56}, true, "00", kBetLook},
    {标签5, "标签5", ControlKind::Label, kWindow, {384, 589, 80, 56}, true, "00", kBetLook},
    {标签4, "标签4", ControlKind::Label, kWindow, {296, 589, 80, 56}, true, "00", kBetLook},
    {标签3, "标签3", ControlKind::Label, kWindow, {208, 589, 80, 56}, true, "00", kBetLook},
    {标签2, "标签2", ControlKind::Label, kWindow, {120, 589, 80, 56}, true, "00", kBetLook},
    {标签1, "标签1", ControlKind::Label, kWindow, {32, 589, 80, 56}, true, "00", kBetLook},
    {图形按钮06, "图形按钮06", ControlKind::PicBtn, kWindow, {472, 501, 80, 80}, true, "", {}, {&symbol<6>}},
    {图形按钮07, "图形按钮07", ControlKind::PicBtn, kWindow, {560, 501, 80, 80}, true, "", {}, {&symbol<7>}},
    {图形按钮08, "图形按钮08", ControlKind::PicBtn, kWindow, {648, 501, 80, 80}, true, "", {}, {&symbol<8>}},
    {图形按钮09, "图形按钮09", ControlKind::PicBtn, kWindow, {736, 501, 80, 80}, true, "", {}, {&symbol<9>}},
    {图形按钮01, "图形按钮01", ControlKind::PicBtn, kWindow, {32, 501, 80, 80}, true, "", {}, {&symbol<1>}},
    {图形按钮04, "图形按钮04", ControlKind::PicBtn, kWindow, {296, 501, 80, 80}, true, "", {}, {&symbol<4>}},
    {图形按钮02, "图形按钮02", ControlKind::PicBtn, kWindow, {120, 501, 80, 80}, true, "", {}, {&symbol<2>}},
    {图形按钮03, "图形按钮03", ControlKind::PicBtn, kWindow, {208, 501, 80, 80}, true, "", {}, {&symbol<3>}},
    {图形按钮05, "图形按钮05", ControlKind::PicBtn, kWindow, {384, 501, 80, 80}, true, "", {}, {&symbol<5>}},
    {图片框1, "图片框1", ControlKind::PicBox, kWindow, {199, 10, 452, 450}, true, "", kBoxLook, {assets::ringBackground}},
    {时钟2, "时钟2", ControlKind::Timer, kWindow, {0, 0, 0, 0}, true, "", {}, {}, Cursor::Arrow, EventKind::Periodic},
    {时钟1, "时钟1", ControlKind::Timer, kWindow, {0, 0, 0, 0}, true, "", {}, {}, Cursor::Arrow, EventKind::Periodic},
    {图形按钮_go, "图形按钮_go", ControlKind::PicBtn, kWindow, {680, 326, 128, 128}, true, "", {}, kGoPictures, Cursor::Hand, EventKind::Clicked},
    {标签_赢得的游戏币, "标签_赢得的游戏币", ControlKind::Label, 图片框1, {97, 272, 256, 80}, true, "0", kPendingWinLook},
    {图形按钮17, "图形按钮17", ControlKind::PicBtn, 图片框1, {98, 94, 255, 170}, true, "", {}, {assets::centrePicture}},
    {图形按钮9, "图形按钮9", ControlKind::PicBtn, 图片框1, {361, 360, 80, 80}, true, "", {}, {&symbol<4>}},
    {图形按钮10, "图形按钮10", ControlKind::PicBtn, 图片框1, {273, 360, 80, 80}, true, "", {}, {&symbol<7>}},
    {图形按钮11, "图形按钮11", ControlKind::PicBtn, 图片框1, {185, 360, 80, 80}, true, "", {}, {&symbol<9>}},
    {图形按钮12, "图形按钮12", ControlKind::PicBtn, 图片框1, {97, 360, 80, 80}, true, "", {}, {&symbol<8>}},
    {图形按钮13, "图形按钮13", ControlKind::PicBtn, 图片框1, {9, 360, 80, 80}, true, "", {}, {&symbol<2>}},
    {图形按钮8, "图形按钮8", ControlKind::PicBtn, 图片框1, {361, 272, 80, 80}, true, "", {}, {&symbol<9>}},
    {图形按钮14, "图形按钮14", ControlKind::PicBtn, 图片框1, {9, 272, 80, 80}, true, "", {}, {&symbol<9>}},
    {图形按钮7, "图形按钮7", ControlKind::PicBtn, 图片框1, {361, 184, 80, 80}, true, "", {}, {&symbol<6>}},
    {图形按钮15, "图形按钮15", ControlKind::PicBtn, 图片框1, {9, 184, 80, 80}, true, "", {}, {&symbol<7>}},
    {图形按钮6, "图形按钮6", ControlKind::PicBtn, 图片框1, {361, 96, 80, 80}, true, "", {}, {&symbol<8>}},
    {图形按钮16, "图形按钮16", ControlKind::PicBtn, 图片框1, {9, 96, 80, 80}, true, "", {}, {&symbol<6>}},
    {图形按钮5, "图形按钮5", ControlKind::PicBtn, 图片框1, {361, 8, 80, 80}, true, "", {}, {&symbol<3>}},
    {图形按钮4, "图形按钮4", ControlKind::PicBtn, 图片框1, {273, 8, 80, 80}, true, "", {}, {&symbol<9>}},
    {图形按钮3, "图形按钮3", ControlKind::PicBtn, 图片框1, {185, 8, 80, 80}, true, "", {}, {&symbol<1>}},
    {图形按钮2, "图形按钮2", ControlKind::PicBtn, 图片框1, {97, 8, 80, 80}, true, "", {}, {&symbol<8>}},
    {图形按钮1, "图形按钮1", ControlKind::PicBtn, 图片框1, {9, 8, 80, 80}, true, "", {}, {&symbol<5>}},
};

// The client size: 839 = 855 − 2 × 8 and 681 = 720 − 31 − 8. Only seven members are given, so any
// later WindowLayout members keep their defaults.
const WindowLayout kMainWindowLayout{
    kMainWindow,
    "Lumeko大转盘1.0",
    839, 681,  // the outer 855 x 720 less a frame of 8 at the sides and bottom and a 31 caption
    assets::windowBackground,
    assets::windowIcon,
    kControls,
};

}  // namespace

// Takes no screen form and always returns the one desktop layout. The reference is to a
// namespace-scope object, so it stays valid for the whole program.
const WindowLayout& mainWindowLayout() { return kMainWindowLayout; }
