#include "ui/compositor.h"

#include <algorithm>

namespace {

constexpr std::uint32_t kButtonFace = rgb(0xF0, 0xF0, 0xF0);  // the default colour
constexpr std::uint32_t kFrameLine = rgb(0x64, 0x64, 0x64);   // one-pixel borders
constexpr std::uint32_t kBlack = rgb(0, 0, 0);

std::uint32_t opaque(std::uint32_t rgbColour) { return 0xFF000000u | rgbColour; }

// Blends a text pixel (alpha = coverage) over an opaque ground.
std::uint32_t blend(std::uint32_t over, std::uint32_t ground) {
    std::uint32_t a = over >> 24;
    if (a == 255) return over;
    if (a == 0) return ground;
    auto channel = [&](int shift) {
        std::uint32_t o = (over >> shift) & 0xFF, g = (ground >> shift) & 0xFF;
        return ((o * a + g * (255 - a) + 127) / 255) << shift;
    };
    return 0xFF000000u | channel(16) | channel(8) | channel(0);
}

Rect inner(const Rect& r, bool border) {
    return border ? Rect{r.x + 1, r.y + 1, r.width - 2, r.height - 2} : r;
}

}  // namespace

Compositor::Compositor(Window& window, TextRenderer& text)
    : window_(window), text_(text), texts_(window.controls().size()) {
    const WindowLayout& layout = window.layout();
    frame_.width = layout.clientWidth;
    frame_.height = layout.clientHeight;
    frame_.pixels.assign(static_cast<std::size_t>(frame_.width) * frame_.height, kButtonFace);
}

std::vector<Rect> Compositor::paint() {
    std::vector<Rect> areas = window_.takeDirty();
    for (const Rect& area : areas) paintArea(area);
    return areas;
}

void Compositor::paintArea(const Rect& area) {
    pixelsPainted_ += static_cast<std::size_t>(area.width) * area.height;
    const auto background = window_.background();
    if (background && !background->empty()) {
        for (int y = area.y; y < area.bottom(); ++y) {
            const int by = y % background->height;
            for (int x = area.x; x < area.right(); ++x) {
                frame_.at(x, y) = background->at(x % background->width, by) | 0xFF000000u;
            }
        }
    } else {
        fill(area, kButtonFace);
    }
    drawStack(window_.topLevel(), area);
}

void Compositor::drawStack(const std::vector<int>& stack, const Rect& clip) {
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) drawControl(*it, clip);
}

void Compositor::drawControl(int index, const Rect& clip) {
    const Control& c = window_.controls()[index];
    if (c.kind == ControlKind::Timer || !c.shown) return;
    Rect area = clip.intersected(window_.clipRect(index));
    if (area.empty()) return;
    switch (c.kind) {
    case ControlKind::Label: drawLabel(index, area); break;
    case ControlKind::PicBtn: drawPictureButton(index, area); break;
    case ControlKind::PicBox: drawPictureBox(index, area); break;
    case ControlKind::Timer: break;
    }
}

void Compositor::drawLabel(int index, const Rect& clip) {
    const Control& c = window_.controls()[index];
    Rect r = window_.screenRect(index);
    Rect in = inner(r, c.look.border);
    if (c.look.border) drawFrame(r, clip, kFrameLine);
    Rect area = clip.intersected(in);
    fill(area, opaque(c.look.backColour));
    const Image& text = labelText(index);
    if (text.empty()) return;
    drawImage(text, in.x + (in.width - text.width) / 2, in.y + (in.height - text.height) / 2, area);
}

const Image& Compositor::labelText(int index) {
    const Control& c = window_.controls()[index];
    RenderedText& cached = texts_[index];
    std::uint32_t colour = opaque(c.look.textColour);
    if (!cached.valid || cached.text != c.text || cached.height != c.look.fontHeight || cached.colour != colour) {
        cached.text = c.text;
        cached.height = c.look.fontHeight;
        cached.colour = colour;
        cached.image = c.text.empty() ? Image{} : text_.render(gbkToUtf8(c.text), c.look.fontHeight, colour);
        cached.valid = true;
    }
    return cached.image;
}

void Compositor::drawPictureButton(int index, const Rect& clip) {
    const Control& c = window_.controls()[index];
    Rect r = window_.screenRect(index);
    const auto& picture = c.decoded[c.currentPicture()];
    if (c.keyColour == 0xFF000000u) {
        fill(clip.intersected(r), kBlack);
        if (picture) drawImage(*picture, r.x, r.y, clip);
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

void Compositor::drawPictureBox(int index, const Rect& clip) {
    const Control& c = window_.controls()[index];
    Rect r = window_.screenRect(index);
    if (c.look.border) drawFrame(r, clip, kFrameLine);
    Rect client = inner(r, c.look.border);
    Rect area = clip.intersected(client);
    fill(area, opaque(c.look.backColour));
    if (c.decoded[kNormal]) drawImage(*c.decoded[kNormal], client.x, client.y, area);
    drawStack(c.children, area);
}

void Compositor::fill(const Rect& area, std::uint32_t colour) {
    for (int y = area.y; y < area.bottom(); ++y) {
        std::fill_n(&frame_.at(area.x, y), std::max(area.width, 0), colour);
    }
}

void Compositor::drawFrame(const Rect& r, const Rect& clip, std::uint32_t colour) {
    fill(clip.intersected({r.x, r.y, r.width, 1}), colour);
    fill(clip.intersected({r.x, r.bottom() - 1, r.width, 1}), colour);
    fill(clip.intersected({r.x, r.y, 1, r.height}), colour);
    fill(clip.intersected({r.right() - 1, r.y, 1, r.height}), colour);
}

void Compositor::drawImage(const Image& image, int x0, int y0, const Rect& clip) {
    Rect area = clip.intersected({x0, y0, image.width, image.height});
    for (int y = area.y; y < area.bottom(); ++y) {
        for (int x = area.x; x < area.right(); ++x) {
            frame_.at(x, y) = blend(image.at(x - x0, y - y0), frame_.at(x, y));
        }
    }
}
