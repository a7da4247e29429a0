// The coin ledger of the soak: an account of every coin, kept beside the
// game from what a player can see, so that no coin is ever made or lost.
//
//   coin total + bets on the labels + pending win
//     = 100 + 100 x gifts - stakes lost + wins
//
// The account changes only at two moments a player can see: a gift (the
// message box that gives 100 coins) and a settlement (GO enabled again at
// the end of a spin). At a settlement every stake on the labels just before
// it is lost, and the bet on the figure of the one lit tile, times that
// figure's multiple, is won; the ledger prices the stop with its own copy of
// the ring's figures and multiples. Between those moments coins only move
// between the coin total, the bets and the pending win.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "ui/property.h"

namespace soak {

constexpr int kSlotCount = 9;
constexpr int kRingSize = 16;

// What a player sees of the coins and the ring.
struct Table {
    long long total = 0;
    std::array<int, kSlotCount> bets{};
    long long pending = 0;
    bool goEnabled = true;
    std::vector<int> litPositions;  // ring positions 1..16 whose tile is hidden

    long long betSum() const;
};

// Reads the table from the main window. Every amount must be written in
// the form its label keeps: a bet as exactly two digits, the coin total and
// the pending win as whole numbers without a sign or leading zeros.
// Returns nothing, and says why, when a label holds anything else.
std::optional<Table> readTable(PropertyAccess& controls, std::string& problem);

class Ledger {
public:
    // A new game: 100 coins, no bets, nothing pending.
    explicit Ledger(const Table& start);

    // The table after one step of the game and the message boxes the step
    // showed. Returns what is wrong, or an empty text when every coin is
    // accounted for.
    std::string step(const Table& after, const std::vector<HeadlessPlatform::Message>& shown);

    long long expected() const { return expected_; }
    long long gifts() const { return gifts_; }
    long long spins() const { return spins_; }
    long long settlements() const { return settlements_; }
    long long wins() const { return wins_; }
    long long coinsWon() const { return won_; }
    long long stakesLost() const { return lost_; }
    long long refusals() const { return refusals_; }

private:
    void takeMessages(const std::vector<HeadlessPlatform::Message>& shown, std::string& problem);
    void settle(const Table& after, std::string& problem);

    Table before_;
    long long expected_ = 100;
    long long gifts_ = 0;
    long long spins_ = 0;
    long long settlements_ = 0;
    long long wins_ = 0;
    long long won_ = 0;
    long long lost_ = 0;
    long long refusals_ = 0;
};

}  // namespace soak
