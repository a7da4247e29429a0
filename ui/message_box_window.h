// The toolkit's modal message box: a panel over the middle of the main
// window with the title in its caption strip, one line of text and one
// "确定" (OK) button. It is a window of its own layout, drawn by the same
// compositor over the game and run by EventLoop::runModal; OK, Enter and Esc
// close it.
//
// The layout is made for each box, sized to its text, so the box owns it;
// the text is drawn in the Chinese face, so the box needs a font for it.
// While it is up the compositor dims the game beneath it and casts its
// shadow; it stands beside what it should leave in sight where it fits.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "ui/control_ref.h"
#include "ui/window.h"
#include "ui/window_layout.h"

constexpr std::uint32_t kMessageBoxWindow = 2;

inline constexpr ControlRef 图片框_信息框{kMessageBoxWindow, 1};
inline constexpr ControlRef 按钮_确定{kMessageBoxWindow, 2};
inline constexpr ControlRef 标签_信息{kMessageBoxWindow, 3};
inline constexpr ControlRef 标签_标题{kMessageBoxWindow, 4};

class MessageBoxWindow {
public:
    // Lays the box out for the text, centred over the area (the main
    // window's client area), or, where it fits, over the part of it beside
    // keepInSight (the coin total: the player sees the coins while reading
    // of them); not yet shown. touchTarget: the least height of its button,
    // in pixels, over a window made for fingers.
    MessageBoxWindow(std::string titleUtf8, std::string textUtf8, const Rect& over, TextRenderer& text,
                     const Clock& clock, ImageDecoder& decoder, const Rect& keepInSight = {}, int touchTarget = 0);
    MessageBoxWindow(const MessageBoxWindow&) = delete;
    MessageBoxWindow& operator=(const MessageBoxWindow&) = delete;

    Window& window() { return *window_; }
    // The button that closed the box: 0, OK, the only one it has.
    int result() const { return 0; }

private:
    std::string title_;   // the layout's rows point into these
    std::string text_;
    std::vector<LayoutEntry> rows_;
    WindowLayout layout_{};
    std::unique_ptr<Window> window_;
};
