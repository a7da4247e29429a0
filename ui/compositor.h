// The compositor draws windows into a 32-bit framebuffer the size of the
// screen (the main window's client area); the platform only presents it.
//
// Windows lie in layers: the main window at the bottom, a message box over
// it while it is up. It repaints only what changed: each window collects
// dirty rectangles, and each is redrawn by walking every layer's stacking
// order from the bottom up, clipped to that rectangle. A label's text is
// rendered once per change of its text (or look), not every frame.
//
// At a whole-number scale above 1 (a scaled desktop) the framebuffer is that
// many times larger: every rectangle is multiplied, text is rendered at the
// larger size and pictures are enlarged smoothly (once each); the windows
// and their dirty rectangles stay in the game's own coordinates. At scale 1
// every pixel is what it always was.
#pragma once

#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/platform.h"
#include "ui/window.h"

class Compositor {
public:
    Compositor(Window& window, TextRenderer& text, int scale = 1);

    // The window is drawn over the others until it is taken off again; what
    // it covered is then repainted. Neither window is owned.
    void pushLayer(Window& window);
    void popLayer();
    // Draws from now on at another scale, or for a main window whose client
    // area changed size: the framebuffer takes the new size and every layer
    // is painted afresh, its texts rendered again at the new size.
    void resize(int scale);

    const Image& framebuffer() const { return frame_; }
    // Repaints every dirty area; returns them in the framebuffer's pixels
    // (empty when nothing changed).
    std::vector<Rect> paint();
    std::size_t pixelsPainted() const { return pixelsPainted_; }  // since start, in the game's pixels
    int scale() const { return scale_; }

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
    void drawGround(const LabelLook& look, const Rect& r, const Rect& clip);
    void drawFrame(const Rect& r, const Rect& clip, std::uint32_t colour);
    void drawCentredText(Layer& layer, int index, const Rect& inside, const Rect& clip);
    const Image& textOf(Layer& layer, int index);
    // The framebuffer's pixels of a rectangle of the game, and the picture
    // at the drawing scale.
    Rect scaled(const Rect& r) const { return {r.x * scale_, r.y * scale_, r.width * scale_, r.height * scale_}; }
    void fill(const Rect& area, std::uint32_t colour);
    void fillRoundedScaled(const Rect& r, int radius, std::uint32_t colour, const Rect& clip);
    const Image& atScale(const std::shared_ptr<const Image>& picture);

    std::vector<Layer> layers_;   // bottom first
    TextRenderer& text_;          // not owned
    int scale_ = 1;
    // Enlarged pictures by the picture they come from, which is held so
    // that its address stays its own.
    std::unordered_map<const Image*, std::pair<std::shared_ptr<const Image>, Image>> enlarged_;
    Image frame_;
    std::size_t pixelsPainted_ = 0;
};
