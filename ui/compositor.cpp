/*
 * Keeps one framebuffer, sized at scale times the bottom window's frame, and a stack of layers:
 * the main window first, then each box pushed over it. paint() collects the dirty areas of every
 * layer's window into one region and, for each area, repaints the layers bottom to top, dimming
 * and shadowing beneath each box. The celebration goes over the bottom layer and the mark over
 * everything. Enlarged pictures are cached per picture and rendered texts per control; resize()
 * drops both, since each is made for one scale.
 */
#include "ui/compositor.h"

#include <algorithm>

#include "graphics/image_ops.h"
#include "graphics/image_scale.h"
#include "ui/backdrop.h"
#include "ui/dirty_region.h"
#include "ui/label_text.h"

namespace {

// The colour the framebuffer is cleared to, and the ground of any window without a background
// picture.
constexpr std::uint32_t kButtonFace = rgb(0xF0, 0xF0, 0xF0);  // the default colour
constexpr std::uint32_t kFrameLine = rgb(0x64, 0x64, 0x64);   // one-pixel borders
constexpr std::uint32_t kBlack = rgb(0, 0, 0);

// Sets the alpha byte to full, so that a fill or a blend covers what lies beneath.
std::uint32_t opaque(std::uint32_t rgbColour) { return 0xFF000000u | rgbColour; }

// Shrinks a rectangle on every side: {10, 10, 50, 20} inset by 2 gives {12, 12, 46, 16}.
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

// The window must be pushed first, because resize() reads the front layer's frame.
Compositor::Compositor(Window& window, TextRenderer& text, int scale) : text_(text) {
    pushLayer(window);
    resize(scale);
}

// A scale below 1 becomes 1. The frame reaches to the window's right and bottom edges, so a window
// at {0, 0, 640, 480} at scale 2 gives 1280×960 pixels. Cached pictures and texts are made at the
// old scale, so they are dropped, and every window is invalidated so that the next paint redraws
// all of it.
void Compositor::resize(int scale) {
    scale_ = std::max(1, scale);
    const Rect screen = layers_.front().window->frame();
    frame_.width = screen.right() * scale_;
    frame_.height = screen.bottom() * scale_;
    frame_.pixels.assign(static_cast<std::size_t>(frame_.width) * frame_.height, kButtonFace);
    enlarged_.clear();
    for (Layer& layer : layers_) {
        for (RenderedText& text : layer.texts) text.valid = false;
        layer.window->invalidate(layer.window->frame());
    }
}

// A box over the game dims all of it, and the whole game is bright again
// when the box goes.
void Compositor::pushLayer(Window& window) {
    // Every existing layer is repainted so that it shows dimmed under the new box. The new layer's
    // text cache has one slot per control, indexed as textOf() indexes it.
    for (Layer& layer : layers_) layer.window->invalidate(layer.window->frame());
    layers_.push_back({&window, std::vector<RenderedText>(window.controls().size())});
}

void Compositor::popLayer() {
    layers_.pop_back();
    // The layers left are repainted without the backdrop of the box just removed.
    for (Layer& layer : layers_) layer.window->invalidate(layer.window->frame());
}

// The old place is invalidated before it is replaced, so its pixels get repainted. The new one is
// invalidated so the new picture is drawn there. An empty picture removes the mark.
void Compositor::setMark(const Rect& place, Image picture) {
    Window& bottom = *layers_.front().window;
    if (!mark_.empty()) bottom.invalidate(markPlace_);
    markPlace_ = place;
    mark_ = std::move(picture);
    if (!mark_.empty()) bottom.invalidate(markPlace_);
}

// The region's bounds are in window units (frame pixels divided by scale). For each area, every
// layer above the first is first laid over with a dimmed backdrop. The celebration is drawn right
// after the bottom layer, so boxes cover it, and the mark last, over everything. The areas are
// returned in framebuffer pixels.
std::vector<Rect> Compositor::paint() {
    DirtyRegion dirty({0, 0, frame_.width / scale_, frame_.height / scale_});
    for (Layer& layer : layers_) {
        for (const Rect& area : layer.window->takeDirty()) dirty.add(area);
    }
    std::vector<Rect> areas = dirty.take();
    for (const Rect& area : areas) {
        pixelsPainted_ += static_cast<std::size_t>(area.width) * area.height;
        for (std::size_t i = 0; i < layers_.size(); ++i) {
            if (i > 0) drawBackdrop(layers_[i], area);
            paintArea(layers_[i], area.intersected(layers_[i].window->frame()));
            if (i == 0 && celebration_) celebration_->draw(frame_, area, scale_);
        }
        if (!mark_.empty()) blendImage(frame_, mark_, markPlace_.x * scale_, markPlace_.y * scale_, scaled(area));
    }
    if (scale_ > 1)
        for (Rect& area : areas) area = scaled(area);
    return areas;
}

void Compositor::fill(const Rect& area, std::uint32_t colour) { fillArea(frame_, scaled(area), colour); }

void Compositor::fillRoundedScaled(const Rect& r, int radius, std::uint32_t colour, const Rect& clip) {
    fillRounded(frame_, scaled(r), radius * scale_, colour, scaled(clip));
}

// At scale 1 the picture itself. Above it the picture's sharp twin where it
// has one (drawn at twice the size; enlarged smoothly from there at 3 and
// 4), or else the picture enlarged smoothly; made once per picture.
const Compositor::Enlarged& Compositor::atScale(const std::shared_ptr<const Image>& picture, AssetBytes bytes,
                                                Window& window) {
    // The cache is keyed by the picture's address, so each picture is enlarged once per scale.
    auto found = enlarged_.find(picture.get());
    if (found != enlarged_.end()) return found->second;
    const int width = picture->width * scale_, height = picture->height * scale_;
    // At scale 1 the picture itself, counted as sharp. At scale 2 a twin of exactly twice the size
    // is used as is and stays sharp. At scale 3 the twin is resampled: a 32×32 picture with a
    // 64×64 twin becomes 96×96. With no twin, or a twin of any other size, the picture itself is
    // resampled.
    Enlarged made{picture, picture, true};
    const auto twin = scale_ == 1 ? nullptr : window.sharpPicture(bytes);
    if (twin && twin->width == 2 * picture->width && twin->height == 2 * picture->height) {
        made.sharp = scale_ == 2;
        made.image = made.sharp ? twin : std::make_shared<const Image>(resampled(*twin, width, height));
    } else if (scale_ > 1) {
        made.sharp = false;
        made.image = std::make_shared<const Image>(resampled(*picture, width, height));
    }
    return enlarged_.emplace(picture.get(), std::move(made)).first->second;
}

// The game beneath a box dimmed, and the box's shadow on it, within area.
void Compositor::drawBackdrop(const Layer& layer, const Rect& area) {
    const Window& box = *layer.window;
    // The shadow follows the corner radius of the box's first top-level control; a box with no
    // top-level control casts a square shadow.
    const int radius = box.topLevel().empty() ? 0 : box.controls()[box.topLevel().front()].look.cornerRadius;
    dimArea(frame_, scaled(area), kDimPercent);
    castShadow(frame_, scaled(box.frame()), radius * scale_, scaled(area), scale_);
}

void Compositor::paintArea(Layer& layer, const Rect& area) {
    if (area.empty()) return;
    paintGround(*layer.window, area);
    drawStack(layer, layer.window->topLevel(), area);
}

// The background picture tiled from the client area's corner, or the plain
// button face.
void Compositor::paintGround(Window& window, const Rect& area) {
    // A see-through window paints no ground, so the layer below, already painted, shows through.
    if (window.layout().seeThrough) return;
    const auto background = window.background();
    if (!background || background->empty()) {
        fill(area, kButtonFace);
        return;
    }
    const Image& tile = *atScale(background, window.backgroundBytes(), window).image;
    const Rect client = scaled(window.frame());
    const Rect pixels = scaled(area);
    for (int y = pixels.y; y < pixels.bottom(); ++y) {
        // The area was clipped to the window's frame, so y - client.y is never negative and the
        // modulo stays inside the tile. The tile's alpha is forced to opaque.
        const int by = (y - client.y) % tile.height;
        for (int x = pixels.x; x < pixels.right(); ++x) {
            frame_.at(x, y) = tile.at((x - client.x) % tile.width, by) | 0xFF000000u;
        }
    }
}

void Compositor::drawStack(Layer& layer, const std::vector<int>& stack, const Rect& clip) {
    // The stack is drawn from back to front, so its first entry ends on top: for {3, 5}, 5 is
    // drawn first and 3 over it.
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) drawControl(layer, *it, clip);
}

