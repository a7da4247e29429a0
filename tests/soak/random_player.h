// A player who does anything at any moment: presses, releases and moves
// anywhere in the window and beyond its edges, clicks on the bet buttons and
// GO, presses on a button and lets go elsewhere, and waits for any time from
// nothing to several seconds between, from a seed. Now and then several
// actions are queued at once, or arrive together with the timers due next.
//
// The player changes mood now and then. Betting on every figure, as a
// careless player does, wins in the long run (the ×50 figure alone returns
// more than three coins a coin); betting only on the three cheapest figures
// loses, so the player also goes broke, meets GO's refusals and is given
// coins. Now and then the player takes every bet back and presses GO, to
// meet the message boxes.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <random>
#include <string>
#include <vector>

#include "tests/soak/soak_game.h"

namespace soak {

class RandomPlayer {
public:
    RandomPlayer(std::uint32_t seed, Window& window);

    // One action of a few input events, or several queued at once, then a
    // wait.
    void act(SoakGame& game);
    // The last events, oldest first, for a report of what led to a failure.
    std::string recent() const;

private:
    struct Point {
        int x, y;
    };

    void oneAction(SoakGame& game);
    void forgetBetsAndGo(SoakGame& game);
    void note(std::string line);
    void send(SoakGame& game, InputEvent::Type type, Point at);
    void click(SoakGame& game, Point at);
    Point anywhere();
    Point inside(const Rect& button, int reach);
    std::chrono::milliseconds pause();
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

    enum class Mood { Spread, Spend };

    int slotToRaise();
    void changeMood();

    std::mt19937 random_;
    Mood mood_ = Mood::Spread;
    long long actions_ = 0;
    std::vector<Rect> plus_;
    std::vector<Rect> minus_;
    Rect go_;
    int width_;
    int height_;
    std::deque<std::string> recent_;
    bool queueing_ = false;              // send() queues instead of delivering
    std::vector<InputEvent> queued_;
};

}  // namespace soak
