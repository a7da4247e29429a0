// The coin ledger: an account of every coin, kept beside the game from what
// a player can see, to check that no coin is ever made or lost.
//
//   coin total + bets on the labels + pending win
//     = 100 + 100 x gifts - stakes lost + wins
//
// It watches settlement from just outside the catch-up tick (the bets on the
// labels just before it, the ring position where the light stopped) and
// prices the stop with its own copy of the ring's figures and multiples.
#pragma once

#include <array>
#include <sstream>
#include <string>

#include "game/spin.h"
#include "tests/support/game_harness.h"

class CoinLedger {
public:
    explicit CoinLedger(GameHarness& game) : game_(game) {
        game.window().wrapHandler(时钟2, [this](const std::function<void()>& tick) {
            std::array<double, 9> before{};
            for (int n = 0; n < 9; ++n) before[n] = betOn(n + 1);
            bool wasRunning = game_.period(时钟2) > 0;
            tick();
            if (wasRunning && game_.period(时钟2) == 0) settled(before, game_.state().headPosition);
        });
    }

    // An empty string when the ledger balances, else what is wrong.
    std::string check() {
        countGifts();
        double total = game_.amount(标签_游戏币总数), pending = game_.amount(标签_赢得的游戏币);
        double bets = 0;
        std::ostringstream problem;
        for (int n = 1; n <= 9; ++n) {
            bets += betOn(n);
            if (betOn(n) < 0 || betOn(n) > 99) problem << "bet " << n << " is " << betOn(n) << "; ";
        }
        if (total < 0) problem << "coin total " << total << "; ";
        if (pending < 0) problem << "pending win " << pending << "; ";
        double expected = 100.0 + 100.0 * gifts_ - lost_ + won_;
        if (total + bets + pending != expected) {
            problem << "total " << total << " + bets " << bets << " + pending " << pending << " != " << expected
                    << " (gifts " << gifts_ << ", lost " << lost_ << ", won " << won_ << ")";
        }
        return problem.str();
    }

    int gifts() const { return gifts_; }
    int settlements() const { return settlements_; }
    double won() const { return won_; }

private:
    static constexpr int kFigureAt[16] = {5, 8, 1, 9, 3, 8, 6, 9, 4, 7, 9, 8, 2, 9, 7, 6};
    static constexpr int kMultiple[9] = {50, 30, 20, 15, 10, 8, 5, 3, 2};

    static constexpr ControlRef kBetLabels[9] = {标签1, 标签2, 标签3, 标签4, 标签5, 标签6, 标签7, 标签8, 标签9};

    double betOn(int n) { return game_.amount(kBetLabels[n - 1]); }

    void settled(const std::array<double, 9>& before, int position) {
        ++settlements_;
        for (double bet : before) lost_ += bet;
        int figure = kFigureAt[position - 1];
        won_ += before[figure - 1] * kMultiple[figure - 1];
    }

    void countGifts() {
        auto& messages = game_.platform.messages();
        for (; seenMessages_ < messages.size(); ++seenMessages_) {
            if (messages[seenMessages_].text == kGiftMessage) ++gifts_;
        }
    }

    GameHarness& game_;
    int gifts_ = 0;
    int settlements_ = 0;
    double lost_ = 0;
    double won_ = 0;
    std::size_t seenMessages_ = 0;
};
