// The limiter on the mixer's output: a master gain, then a gain that comes
// down before a peak arrives and goes up again slowly, so that a pile of
// overlapping sounds grows quieter instead of clipping or distorting. It
// never bends a sample: every frame is the input times one smooth gain.
//
// How (per frame n, both channels by one gain):
// - the target is 1, or kCeiling / peak when the frame's peak is above the
//   ceiling;
// - the hold is the smallest target of the last kLookahead + 1 frames;
// - the envelope drops to the hold at once and otherwise recovers toward 1
//   with the release time;
// - the gain is the mean of the last kLookahead envelopes, so it ramps down
//   over kLookahead frames, and the output is the input of kLookahead frames
//   ago times that gain. A peak's own target is part of every envelope the
//   mean takes when the peak comes out, so no output frame is above the
//   ceiling.
// Fixed arrays only: processing never allocates.
#pragma once

#include <array>
#include <cstdint>

class Limiter {
public:
    static constexpr int kLookahead = 64;          // frames (1.45 ms at 44,100 Hz): the delay
    static constexpr float kCeiling = 0.79f;       // about -2 dBFS, room for peaks between samples
    static constexpr double kReleaseMs = 80.0;     // time constant of the recovery

    explicit Limiter(float gain, int rate);

    // Applies the master gain and limits frames of interleaved stereo in place.
    // Returns whether the limiter took anything away from any of them: a gain
    // below kReducing (the last hundredth of a decibel of a release does not count).
    bool process(float* samples, int frames);
    static constexpr double kReducing = 0.999;

    float gain() const { return gain_; }

private:
    struct Held {
        std::uint64_t frame;
        double target;
    };

    bool passQuietly(float* samples, int frames);
    double hold(std::uint64_t frame, double target);
    double smooth(double envelope);

    float gain_;
    double release_;                                 // share of the distance to 1 recovered a frame
    std::uint64_t frame_ = 0;                        // frames processed
    double envelope_ = 1.0;

    // Targets that may still be the smallest of the hold window, oldest first,
    // each smaller than the one before it.
    std::array<Held, kLookahead + 1> held_{};
    int heldFirst_ = 0;
    int heldCount_ = 0;

    // The last kLookahead envelopes and their sum; how many are below 1.
    std::array<double, kLookahead> envelopes_{};
    double envelopeSum_ = kLookahead;
    int envelopesBelowOne_ = 0;

    std::array<float, kLookahead * 2> delay_{};      // the last kLookahead input frames
};
