#include "platform/sdl_window/window_presenter.h"

#include <cstdio>
#include <utility>
#include <vector>

#include "graphics/image_ops.h"
#include "graphics/image_scale.h"
#include "platform/platform.h"
#include "platform/sdl_window/image_sink.h"
#include "platform/sdl_window/sdl_owners.h"

namespace {

constexpr int kBytesPerPixel = 4;

// The window's pixels that an area of the frame reaches when the frame is
// shrunk to the window: one pixel more on each side, where the smoothing
// mixes in the area's neighbours.
Rect windowAreaOf(const Rect& area, const Image& frame, const Image& window) {
    const auto scaleDown = [](int value, int from, int to) {
        return static_cast<int>(static_cast<std::int64_t>(value) * to / from);
    };
    const auto scaleUp = [](int value, int from, int to) {
        return static_cast<int>((static_cast<std::int64_t>(value) * to + from - 1) / from);
    };
    const int left = scaleDown(area.x, frame.width, window.width) - 1;
    const int top = scaleDown(area.y, frame.height, window.height) - 1;
    const int right = scaleUp(area.right(), frame.width, window.width) + 1;
    const int bottom = scaleUp(area.bottom(), frame.height, window.height) + 1;
    return Rect{left, top, right - left, bottom - top}.intersected(boundsOf(window));
}

// Whether to is from enlarged a whole number of times.
bool wholeMultiple(const Image& from, const Image& to) {
    return to.width % from.width == 0 && to.height % from.height == 0 &&
           to.width / from.width == to.height / from.height;
}

// Fills the area of to with from enlarged a whole number of times, each
// pixel repeated: no pixel of the game is blurred.
void repeatArea(const Image& from, Image& to, const Rect& area) {
    const int factor = to.width / from.width;
    const Rect r = area.intersected(boundsOf(to));
    for (int y = r.y; y < r.bottom(); ++y)
        for (int x = r.x; x < r.right(); ++x) to.at(x, y) = from.at(x / factor, y / factor);
}

// The area of the frame drawn at the size of to.
void enlargeArea(const Image& from, Image& to, const Rect& area) {
    if (wholeMultiple(from, to)) repeatArea(from, to, area);
    else resampleArea(from, to, area);
}

}  // namespace

WindowPresenter::WindowPresenter(SDL_Window* window, int width, int height, std::unique_ptr<ImageSink> sink)
    : window_(window),
      shown_{width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height, rgb(0, 0, 0))},
      sink_(std::move(sink)) {
    if (!sink_ && !SDL_GetWindowSurface(window_))
        throw PlatformError(std::string("cannot draw into the window: ") + SDL_GetError());
}

WindowPresenter::~WindowPresenter() = default;

void WindowPresenter::resize(int windowWidth, int windowHeight) {
    place(windowWidth, windowHeight, {0, 0, windowWidth, windowHeight}, 0);
}

void WindowPresenter::place(int windowWidth, int windowHeight, const Rect& area, std::uint32_t ground) {
    area_ = area;
    if (area.width == shown_.width && area.height == shown_.height) {
        scaled_ = Image{};
    } else {
        scaled_ = Image{area.width, area.height,
                        std::vector<std::uint32_t>(static_cast<std::size_t>(area.width) * area.height)};
        enlargeArea(shown_, scaled_, boundsOf(scaled_));
    }
    if (area == Rect{0, 0, windowWidth, windowHeight}) {
        whole_ = Image{};
        return;
    }
    whole_ = Image{windowWidth, windowHeight,
                   std::vector<std::uint32_t>(static_cast<std::size_t>(windowWidth) * windowHeight,
                                              0xFF000000u | ground)};
    copyFrameInto(boundsOf(frameShown()));
}

const Image& WindowPresenter::frameShown() const { return scaled_.empty() ? shown_ : scaled_; }

// Copies an area of the frame as shown to its place on the whole window;
// returns that place.
Rect WindowPresenter::copyFrameInto(const Rect& area) {
    const Image& frame = frameShown();
    const Rect r = area.intersected(boundsOf(frame));
    for (int y = r.y; y < r.bottom(); ++y)
        std::copy_n(frame.address(r.x, y), r.width, &whole_.at(r.x + area_.x, y + area_.y));
    return {r.x + area_.x, r.y + area_.y, r.width, r.height};
}

void WindowPresenter::present(const Image& framebuffer, std::span<const Rect> dirty) {
    if (framebuffer.width != shown_.width || framebuffer.height != shown_.height) return;
    for (const Rect& area : dirty) copyArea(framebuffer, shown_, area);
    std::vector<Rect> areas(dirty.begin(), dirty.end());
    if (!scaled_.empty()) {
        for (Rect& area : areas) {
            area = windowAreaOf(area, shown_, scaled_);
            enlargeArea(shown_, scaled_, area);
        }
    }
    if (!whole_.empty())
        for (Rect& area : areas) area = copyFrameInto(area);
    if (!show(whole_.empty() ? frameShown() : whole_, areas)) reportOnce("cannot draw into the window");
}

void WindowPresenter::repaint() {
    const Image& image = whole_.empty() ? frameShown() : whole_;
    const Rect whole = boundsOf(image);
    if (!show(image, {&whole, 1})) reportOnce("cannot redraw the window");
}

bool WindowPresenter::show(const Image& image, std::span<const Rect> areas) {
    return sink_ ? sink_->put(image, areas) : showOnSurface(image, areas);
}

bool WindowPresenter::showOnSurface(const Image& image, std::span<const Rect> areas) {
    SDL_Surface* target = SDL_GetWindowSurface(window_);  // owned by the window
    if (!target || SDL_LockSurface(target) != 0) return false;
    std::vector<SDL_Rect> shown;
    bool converted = true;
    for (const Rect& rect : areas) {
        Rect area = rect.intersected(boundsOf(image)).intersected({0, 0, target->w, target->h});
        if (area.empty()) continue;
        auto* destination = static_cast<std::uint8_t*>(target->pixels) + static_cast<std::size_t>(area.y) * target->pitch +
                            static_cast<std::size_t>(area.x) * target->format->BytesPerPixel;
        // SDL copies row by row when the formats agree and converts otherwise.
        if (SDL_ConvertPixels(area.width, area.height, SDL_PIXELFORMAT_ARGB8888, image.address(area.x, area.y),
                              image.width * kBytesPerPixel, target->format->format, destination, target->pitch) != 0) {
            converted = false;
            break;
        }
        shown.push_back({area.x, area.y, area.width, area.height});
    }
    SDL_UnlockSurface(target);
    if (!converted) return false;
    // One update for every area, so that a change the game made in one
    // handler reaches the screen as a whole.
    return shown.empty() || SDL_UpdateWindowSurfaceRects(window_, shown.data(), static_cast<int>(shown.size())) == 0;
}

void WindowPresenter::reportOnce(const char* what) {
    if (reported_) return;
    reported_ = true;
    std::fprintf(stderr, "lumeko: %s: %s\n", what, SDL_GetError());
}
