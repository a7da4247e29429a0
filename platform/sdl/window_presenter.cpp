/*
 * Keeps the last frame in shown_ and puts its changed areas onto the SDL window's surface.
 * present() copies each dirty area of the framebuffer into shown_, then show() converts those
 * areas from ARGB8888 to the surface's own pixel format and updates them on the screen in one
 * call. repaint() sends the whole of shown_ again, without a new frame. Every failure goes to
 * reportOnce(), which prints only the first one; later calls still try.
 */
#include "platform/sdl/window_presenter.h"

#include <cstdio>
#include <vector>

#include "platform/image_ops.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_owners.h"

namespace {

// One 0xAARRGGBB pixel; shown_.width times this is the source pitch handed to SDL_ConvertPixels.
constexpr int kBytesPerPixel = 4;

}  // namespace

WindowPresenter::WindowPresenter(SDL_Window* window, int width, int height)
    : window_(window),
      shown_{width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height, rgb(0, 0, 0))} {
    // Checked here so that a window without a surface fails once, as an exception, rather than on
    // every frame.
    if (!SDL_GetWindowSurface(window_))
        throw PlatformError(std::string("cannot draw into the window: ") + SDL_GetError());
}

void WindowPresenter::present(const Image& framebuffer, std::span<const Rect> dirty) {
    // A framebuffer of any other size is dropped without a copy or a message.
    if (framebuffer.width != shown_.width || framebuffer.height != shown_.height) return;
    for (const Rect& area : dirty) copyArea(framebuffer, shown_, area);
    if (!show(dirty)) reportOnce("cannot draw into the window");
}

void WindowPresenter::repaint() {
    const Rect whole = boundsOf(shown_);
    if (!show({&whole, 1})) reportOnce("cannot redraw the window");
}

bool WindowPresenter::show(std::span<const Rect> areas) {
    SDL_Surface* target = SDL_GetWindowSurface(window_);  // owned by the window
    if (!target || SDL_LockSurface(target) != 0) return false;
    std::vector<SDL_Rect> shown;
    bool converted = true;
    for (const Rect& rect : areas) {
        // Clipped to the frame and to the surface, which can be smaller than the frame, so only
        // the part inside both is copied.
        Rect area = rect.intersected(boundsOf(shown_)).intersected({0, 0, target->w, target->h});
        if (area.empty()) continue;
        // Row times pitch plus column times the surface's bytes per pixel: an area at (10, 2) on a
        // 4-byte surface with pitch 3200 starts 2*3200 + 10*4 = 6440 bytes in.
        auto* destination = static_cast<std::uint8_t*>(target->pixels) + static_cast<std::size_t>(area.y) * target->pitch +
                            static_cast<std::size_t>(area.x) * target->format->BytesPerPixel;
        // SDL copies row by row when the formats agree and converts otherwise.
        if (SDL_ConvertPixels(area.width, area.height, SDL_PIXELFORMAT_ARGB8888, &shown_.at(area.x, area.y),
                              shown_.width * kBytesPerPixel, target->format->format, destination, target->pitch) != 0) {
            // The first failed area ends the loop; the surface is still unlocked and no area is
            // updated.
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

// reported_ is never reset, so the presenter prints at most one line in its life.
void WindowPresenter::reportOnce(const char* what) {
    if (reported_) return;
    reported_ = true;
    std::fprintf(stderr, "lumeko: %s: %s\n", what, SDL_GetError());
}
