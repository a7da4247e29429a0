// The game's state: the program-wide bookkeeping that the labels do not
// show, and the fixed tables that tie slots and ring positions to controls.
//
// The three running amounts (the coin total, the nine bets and the pending
// win) are not here: they live as the texts of the labels that show them.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "ui/control_ref.h"

constexpr int kSlotCount = 9;
constexpr int kRingSize = 16;

struct GameState {
    std::vector<std::int32_t> bets;        // last bet placed on slots 1..9 (index slot - 1)
    std::vector<ControlRef> ringTiles;     // ring tiles by position 1..16 (index position - 1)
    int headPosition = 2;                  // the light's head, 1..16
    int tailPosition = 0;                  // the last tile shown again behind the light
    int plannedSteps = 0;                  // length of the current run, 48..64
    int runStepCount = 0;                  // steps taken in the current run
    int catchUpCountdown = 5;
    int payoutRemaining = 0;               // coins still to pay out
    bool payoutUnderWay = false;           // from the payout's first coin to its last
    ControlRef blinkTarget;                // the winning slot's picture button
    ControlRef markAnchor;                 // the winning slot's bet label
    std::uint32_t randomState = 1;
    std::int32_t seedAccumulator = 0;
};

// One bet slot: its figure, its labels, its buttons and what it pays.
struct Slot {
    ControlRef button;            // 图形按钮01..09, the slot's figure
    ControlRef betLabel;          // 标签1..9
    ControlRef multiplierLabel;   // 标签18 down to 标签10
    ControlRef plus;
    ControlRef minus;
    int multiple;
};

// Slots 1..9 at index slot - 1, left to right.
extern const std::array<Slot, kSlotCount> kSlots;
// The ring tile of each position 1..16 at index position - 1, clockwise
// from the top-left corner of the ring.
extern const std::array<ControlRef, kRingSize> kRingTable;

const Slot& slot(int n);  // n = 1..9

// The amounts are compared against bounds with this tolerance.
constexpr double kTolerance = 0.0000001;
