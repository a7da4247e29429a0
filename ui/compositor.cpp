#include "ui/compositor.h"

#include <algorithm>

#include "platform/image_ops.h"
#include "ui/dirty_region.h"

namespace {

constexpr std::uint32_t kButtonFace = rgb(0xF0, 0xF0, 0xF0);  // the default colour
constexpr std::uint32_t kFrameLine = rgb(0x64, 0x64, 0x64);   // one-pixel borders
constexpr std::uint32_t kBlack = rgb(0, 0, 0);

std::uint32_t opaque(std::uint32_t rgbColour) { return 0xFF000000u | rgbColour; }

Rect inset(const Rect& r, int by) { return {r.x + by, r.y + by, r.width - 2 * by, r.height - 2 * by}; }

Rect inner(const Rect& r, const LabelLook& look) { return look.border ? inset(r, look.frameWidth) : r; }

// A button's face in its state under the mouse.
std::uint32_t faceOf(const Control& c) {
    switch (c.state) {
    case ButtonState::Hover: return c.look.hoverColour;
    case ButtonState::Pressed: return c.look.pressedColour;
    case ButtonState::Normal: break;
    }
    return c.look.backColour;
}

}  // namespace

Compositor::Compositor(Window& window, TextRenderer& text) : text_(text) {
    const Rect screen = window.frame();
    frame_.width = screen.right();
    frame_.height = screen.bottom();
    frame_.pixels.assign(static_cast<std::size_t>(frame_.width) * frame_.height, kButtonFace);
    pushLayer(window);
}

void Compositor::pushLayer(Window& window) {
    layers_.push_back({&window, std::vector<RenderedText>(window.controls().size())});
}

void Compositor::popLayer() {
    Rect uncovered = layers_.back().window->frame();
    layers_.pop_back();
    for (Layer& layer : layers_) layer.window->invalidate(uncovered);
}

std::vector<Rect> Compositor::paint() {
    DirtyRegion dirty(boundsOf(frame_));
    for (Layer& layer : layers_) {
        for (const Rect& area : layer.window->takeDirty()) dirty.add(area);
    }
    std::vector<Rect> areas = dirty.take();
    for (const Rect& area : areas) {
        pixelsPainted_ += static_cast<std::size_t>(area.width) * area.height;
        for (Layer& layer : layers_) paintArea(layer, area.intersected(layer.window->frame()));
    }
    return areas;
}

void Compositor::paintArea(Layer& layer, const Rect& area) {
    if (area.empty()) return;
    paintGround(*layer.window, area);
    drawStack(layer, layer.window->topLevel(), area);
}

// The background picture tiled from the client area's corner, or the plain
// button face.
void Compositor::paintGround(const Window& window, const Rect& area) {
    if (window.layout().seeThrough) return;
    const auto background = window.background();
    if (!background || background->empty()) {
        fillArea(frame_, area, kButtonFace);
        return;
    }
    const Rect client = window.frame();
    for (int y = area.y; y < area.bottom(); ++y) {
        const int by = (y - client.y) % background->height;
        for (int x = area.x; x < area.right(); ++x) {
            frame_.at(x, y) = background->at((x - client.x) % background->width, by) | 0xFF000000u;
        }
    }
}

void Compositor::drawStack(Layer& layer, const std::vector<int>& stack, const Rect& clip) {
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) drawControl(layer, *it, clip);
}

void Compositor::drawControl(Layer& layer, int index, const Rect& clip) {
    const Control& c = layer.window->controls()[index];
    if (c.kind == ControlKind::Timer || !c.shown) return;
    Rect area = clip.intersected(layer.window->clipRect(index));
    if (area.empty()) return;
    switch (c.kind) {
    case ControlKind::Label: drawLabel(layer, index, area); break;
    case ControlKind::PicBtn: drawPictureButton(*layer.window, index, area); break;
    case ControlKind::PicBox: drawPictureBox(layer, index, area); break;
    case ControlKind::Button: drawButton(layer, index, area); break;
    case ControlKind::Timer: break;
    }
}

