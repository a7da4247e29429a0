/*
 * Converts between the program's ARGB Image and SDL surfaces, and copies rectangles of an Image
 * into a window's surface. An Image holds packed rows of 32-bit pixels, width pixels to a row. SDL
 * surfaces may pad their rows, so every copy goes row by row through the surface's pitch.
 */
#include "platform/sdl/surface_pixels.h"

#include <vector>

#include <cstring>

#include "platform/sdl/sdl_owners.h"

namespace {

constexpr int kBytesPerPixel = 4;

// Gives the byte address of pixel (x, y); with a width of 100, pixel (3, 2) starts at (2 * 100 +
// 3) * 4 = 812.
const std::uint8_t* pixelAddress(const Image& image, int x, int y) {
    return reinterpret_cast<const std::uint8_t*>(image.pixels.data()) +
           (static_cast<std::size_t>(y) * image.width + x) * kBytesPerPixel;
}

}  // namespace

std::optional<Image> imageFromSurface(SDL_Surface* surface) {
    // Converting to ARGB8888 first allows one straight byte copy per row, whatever the source
    // format.
    if (!surface || surface->w <= 0 || surface->h <= 0) return std::nullopt;
    SurfacePtr argb(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0));
    if (!argb) return std::nullopt;
    Image image{argb->w, argb->h, std::vector<std::uint32_t>(static_cast<std::size_t>(argb->w) * argb->h)};
    // Locking gives access to argb->pixels; if it fails, no image is returned.
    if (SDL_LockSurface(argb.get()) != 0) return std::nullopt;
    for (int y = 0; y < argb->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(argb->pixels) + static_cast<std::size_t>(y) * argb->pitch;
        std::memcpy(&image.at(0, y), row, static_cast<std::size_t>(argb->w) * kBytesPerPixel);
    }
    SDL_UnlockSurface(argb.get());
    return image;
}

SDL_Surface* surfaceFromImage(const Image& image) {
    // The caller owns the returned surface and frees it. The result is null for an empty image or
    // when SDL cannot make a surface.
    if (image.empty()) return nullptr;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    for (int y = 0; y < image.height; ++y)
        std::memcpy(static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::size_t>(y) * surface->pitch,
                    pixelAddress(image, 0, y), static_cast<std::size_t>(image.width) * kBytesPerPixel);
    return surface;
}

bool presentToWindow(SDL_Window* window, const Image& image, const Rect& rect) {
    return presentToWindow(window, image, std::span<const Rect>(&rect, 1));
}

// Clips each rectangle to both the image and the window surface and skips empty ones.
bool presentToWindow(SDL_Window* window, const Image& image, std::span<const Rect> rects) {
    SDL_Surface* target = SDL_GetWindowSurface(window);  // owned by the window
    if (!target) return false;
    std::vector<SDL_Rect> shown;
    if (SDL_LockSurface(target) != 0) return false;
    for (const Rect& rect : rects) {
        Rect area = rect.intersected({0, 0, image.width, image.height}).intersected({0, 0, target->w, target->h});
        if (area.empty()) continue;
        auto* destination = static_cast<std::uint8_t*>(target->pixels) + static_cast<std::size_t>(area.y) * target->pitch +
                            static_cast<std::size_t>(area.x) * target->format->BytesPerPixel;
        // SDL copies row by row when the formats agree and converts otherwise.
        if (SDL_ConvertPixels(area.width, area.height, SDL_PIXELFORMAT_ARGB8888, pixelAddress(image, area.x, area.y),
                              image.width * kBytesPerPixel, target->format->format, destination, target->pitch) != 0) {
            // Unlocks before leaving on a failed conversion.
            SDL_UnlockSurface(target);
            return false;
        }
        shown.push_back({area.x, area.y, area.width, area.height});
    }
    // With nothing to show, the call succeeds without updating the window.
    SDL_UnlockSurface(target);
    // One update for every area, so that a change the game made in one
    // handler reaches the screen as a whole.
    return shown.empty() || SDL_UpdateWindowSurfaceRects(window, shown.data(), static_cast<int>(shown.size())) == 0;
}