void Compositor::drawControl(Layer& layer, int index, const Rect& clip) {
    const Control& c = layer.window->controls()[index];
    // Timers are never drawn. A hidden control is still drawn while steadyLit() reports it lit.
    const bool lit = steadyLit(layer, index);
    if (c.kind == ControlKind::Timer || (!c.shown && !lit)) return;
    Rect area = clip.intersected(layer.window->clipRect(index));
    if (area.empty()) return;
    switch (c.kind) {
    case ControlKind::Label: drawLabel(layer, index, area); break;
    case ControlKind::PicBtn:
        drawPictureButton(*layer.window, index, area);
        if (lit) drawLamp(layer.window->screenRect(index), area);
        break;
    case ControlKind::PicBox: drawPictureBox(layer, index, area); break;
    case ControlKind::Button: drawButton(layer, index, area); break;
    case ControlKind::Timer: break;
    }
}

void Compositor::drawLabel(Layer& layer, int index, const Rect& clip) {
    const Control& c = layer.window->controls()[index];
    Rect r = layer.window->screenRect(index);
    Rect in = inner(r, c.look);
    // The text is clipped to the inner rectangle, so it never covers the frame.
    drawGround(c.look, r, clip);
    drawCentredText(layer, index, in, clip.intersected(in));
}