void Compositor::drawLabel(Layer& layer, int index, const Rect& clip) {
    const Control& c = layer.window->controls()[index];
    Rect r = layer.window->screenRect(index);
    Rect in = inner(r, c.look);
    Rect area = clip.intersected(in);
    if (c.look.cornerRadius > 0) {
        fillRounded(frame_, r, c.look.cornerRadius, c.look.backColour, clip);
    } else {
        if (c.look.border) drawFrame(r, clip, kFrameLine);
        fillArea(frame_, area, opaque(c.look.backColour));
    }
    drawCentredText(layer, index, in, area);
}

// A caption button: a rounded frame, the face of its state and the caption
// in the middle.
void Compositor::drawButton(Layer& layer, int index, const Rect& clip) {
    const Control& c = layer.window->controls()[index];
    Rect r = layer.window->screenRect(index);
    Rect in = inset(r, c.look.frameWidth);
    fillRounded(frame_, r, c.look.cornerRadius, c.look.frameColour, clip);
    fillRounded(frame_, in, std::max(0, c.look.cornerRadius - c.look.frameWidth), faceOf(c), clip);
    drawCentredText(layer, index, in, clip.intersected(in));
}

void Compositor::drawCentredText(Layer& layer, int index, const Rect& inside, const Rect& clip) {
    const Image& text = textOf(layer, index);
    if (text.empty()) return;
    blendImage(frame_, text, inside.x + (inside.width - text.width) / 2, inside.y + (inside.height - text.height) / 2,
               clip);
}

const Image& Compositor::textOf(Layer& layer, int index) {
    const Control& c = layer.window->controls()[index];
    RenderedText& cached = layer.texts[index];
    std::uint32_t colour = opaque(c.look.textColour);
    if (!cached.valid || cached.text != c.text || cached.height != c.look.fontHeight || cached.colour != colour ||
        cached.face != c.look.face) {
        cached.text = c.text;
        cached.height = c.look.fontHeight;
        cached.colour = colour;
        cached.face = c.look.face;
        cached.image = c.text.empty() ? Image{} : text_.render(gbkToUtf8(c.text), c.look.fontHeight, colour, c.look.face);
        cached.valid = true;
    }
    return cached.image;
}

void Compositor::drawPictureButton(const Window& window, int index, const Rect& clip) {
    const Control& c = window.controls()[index];
    Rect r = window.screenRect(index);
    const auto& picture = c.decoded[c.currentPicture()];
    if (c.keyColour == 0xFF000000u) {
        fillArea(frame_, clip.intersected(r), kBlack);
        if (picture) blendImage(frame_, *picture, r.x, r.y, clip);
        return;
    }
    // Cut outline: only the picture's pixels that differ from the key colour.
    if (!picture) return;
    Rect area = clip.intersected({r.x, r.y, std::min(picture->width, r.width), std::min(picture->height, r.height)});
    for (int y = area.y; y < area.bottom(); ++y) {
        for (int x = area.x; x < area.right(); ++x) {
            if (!c.isCutAt(x - r.x, y - r.y)) frame_.at(x, y) = picture->at(x - r.x, y - r.y) | 0xFF000000u;
        }
    }
}

void Compositor::drawPictureBox(Layer& layer, int index, const Rect& clip) {
    const Control& c = layer.window->controls()[index];
    Rect r = layer.window->screenRect(index);
    Rect client = inner(r, c.look);
    Rect area = clip.intersected(client);
    if (c.look.cornerRadius > 0) {
        if (c.look.border) fillRounded(frame_, r, c.look.cornerRadius, c.look.frameColour, clip);
        fillRounded(frame_, client, std::max(0, c.look.cornerRadius - (c.look.border ? c.look.frameWidth : 0)),
                    c.look.backColour, clip);
    } else {
        if (c.look.border) drawFrame(r, clip, kFrameLine);
        fillArea(frame_, area, opaque(c.look.backColour));
    }
    if (c.decoded[kNormal]) blendImage(frame_, *c.decoded[kNormal], client.x, client.y, area);
    drawStack(layer, c.children, area);
}

void Compositor::drawFrame(const Rect& r, const Rect& clip, std::uint32_t colour) {
    fillArea(frame_, clip.intersected({r.x, r.y, r.width, 1}), colour);
    fillArea(frame_, clip.intersected({r.x, r.bottom() - 1, r.width, 1}), colour);
    fillArea(frame_, clip.intersected({r.x, r.y, 1, r.height}), colour);
    fillArea(frame_, clip.intersected({r.right() - 1, r.y, 1, r.height}), colour);
}
