// The controls of the main window, named as the game names them.
//
// Each constant is the ControlRef of the control with that name; the
// numbers follow the stacking order, topmost first: first the children of
// the window, then those of the picture box 图片框1.
#pragma once

#include "ui/control_ref.h"

// Every ref below carries this window number; as it is not 0, none of them is the empty reference,
// and == tells them apart from another window's controls with the same control number.
constexpr std::uint32_t kMainWindow = 1;

// Control numbers run from 1 to 71 here, each used once with no gap; inline constexpr gives each
// name one definition across every file that includes this header.
inline constexpr ControlRef 标签_中奖{kMainWindow, 1};
inline constexpr ControlRef 时钟4{kMainWindow, 2};
inline constexpr ControlRef 时钟3{kMainWindow, 3};
inline constexpr ControlRef 标签10{kMainWindow, 4};
inline constexpr ControlRef 标签11{kMainWindow, 5};
inline constexpr ControlRef 标签12{kMainWindow, 6};
inline constexpr ControlRef 标签13{kMainWindow, 7};
inline constexpr ControlRef 标签14{kMainWindow, 8};
inline constexpr ControlRef 标签15{kMainWindow, 9};
inline constexpr ControlRef 标签16{kMainWindow, 10};
inline constexpr ControlRef 标签17{kMainWindow, 11};
inline constexpr ControlRef 标签18{kMainWindow, 12};
inline constexpr ControlRef 标签_游戏币总数{kMainWindow, 13};
// Numbers follow position, not the digits in a name: 图形按钮43 comes before 图形按钮41, so moving a
// control in the stacking order means renumbering its neighbours, not sorting by name.
inline constexpr ControlRef 图形按钮43{kMainWindow, 14};
inline constexpr ControlRef 图形按钮44{kMainWindow, 15};
inline constexpr ControlRef 图形按钮41{kMainWindow, 16};
inline constexpr ControlRef 图形按钮42{kMainWindow, 17};
inline constexpr ControlRef 图形按钮39{kMainWindow, 18};
inline constexpr ControlRef 图形按钮40{kMainWindow, 19};
inline constexpr ControlRef 图形按钮37{kMainWindow, 20};
inline constexpr ControlRef 图形按钮38{kMainWindow, 21};
inline constexpr ControlRef 图形按钮35{kMainWindow, 22};
inline constexpr ControlRef 图形按钮36{kMainWindow, 23};
inline constexpr ControlRef 图形按钮33{kMainWindow, 24};
inline constexpr ControlRef 图形按钮34{kMainWindow, 25};
inline constexpr ControlRef 图形按钮31{kMainWindow, 26};
inline constexpr ControlRef 图形按钮32{kMainWindow, 27};
inline constexpr ControlRef 图形按钮29{kMainWindow, 28};
inline constexpr ControlRef 图形按钮30{kMainWindow, 29};
inline constexpr ControlRef 图形按钮28{kMainWindow, 30};
// 图形按钮28 comes before 图形按钮27 here, and below 标签9 runs down to 标签1: the digits fall as the numbers
// rise.
inline constexpr ControlRef 图形按钮27{kMainWindow, 31};
inline constexpr ControlRef 标签9{kMainWindow, 32};
inline constexpr ControlRef 标签8{kMainWindow, 33};
inline constexpr ControlRef 标签7{kMainWindow, 34};
inline constexpr ControlRef 标签6{kMainWindow, 35};
inline constexpr ControlRef 标签5{kMainWindow, 36};
inline constexpr ControlRef 标签4{kMainWindow, 37};
inline constexpr ControlRef 标签3{kMainWindow, 38};
inline constexpr ControlRef 标签2{kMainWindow, 39};
inline constexpr ControlRef 标签1{kMainWindow, 40};
// 图形按钮06 to 图形按钮09 and 图形按钮01 to 图形按钮05 are separate controls from 图形按钮5 to 图形按钮9 further down;
// the leading zero is part of the name.
inline constexpr ControlRef 图形按钮06{kMainWindow, 41};
inline constexpr ControlRef 图形按钮07{kMainWindow, 42};
inline constexpr ControlRef 图形按钮08{kMainWindow, 43};
inline constexpr ControlRef 图形按钮09{kMainWindow, 44};
inline constexpr ControlRef 图形按钮01{kMainWindow, 45};
inline constexpr ControlRef 图形按钮04{kMainWindow, 46};
inline constexpr ControlRef 图形按钮02{kMainWindow, 47};
inline constexpr ControlRef 图形按钮03{kMainWindow, 48};
inline constexpr ControlRef 图形按钮05{kMainWindow, 49};
inline constexpr ControlRef 图片框1{kMainWindow, 50};
inline constexpr ControlRef 时钟2{kMainWindow, 51};
inline constexpr ControlRef 时钟1{kMainWindow, 52};
// 图形按钮_go, like 标签_中奖, 标签_游戏币总数 and 标签_赢得的游戏币, carries no digit and is numbered by its place like
// the rest.
inline constexpr ControlRef 图形按钮_go{kMainWindow, 53};
inline constexpr ControlRef 标签_赢得的游戏币{kMainWindow, 54};
// The digits from here on keep no order: 9 to 13 rise, then 8, 14, 7, 15, 6 and 16 alternate, then
// 5 falls to 1, ending at number 71.
inline constexpr ControlRef 图形按钮17{kMainWindow, 55};
inline constexpr ControlRef 图形按钮9{kMainWindow, 56};
inline constexpr ControlRef 图形按钮10{kMainWindow, 57};
inline constexpr ControlRef 图形按钮11{kMainWindow, 58};
inline constexpr ControlRef 图形按钮12{kMainWindow, 59};
inline constexpr ControlRef 图形按钮13{kMainWindow, 60};
inline constexpr ControlRef 图形按钮8{kMainWindow, 61};
inline constexpr ControlRef 图形按钮14{kMainWindow, 62};
inline constexpr ControlRef 图形按钮7{kMainWindow, 63};
inline constexpr ControlRef 图形按钮15{kMainWindow, 64};
inline constexpr ControlRef 图形按钮6{kMainWindow, 65};
inline constexpr ControlRef 图形按钮16{kMainWindow, 66};
inline constexpr ControlRef 图形按钮5{kMainWindow, 67};
inline constexpr ControlRef 图形按钮4{kMainWindow, 68};
inline constexpr ControlRef 图形按钮3{kMainWindow, 69};
inline constexpr ControlRef 图形按钮2{kMainWindow, 70};
inline constexpr ControlRef 图形按钮1{kMainWindow, 71};
