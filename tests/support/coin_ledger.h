// The coin ledger: an account of every coin, kept beside the game from what
// a player can see alone (the labels, GO and the lit tiles, and the message
// boxes), so that no coin is ever made or lost.
//
//   coin total + bets on the labels + pending win
//     = 100 + 100 x gifts - stakes lost + wins
//
// The account changes only at two moments a player can see: a gift (the
// message box that gives 100 coins) and a settlement (GO enabled again at
// the end of a spin). At a settlement every stake on the labels just before
// it is lost, and the bet on the figure of the one lit tile, times that
// figure's multiple, is won; the ledger prices the stop with the board as
// printed (ring_symbols.h). Between those moments coins only move between
// the coin total, the bets and the pending win.
//
// The caller steps the ledger after every input or timer moment that can
// settle a spin, so that the bets "just before" a settlement are the ones
// of the previous step: clicks never settle, and a settlement needs a spin,
// which needs a click on GO.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/state.h"
#include "ui/property.h"

// What a player sees of the coins and the ring.
struct PlayerView {
    long long total = 0;
    std::array<int, kSlotCount> bets{};
    long long pending = 0;
    bool goEnabled = true;
    std::vector<int> litPositions;  // ring positions 1..16 whose tile is hidden

    long long betSum() const;
};

// Reads the view from the main window. Every amount must be written in the
// form its label keeps: a bet as exactly two digits, the coin total and the
// pending win as whole numbers without a sign or leading zeros. Returns
// nothing, and says why, when a label holds anything else.
std::optional<PlayerView> readPlayerView(PropertyAccess& window, std::string& problem);

class CoinLedger {
public:
    // A new game as it starts. A start other than 100 coins, no bets,
    // nothing pending and the light on position 2 is reported by the first
    // step.
    explicit CoinLedger(const PlayerView& start);

    // A message box the player was shown since the last step (UTF-8).
    void boxShown(std::string_view title, std::string_view text);
    // Reads the window after one step of the game. Returns what is wrong, or
    // an empty text when every coin is accounted for. A step of several
    // inputs (a burst queued at once) hides the bets just before a GO in it,
    // so a spin that starts there is not asked to have had them.
    std::string step(PropertyAccess& window, bool oneInput = true);
    std::string step(const PlayerView& after, bool oneInput = true);

    long long expected() const { return expected_; }
    long long gifts() const { return gifts_; }
    long long spins() const { return spins_; }
    long long settlements() const { return settlements_; }
    long long wins() const { return wins_; }
    long long coinsWon() const { return won_; }
    long long stakesLost() const { return lost_; }
    long long refusals() const { return refusals_; }

private:
    void settle(const PlayerView& after, std::string& problem);

    PlayerView before_;
    std::string unreported_;  // found between two steps
    long long expected_ = 100;
    long long gifts_ = 0;
    long long spins_ = 0;
    long long settlements_ = 0;
    long long wins_ = 0;
    long long won_ = 0;
    long long lost_ = 0;
    long long refusals_ = 0;
};
