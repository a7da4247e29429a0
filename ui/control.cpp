#include "ui/control.h"

PictureSlot Control::currentPicture() const {
    if (disabled && !pictures[kDisabledLook].empty()) return kDisabledLook;
    if (state == ButtonState::Hover && !pictures[kHover].empty()) return kHover;
    if (state == ButtonState::Pressed && !pictures[kPressed].empty()) return kPressed;
    return kNormal;
}

bool Control::isCutAt(int x, int y) const {
    if (keyColour == 0xFF000000u) return false;
    const auto& image = decoded[currentPicture()];
    if (!image || x < 0 || y < 0 || x >= image->width || y >= image->height) return true;
    return (image->at(x, y) & 0xFFFFFFu) == keyPixel();
}

std::uint32_t Control::keyPixel() const {
    return ((keyColour & 0xFF) << 16) | (keyColour & 0xFF00) | ((keyColour >> 16) & 0xFF);
}
