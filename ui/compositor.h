// The compositor draws windows into a 32-bit framebuffer the size of the
// screen (the main window's client area); the platform only presents it.
//
// Windows lie in layers: the main window at the bottom, a message box over
// it while it is up. It repaints only what changed: each window collects
// dirty rectangles, and each is redrawn by walking every layer's stacking
// order from the bottom up, clipped to that rectangle. A label's text is
// rendered once per change of its text (or look), not every frame.
#pragma once

#include <vector>

#include "platform/platform.h"
#include "ui/window.h"

class Compositor {
public:
    Compositor(Window& window, TextRenderer& text);

    // The window is drawn over the others until it is taken off again; what
    // it covered is then repainted. Neither window is owned.
    void pushLayer(Window& window);
    void popLayer();

    const Image& framebuffer() const { return frame_; }
    // Repaints every dirty area; returns them (empty when nothing changed).
    std::vector<Rect> paint();
    std::size_t pixelsPainted() const { return pixelsPainted_; }  // since start

private:
    struct RenderedText {
        Text text;
        int height = 0;
        std::uint32_t colour = 0;
        TextFace face = TextFace::Heavy;
        Image image;
        bool valid = false;
    };
    struct Layer {
        Window* window;                   // not owned
        std::vector<RenderedText> texts;  // by control index
    };

    void paintArea(Layer& layer, const Rect& area);
    void paintGround(const Window& window, const Rect& area);
    void drawStack(Layer& layer, const std::vector<int>& stack, const Rect& clip);
    void drawControl(Layer& layer, int index, const Rect& clip);
    void drawLabel(Layer& layer, int index, const Rect& clip);
    void drawButton(Layer& layer, int index, const Rect& clip);
    void drawPictureButton(const Window& window, int index, const Rect& clip);
    void drawPictureBox(Layer& layer, int index, const Rect& clip);
    void drawFrame(const Rect& r, const Rect& clip, std::uint32_t colour);
    void drawCentredText(Layer& layer, int index, const Rect& inside, const Rect& clip);
    const Image& textOf(Layer& layer, int index);

    std::vector<Layer> layers_;   // bottom first
    TextRenderer& text_;          // not owned
    Image frame_;
    std::size_t pixelsPainted_ = 0;
};
