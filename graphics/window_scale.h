// The whole-number scale a desktop window is drawn at, from the desktop's
// resolution and the room on its screen: the same rule on X11 (Xft.dpi) and
// on Windows (the resolution of the monitor the window is on, read afresh
// when the window moves to a monitor of another resolution).
#pragma once

#include <algorithm>

namespace window_scale {

inline constexpr int kPlainDpi = 96;    // 100 %: the game's own pixels
inline constexpr int kScaledDpi = 144;  // 150 %: from here on text at 1x reads too small

// The scale a desktop's resolution calls for, from 1 to largest: 1 below
// 150 %, otherwise the nearest whole number (150 % and 200 % draw at 2,
// 250 % and 300 % at 3). 0 or less: the desktop says nothing, scale 1.
constexpr int scaleForDpi(int dpi, int largest) {
    if (dpi < kScaledDpi) return 1;
    return std::clamp((dpi + kPlainDpi / 2) / kPlainDpi, 1, largest);
}

// The largest scale up to wanted at which a client area of width x height
// fits into room (the usable part of the screen); 1 where not even twice
// the size fits (the frame is then shrunk instead). A room of 0 x 0 is not
// known: the wanted scale stands.
constexpr int largestScaleThatFits(int wanted, int width, int height, int roomWidth, int roomHeight) {
    if (roomWidth <= 0 || roomHeight <= 0) return std::max(wanted, 1);
    int scale = std::max(wanted, 1);
    while (scale > 1 && (scale * width > roomWidth || scale * height > roomHeight)) --scale;
    return scale;
}

}  // namespace window_scale