// The ground of a label or a picture box: its frame, then its colour inside
// it; past rounded corners what lies behind shows.
void Compositor::drawGround(const LabelLook& look, const Rect& r, const Rect& clip) {
    const Rect in = inner(r, look);
    if (look.cornerRadius > 0) {
        // The frame is a full rounded rectangle, with the back colour laid inside it at a radius
        // smaller by the frame width, so the corners stay concentric: radius 8 with a 2-pixel
        // frame gives an inner radius of 6. Square frames are drawn in the fixed grey line colour,
        // whatever frameColour says.
        if (look.border) fillRoundedScaled(r, look.cornerRadius, look.frameColour, clip);
        fillRoundedScaled(in, std::max(0, look.cornerRadius - (look.border ? look.frameWidth : 0)), look.backColour,
                          clip);
    } else {
        if (look.border) drawFrame(r, clip, kFrameLine);
        fill(clip.intersected(in), opaque(look.backColour));
    }
}

// A caption button: a rounded frame, the face of its state and the caption
// in the middle.
void Compositor::drawButton(Layer& layer, int index, const Rect& clip) {
    const Control& c = layer.window->controls()[index];
    Rect r = layer.window->screenRect(index);
    // A button is always inset by its frame width, border or not.
    Rect in = inset(r, c.look.frameWidth);
    fillRoundedScaled(r, c.look.cornerRadius, c.look.frameColour, clip);
    fillRoundedScaled(in, std::max(0, c.look.cornerRadius - c.look.frameWidth), faceOf(c), clip);
    drawCentredText(layer, index, in, clip.intersected(in));
}

// The main window's labels keep their texts clear of their edges (a number
// too wide is drawn smaller) and outline them when more contrast is asked
// for; a box's texts are laid as they come.
void Compositor::drawCentredText(Layer& layer, int index, const Rect& inside, const Rect& clip) {
    const bool mainLabel = &layer == &layers_.front() && layer.window->controls()[index].kind == ControlKind::Label;
    // The room is in framebuffer pixels. It is 0 for boxes and for anything that is not a
    // main-window label. Centring divides by two: a text 37 pixels wide inside 100 pixels starts
    // 31 pixels in.
    const int room = mainLabel ? (inside.width - 2 * kLabelMargin) * scale_ : 0;
    const Image& text = textOf(layer, index, room, mainLabel && comfort_.moreContrast);
    if (text.empty()) return;
    const Rect in = scaled(inside);
    const int left = in.x + (in.width - text.width) / 2, top = in.y + (in.height - text.height) / 2;
    blendImage(frame_, text, left, top, scaled(clip));
    // Only the one pulsing label glows, and only while a celebration exists.
    if (mainLabel && index == pulsingLabel_ && celebration_) glow(text, left, top, scaled(clip));
}

