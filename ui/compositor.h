// The compositor draws windows into a 32-bit framebuffer the size of the
// screen (the main window's client area); the platform only presents it.
//
// Windows lie in layers: the main window at the bottom, a message box over
// it while it is up. It repaints only what changed: each window collects
// dirty rectangles, and each is redrawn by walking every layer's stacking
// order from the bottom up, clipped to that rectangle. A label's text is
// rendered once per change of its text (or look), not every frame.
//
// A window pushed over the main window is a modal box: the game beneath it
// is dimmed and the box casts a soft shadow (ui/backdrop.h).
//
// At a whole-number scale above 1 (a scaled desktop) the framebuffer is that
// many times larger: every rectangle is multiplied, text is rendered at the
// larger size and pictures are drawn from their sharp twins, drawn at twice
// the size (enlarged smoothly from there at scale 3 and 4), or enlarged
// smoothly when they have none (once each); the windows and their dirty
// rectangles stay in the game's own coordinates. At scale 1 every pixel is
// what it always was.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/platform.h"
#include "ui/celebration.h"
#include "ui/window.h"

// What the player asked of the desktop for their comfort.
struct DisplayComfort {
    // Nothing moves that need not: no celebration, no pulse, and a blinking
    // figure stands lit and steady for as long as it would blink.
    bool reducedMotion = false;
    // The main window's label texts get a dark outline around them.
    bool moreContrast = false;
};

class Compositor {
public:
    Compositor(Window& window, TextRenderer& text, int scale = 1);

    // The window is drawn over the others until it is taken off again; what
    // it covered is then repainted. Neither window is owned.
    void pushLayer(Window& window);
    void popLayer();
    // A small picture over every window at a place of the game (the mute
    // mark), already at the drawing scale; an empty picture takes it away.
    void setMark(const Rect& place, Image picture);
    // Draws from now on at another scale, or for a main window whose client
    // area changed size: the framebuffer takes the new size and every layer
    // is painted afresh, its texts rendered again at the new size.
    void resize(int scale);

    void setComfort(const DisplayComfort& comfort);
    const DisplayComfort& comfort() const { return comfort_; }

    // A big win's celebration over the main window (ui/celebration.h),
    // begun at now, with the label whose number pulses meanwhile; under
    // reduced motion it does not play. stopCelebration takes it away.
    void startCelebration(const Celebration& celebration, int pulsingLabel, std::chrono::nanoseconds now);
    void stopCelebration();
    bool celebrating() const { return celebration_.has_value(); }
    const Celebration* celebration() const { return celebration_ ? &*celebration_ : nullptr; }
    // When what moves next needs a frame; none while nothing moves.
    std::optional<std::chrono::nanoseconds> nextFrameDue() const;
    // Moves what moves to now and marks the areas that changed.
    void animate(std::chrono::nanoseconds now);

    // Under reduced motion, the main window's controls that blink while
    // blinking() says so are drawn shown and lit instead. The program tells
    // the compositor when a blink ends (invalidating the control).
    void setSteadyBlink(std::vector<int> controls, std::function<bool()> blinking);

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
        int room = 0;            // pixels the text may take across; 0: any
        bool outlined = false;
        Image image;
        bool valid = false;
    };
    struct Layer {
        Window* window;                   // not owned
        std::vector<RenderedText> texts;  // by control index
    };

    void paintArea(Layer& layer, const Rect& area);
    void paintGround(Window& window, const Rect& area);
    void drawStack(Layer& layer, const std::vector<int>& stack, const Rect& clip);
    void drawControl(Layer& layer, int index, const Rect& clip);
    void drawLabel(Layer& layer, int index, const Rect& clip);
    void drawButton(Layer& layer, int index, const Rect& clip);
    void drawPictureButton(Window& window, int index, const Rect& clip);
    void drawPictureBox(Layer& layer, int index, const Rect& clip);
    void drawGround(const LabelLook& look, const Rect& r, const Rect& clip);
    void drawFrame(const Rect& r, const Rect& clip, std::uint32_t colour);
    void drawCentredText(Layer& layer, int index, const Rect& inside, const Rect& clip);
    const Image& textOf(Layer& layer, int index, int room, bool outlined);
    Image renderFitting(const std::string& utf8, int height, std::uint32_t colour, TextFace face, int room,
                        bool outlined);
    bool steadyLit(const Layer& layer, int index) const;
    void glow(const Image& text, int left, int top, const Rect& clip);
    void showFrame();
    void drawLamp(const Rect& r, const Rect& clip);
    // The framebuffer's pixels of a rectangle of the game, and the picture
    // at the drawing scale.
    Rect scaled(const Rect& r) const { return {r.x * scale_, r.y * scale_, r.width * scale_, r.height * scale_}; }
    void fill(const Rect& area, std::uint32_t colour);
    void fillRoundedScaled(const Rect& r, int radius, std::uint32_t colour, const Rect& clip);
    struct Enlarged {
        std::shared_ptr<const Image> source;  // held, so that its address stays its own
        std::shared_ptr<const Image> image;   // at the drawing scale; the source itself at scale 1
        bool sharp = false;  // drawn at this size: its own pixels carry the key colour
    };
    const Enlarged& atScale(const std::shared_ptr<const Image>& picture, AssetBytes bytes, Window& window);
    void drawBackdrop(const Layer& layer, const Rect& area);

    std::vector<Layer> layers_;   // bottom first
    TextRenderer& text_;          // not owned
    int scale_ = 1;
    // Pictures at the drawing scale, by the picture they come from.
    std::unordered_map<const Image*, Enlarged> enlarged_;
    Image frame_;
    Rect markPlace_{};
    Image mark_;
    DisplayComfort comfort_;
    std::optional<Celebration> celebration_;
    std::chrono::nanoseconds celebrationBegan_{0};
    std::chrono::nanoseconds lastFrame_{0};
    int pulsingLabel_ = -1;
    std::vector<int> blinkers_;
    std::function<bool()> blinking_;
    std::size_t pixelsPainted_ = 0;
};
