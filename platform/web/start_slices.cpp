/*
 * Times the start-up's work in slices of 30 ms and hands the browser its turn once a slice is used
 * up. The decoder and renderer wrappers first run the real call, then breathe, until over() is
 * called.
 */
#include "platform/web/start_slices.h"

#include <emscripten/emscripten.h>

#include "platform/web/browser_wait.h"

void StartSlices::breathe() {
    if (over_) return;
    const double now = emscripten_get_now();
    // The first call only starts the clock, so work done before it is not counted.
    if (sliceStart_ < 0) sliceStart_ = now;
    if (now - sliceStart_ < kSliceMs) return;
    waitInBrowser(std::chrono::nanoseconds::zero());
    sliceStart_ = emscripten_get_now();
}

std::optional<Image> SlicedImageDecoder::decode(std::span<const std::uint8_t> bytes) {
    auto image = decoder_.decode(bytes);
    slices_.breathe();
    return image;
}

std::vector<Image> SlicedImageDecoder::decodeIcons(std::span<const std::uint8_t> bytes) {
    auto icons = decoder_.decodeIcons(bytes);
    slices_.breathe();
    return icons;
}

Image SlicedTextRenderer::render(std::string_view utf8, int pixelHeight, std::uint32_t colour, TextFace face) {
    Image image = text_.render(utf8, pixelHeight, colour, face);
    slices_.breathe();
    return image;
}
