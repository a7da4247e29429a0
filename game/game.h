// The game as its handlers see it: its state, the controls of the main
// window (reached only by ControlRef and property number) and the few
// services besides them.
#pragma once

#include <cstdint>
#include <span>

#include "game/state.h"
#include "text/text.h"
#include "ui/property.h"

// What the handlers call besides the controls.
class GameServices {
public:
    virtual ~GameServices() = default;
    // Starts a sound in the background; false when it cannot play.
    virtual bool playSound(std::span<const std::uint8_t> wav) = 0;
    // A modal box with the text, the title "信息：" and an OK button.
    virtual int messageBox(const Text& text) = 0;
    // Milliseconds since the system started, cut to 32 bits.
    virtual std::uint32_t millisecondsSinceBoot() = 0;
};

struct Game {
    GameState& state;           // owned by the program
    PropertyAccess& controls;   // not owned
    GameServices& services;     // not owned
};
