// Colours as the game's properties carry them: 0x00BBGGRR, red in the low
// byte. The controls keep their looks as 0x00RRGGBB, as the framebuffer
// draws them; swapRedBlue() turns one into the other, either way.
#pragma once

#include <cstdint>

// A colour as 0x00BBGGRR, or kNoColour for "none" (a picture button
// without a key colour).
struct Colour {
    std::uint32_t value = 0;
    bool operator==(const Colour&) const = default;
};
constexpr std::uint32_t kNoColour = 0xFF000000u;

constexpr std::uint32_t swapRedBlue(std::uint32_t c) {
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