const Image& Compositor::textOf(Layer& layer, int index, int room, bool outlined) {
    const Control& c = layer.window->controls()[index];
    RenderedText& cached = layer.texts[index];
    std::uint32_t colour = opaque(c.look.textColour);
    // Any change to the text, its look, the room or the outline renders the text again, so
    // switching contrast or resizing takes effect on the next paint.
    if (!cached.valid || cached.text != c.text || cached.height != c.look.fontHeight || cached.colour != colour ||
        cached.face != c.look.face || cached.room != room || cached.outlined != outlined) {
        cached.text = c.text;
        cached.height = c.look.fontHeight;
        cached.colour = colour;
        cached.face = c.look.face;
        cached.room = room;
        cached.outlined = outlined;
        const LabelTextRequest request{c.look.fontHeight * scale_, colour, c.look.face, room,
                                       outlined ? kOutlineWidth * scale_ : 0};
        // An empty text gives an empty image, which drawCentredText() skips. This is where GBK
        // becomes UTF-8 for drawing.
        cached.image = c.text.empty() ? Image{} : renderLabelText(text_, gbkToUtf8(c.text), request);
        cached.valid = true;
    }
    return cached.image;
}

void Compositor::drawPictureButton(Window& window, int index, const Rect& clip) {
    const Control& c = window.controls()[index];
    Rect r = window.screenRect(index);
    const PictureSlot slot = c.currentPicture();
    const auto& picture = c.decoded[slot];
    // Without a key colour the whole rectangle turns black, and the picture is blended over it;
    // any part the picture does not reach stays black.
    if (c.keyColour == kNoColour) {
        fill(clip.intersected(r), kBlack);
        if (picture)
            blendImage(frame_, *atScale(picture, c.pictures[slot], window).image, r.x * scale_, r.y * scale_,
                       scaled(clip));
        return;
    }
    // Cut outline: only the picture's pixels that differ from the key colour.
    // A picture drawn at this very size carries the key colour in its own
    // pixels, so a sharp twin is cut along its own smooth edge; a picture
    // enlarged from a smaller one is cut as the picture the game has.
    if (!picture) return;
    const Enlarged& drawn = atScale(picture, c.pictures[slot], window);
    const Image& shown = *drawn.image;
    const std::uint32_t key = c.keyPixel();
    const Rect at = scaled(r);
    // The area is limited to the smaller of the picture and the rectangle, so shown.at() stays
    // inside the image.
    Rect area =
        scaled(clip).intersected({at.x, at.y, std::min(shown.width, at.width), std::min(shown.height, at.height)});
    for (int y = area.y; y < area.bottom(); ++y) {
        for (int x = area.x; x < area.right(); ++x) {
            const std::uint32_t pixel = shown.at(x - at.x, y - at.y);
            const bool cut =
                drawn.sharp ? (pixel & 0xFFFFFFu) == key : c.isCutAt((x - at.x) / scale_, (y - at.y) / scale_);
            if (!cut) frame_.at(x, y) = pixel | 0xFF000000u;
        }
    }
}

void Compositor::drawPictureBox(Layer& layer, int index, const Rect& clip) {
    const Control& c = layer.window->controls()[index];
    Rect r = layer.window->screenRect(index);
    Rect client = inner(r, c.look);
    Rect area = clip.intersected(client);
    drawGround(c.look, r, clip);
    // The picture sits at the client corner, and children are clipped to the client area, so
    // nothing draws over the box's frame.
    if (c.decoded[kNormal])
        blendImage(frame_, *atScale(c.decoded[kNormal], c.pictures[kNormal], *layer.window).image, client.x * scale_,
                   client.y * scale_, scaled(area));
    drawStack(layer, c.children, area);
}

// Four one-pixel lines, each clipped on its own: top, bottom, left, right.
void Compositor::drawFrame(const Rect& r, const Rect& clip, std::uint32_t colour) {
    fill(clip.intersected({r.x, r.y, r.width, 1}), colour);
    fill(clip.intersected({r.x, r.bottom() - 1, r.width, 1}), colour);
    fill(clip.intersected({r.x, r.y, 1, r.height}), colour);
    fill(clip.intersected({r.right() - 1, r.y, 1, r.height}), colour);
}
