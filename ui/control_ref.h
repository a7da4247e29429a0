// ControlRef: the identity of one control of a window, two 32-bit numbers
// fixed by the window's layout. Copying it copies the reference; it owns
// nothing. The empty reference (0, 0) names no control.
#pragma once

#include <cstdint>

struct ControlRef {
    std::uint32_t window = 0;
    std::uint32_t control = 0;

    constexpr bool empty() const { return window == 0 && control == 0; }
    constexpr bool operator==(const ControlRef&) const = default;
};
