// Decodes the game's pictures (GIF, JPEG, ICO) from memory with SDL_image.
//
// GIF pixels come out in their palette colour with full opacity: the
// transparent index of a figure drawn on white is white, because the picture
// buttons cut their outline by a key colour themselves. Works without
// SDL_Init, so the headless platform uses it as it is. Bytes that are no
// picture give nothing; they never crash the decoder.
#pragma once

#include "platform/platform.h"

class SdlImageDecoder : public ImageDecoder {
public:
    std::optional<Image> decode(std::span<const std::uint8_t> bytes) override;
    std::vector<Image> decodeIcons(std::span<const std::uint8_t> bytes) override;
};
