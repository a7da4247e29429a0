/*
 * Copies pixels row by row between SDL surfaces and Image values in ARGB8888, SDL's packed format
 * whose 32-bit pixel reads as 0xAARRGGBB. Incoming surfaces are first converted to that format,
 * and outgoing ones are created in it, so neither direction needs per-pixel work.
 */
#include "platform/media/surface_pixels.h"

#include <vector>

#include <cstring>

#include "platform/media/media_owners.h"

namespace {

constexpr int kBytesPerPixel = 4;

}  // namespace

std::optional<Image> imageFromSurface(SDL_Surface* surface) {
    if (!surface || surface->w <= 0 || surface->h <= 0) return std::nullopt;
    // Any source format, paletted GIF or 24-bit JPEG, becomes ARGB8888 here; SurfacePtr frees the
    // converted copy on every return below.
    SurfacePtr argb(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0));
    if (!argb) return std::nullopt;
    Image image{argb->w, argb->h, std::vector<std::uint32_t>(static_cast<std::size_t>(argb->w) * argb->h)};
    if (SDL_LockSurface(argb.get()) != 0) return std::nullopt;
    for (int y = 0; y < argb->h; ++y) {
        // A surface row may be padded, so each row starts at y * pitch while only width * 4 bytes
        // are copied; with width 10 and a pitch of 48, 40 bytes are taken and 8 skipped.
        const auto* row = static_cast<const std::uint8_t*>(argb->pixels) + static_cast<std::size_t>(y) * argb->pitch;
        std::memcpy(&image.at(0, y), row, static_cast<std::size_t>(argb->w) * kBytesPerPixel);
    }
    SDL_UnlockSurface(argb.get());
    return image;
}

SDL_Surface* surfaceFromImage(const Image& image) {
    if (image.empty()) return nullptr;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    // The same pitch rule as above, in the other direction.
    for (int y = 0; y < image.height; ++y)
        std::memcpy(static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::size_t>(y) * surface->pitch,
                    image.address(0, y),
                    static_cast<std::size_t>(image.width) * kBytesPerPixel);
    return surface;
}
