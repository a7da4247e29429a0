// A big win's celebration: gold coins bursting out of the winning tile and
// rising from the centre of the ring, turning as they fly and falling back, while
// the pending win's number pulses. It is a picture over the main window that
// the compositor draws; it changes no control, no timer and no rule.
//
// Everything it shows is a function of the time since it began: coin n is
// thrown at n * kThrowEvery, along a path drawn from a generator of its own
// (never the game's), so that a frame drawn late shows the same as one drawn
// on time, and a test sees exactly what a player sees.
#pragma once

#include <chrono>
#include <vector>

#include "graphics/geometry.h"

class Celebration {
public:
    static constexpr std::chrono::milliseconds kFrameEvery{40};   // 25 frames a second
    static constexpr std::chrono::milliseconds kThrowEvery{25};
    static constexpr std::chrono::milliseconds kFlight{1200};
    static constexpr std::chrono::milliseconds kPulseEvery{500};
    static constexpr int kCoinRadius = 7;                          // pixels of the game

    // area: where coins may be seen (the ring); from: the winning tile;
    // centre: the ring's middle. All in the window's coordinates.
    Celebration(const Rect& area, const Rect& from, Point centre);

    // Moves the coins to elapsed time since the beginning; changed gets the
    // areas whose pixels may differ from the frame before (where coins were
    // and where they are now).
    void moveTo(std::chrono::nanoseconds elapsed, std::vector<Rect>& changed);
    // Draws the coins into a framebuffer drawn at scale, within clip (the
    // window's coordinates).
    void draw(Image& frame, const Rect& clip, int scale) const;
    // Every area a coin covers now.
    const std::vector<Rect>& covered() const { return covered_; }
    // How far the pending win's number is into its pulse: 0 (as it is) to 1
    // (brightest), for the time last moved to.
    double pulse() const { return pulse_; }
    const Rect& area() const { return area_; }

private:
    struct Coin {
        double x, y;       // centre, in the window's pixels
        double turn;       // how far round it has turned: its width is |cos(turn)|
    };
    Coin coinAt(long long n, double flightSeconds) const;

    Rect area_;
    Point from_;
    Point centre_;
    std::vector<Coin> coins_;
    std::vector<Rect> covered_;
    double pulse_ = 0.0;
};
