// The game as its handlers see it: its state, the controls of the main
// window (reached only by ControlRef and property number) and the few
// services besides them.
#pragma once

#include <cstdint>
#include <span>

#include "game/state.h"
#include "text/text.h"
#include "ui/property.h"

// What a payout is, as it begins.
struct PayoutBeginning {
    int coins = 0;            // the pending win, counted in one coin a tick
    double bet = 0;           // the winning bet
    ControlRef tile;          // the ring tile the light stopped on
};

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
    // A payout begins, at its first coin (before that coin's sound), and
    // ends with its last (after it): the program hears the coins as a count
    // and celebrates a big win meanwhile. Nothing of the game changes.
    virtual void payoutBegins(const PayoutBeginning& /*payout*/) {}
    virtual void payoutEnds() {}
};

struct Game {
    GameState& state;           // owned by the program
    PropertyAccess& controls;   // not owned
    GameServices& services;     // not owned
};
