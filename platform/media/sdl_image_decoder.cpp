#include "platform/media/sdl_image_decoder.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/media/gif_check.h"
#include "platform/media/media_owners.h"
#include "platform/media/surface_pixels.h"
#include "text/byte_reader.h"

namespace {

// An ICO file: a 6-byte header (reserved 0, type 1, image count) and one
// 16-byte directory entry per image, pointing at a BMP or PNG image.
constexpr std::size_t kIcoHeaderSize = 6;
constexpr std::size_t kIcoEntrySize = 16;
constexpr std::uint16_t kIcoTypeIcon = 1;
constexpr std::size_t kIcoEntryDepthField = 6;   // bits per pixel
constexpr std::size_t kIcoEntrySizeField = 8;    // byte count of the image
constexpr std::size_t kIcoEntryOffsetField = 12; // where the image starts

void writeU32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

SurfacePtr loadSurface(std::span<const std::uint8_t> bytes, bool iconOnly) {
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT32_MAX)) return nullptr;
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!source) return nullptr;
    SurfacePtr surface(iconOnly ? IMG_LoadICO_RW(source) : IMG_Load_RW(source, 0));
    SDL_RWclose(source);
    return surface;
}

// GIF surfaces arrive paletted with the transparent index as colour key;
// the game wants that index drawn as the colour it has, fully opaque.
void makePaletteOpaque(SDL_Surface* surface) {
    SDL_Palette* palette = surface->format->palette;
    if (!palette) return;
    SDL_SetColorKey(surface, SDL_FALSE, 0);
    for (int i = 0; i < palette->ncolors; ++i) palette->colors[i].a = SDL_ALPHA_OPAQUE;
}

// One directory entry of an ICO file as a complete ICO file of its own, so
// that SDL_image decodes exactly that image.
std::optional<std::vector<std::uint8_t>> singleImageIcon(std::span<const std::uint8_t> ico, int index) {
    std::size_t entry = kIcoHeaderSize + static_cast<std::size_t>(index) * kIcoEntrySize;
    std::uint32_t size = readU32(ico, entry + kIcoEntrySizeField);
    std::uint32_t offset = readU32(ico, entry + kIcoEntryOffsetField);
    if (size == 0 || offset > ico.size() || size > ico.size() - offset) return std::nullopt;
    std::vector<std::uint8_t> file(kIcoHeaderSize + kIcoEntrySize + size);
    std::memcpy(file.data(), ico.data(), 4);  // reserved and type
    file[4] = 1;                              // one image
    std::memcpy(file.data() + kIcoHeaderSize, ico.data() + entry, kIcoEntrySize);
    writeU32(file, kIcoHeaderSize + kIcoEntryOffsetField, kIcoHeaderSize + kIcoEntrySize);
    std::memcpy(file.data() + kIcoHeaderSize + kIcoEntrySize, ico.data() + offset, size);
    return file;
}

bool isPng(std::span<const std::uint8_t> bytes) {
    static constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return bytes.size() >= sizeof kSignature && std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin());
}

// SDL_image takes a 32-bit icon image's opacity from its one-bit mask only;
// the image's own alpha bytes (soft edges) are put back here. Images whose
// alpha bytes are all zero keep the mask's opacity.
void applyBitmapAlpha(Image& image, std::span<const std::uint8_t> bitmap) {
    constexpr std::size_t kInfoHeaderSize = 40;
    constexpr std::uint32_t kUncompressed = 0;
    if (bitmap.size() < kInfoHeaderSize) return;
    std::uint32_t headerSize = readU32(bitmap, 0);
    auto width = static_cast<std::int32_t>(readU32(bitmap, 4));
    auto doubleHeight = static_cast<std::int32_t>(readU32(bitmap, 8));
    if (headerSize < kInfoHeaderSize || headerSize > bitmap.size() || readU16(bitmap, 14) != 32 ||
        readU32(bitmap, 16) != kUncompressed || width != image.width || doubleHeight != 2 * image.height)
        return;
    std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    if (bitmap.size() - headerSize < rowBytes * image.height) return;
    const std::uint8_t* rows = bitmap.data() + headerSize;
    bool anyAlpha = false;
    for (std::size_t i = 0; i < rowBytes * image.height && !anyAlpha; i += 4) anyAlpha = rows[i + 3] != 0;
    if (!anyAlpha) return;
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* row = rows + (image.height - 1 - y) * rowBytes;  // rows are stored bottom up
        for (int x = 0; x < image.width; ++x)
            image.at(x, y) = (image.at(x, y) & 0x00FFFFFFu) | static_cast<std::uint32_t>(row[x * 4 + 3]) << 24;
    }
}

// A PNG entry is a complete PNG file; a BMP entry needs an ICO around it.
std::optional<Image> decodeIconEntry(std::span<const std::uint8_t> ico, int index) {
    std::size_t entry = kIcoHeaderSize + static_cast<std::size_t>(index) * kIcoEntrySize;
    std::uint32_t size = readU32(ico, entry + kIcoEntrySizeField);
    std::uint32_t offset = readU32(ico, entry + kIcoEntryOffsetField);
    if (offset < ico.size() && size <= ico.size() - offset && isPng(ico.subspan(offset, size))) {
        SurfacePtr png = loadSurface(ico.subspan(offset, size), false);
        return imageFromSurface(png.get());
    }
    auto file = singleImageIcon(ico, index);
    if (!file) return std::nullopt;
    SurfacePtr surface = loadSurface(*file, true);
    auto image = imageFromSurface(surface.get());
    if (image) applyBitmapAlpha(*image, std::span<const std::uint8_t>(*file).subspan(kIcoHeaderSize + kIcoEntrySize));
    return image;
}

}  // namespace

std::optional<Image> SdlImageDecoder::decode(std::span<const std::uint8_t> bytes) {
    if (looksLikeGif(bytes) && !isWellFormedGif(bytes)) return std::nullopt;
    SurfacePtr surface = loadSurface(bytes, false);
    if (!surface) return std::nullopt;
    makePaletteOpaque(surface.get());
    return imageFromSurface(surface.get());
}

std::vector<Image> SdlImageDecoder::decodeIcons(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < kIcoHeaderSize || readU16(bytes, 0) != 0 || readU16(bytes, 2) != kIcoTypeIcon) return {};
    int count = readU16(bytes, 4);
    if (bytes.size() < kIcoHeaderSize + static_cast<std::size_t>(count) * kIcoEntrySize) return {};
    struct Decoded { int depth; Image image; };
    std::vector<Decoded> decoded;
    for (int i = 0; i < count; ++i) {
        std::size_t entry = kIcoHeaderSize + static_cast<std::size_t>(i) * kIcoEntrySize;
        if (auto image = decodeIconEntry(bytes, i)) decoded.push_back({readU16(bytes, entry + kIcoEntryDepthField), std::move(*image)});
    }
    // Callers take the first image as the best one: the largest, and among
    // images of one size the deepest colour.
    std::stable_sort(decoded.begin(), decoded.end(), [](const Decoded& a, const Decoded& b) {
        int areaA = a.image.width * a.image.height, areaB = b.image.width * b.image.height;
        return areaA != areaB ? areaA > areaB : a.depth > b.depth;
    });
    std::vector<Image> icons;
    for (auto& d : decoded) icons.push_back(std::move(d.image));
    return icons;
}
