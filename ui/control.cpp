/*
 * Picks which of a control's pictures it shows, and whether a point on it falls in a key-coloured
 * hole of that same picture; isCutAt relies on currentPicture to choose the picture it tests.
 */
#include "ui/control.h"

PictureSlot Control::currentPicture() const {
    // Disabled is checked first, so it outranks hover and pressed.
    if (disabled && !pictures[kDisabledLook].empty()) return kDisabledLook;
    if (state == ButtonState::Hover && !pictures[kHover].empty()) return kHover;
    if (state == ButtonState::Pressed && !pictures[kPressed].empty()) return kPressed;
    return kNormal;
}

bool Control::isCutAt(int x, int y) const {
    if (keyColour == kNoColour) return false;
    const auto& image = decoded[currentPicture()];
    // No decoded picture, or a point beyond it, counts as cut away.
    if (!image || x < 0 || y < 0 || x >= image->width || y >= image->height) return true;
    return (image->at(x, y) & 0xFFFFFFu) == keyPixel();
}

std::uint32_t Control::keyPixel() const { return swapRedBlue(keyColour); }
