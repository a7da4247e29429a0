// The compositor draws the window's controls into a 32-bit framebuffer the
// size of the client area; the platform only presents it.
//
// It repaints only what changed: the window collects dirty rectangles, and
// each is redrawn by walking the stacking order from the bottom up, clipped
// to that rectangle. A label's text is rendered once per change of its text
// (or look), not every frame.
#pragma once

#include <vector>

#include "platform/platform.h"
#include "ui/window.h"

class Compositor {
public:
    Compositor(Window& window, TextRenderer& text);

    const Image& framebuffer() const { return frame_; }
    // Repaints every dirty area; returns them (empty when nothing changed).
    std::vector<Rect> paint();
    std::size_t pixelsPainted() const { return pixelsPainted_; }  // since start

private:
    struct RenderedText {
        Text text;
        int height = 0;
        std::uint32_t colour = 0;
        Image image;
        bool valid = false;
    };

    void paintArea(const Rect& area);
    void drawStack(const std::vector<int>& stack, const Rect& clip);
    void drawControl(int index, const Rect& clip);
    void drawLabel(int index, const Rect& clip);
    void drawPictureButton(int index, const Rect& clip);
    void drawPictureBox(int index, const Rect& clip);
    void fill(const Rect& area, std::uint32_t colour);
    void drawFrame(const Rect& r, const Rect& clip, std::uint32_t colour);
    void drawImage(const Image& image, int x, int y, const Rect& clip);
    const Image& labelText(int index);

    Window& window_;       // not owned
    TextRenderer& text_;   // not owned
    Image frame_;
    std::vector<RenderedText> texts_;
    std::size_t pixelsPainted_ = 0;
};
