#include "audio/limiter.h"

#include <algorithm>
#include <cmath>

namespace {

// An envelope this close to 1 is 1: the recovery would otherwise stop one
// rounding step short of it for ever.
constexpr double kRestingEnvelope = 1.0 - 1e-6;

}  // namespace

Limiter::Limiter(float gain, int rate)
    : gain_(gain), release_(1.0 - std::exp(-1000.0 / (kReleaseMs * rate))) {
    envelopes_.fill(1.0);
}

// The smallest target of frames frame - kLookahead .. frame, kept as a queue
// of rising targets: a new target removes the larger ones before it, and the
// oldest leaves when it falls out of the window.
double Limiter::hold(std::uint64_t frame, double target) {
    constexpr int kSize = kLookahead + 1;
    while (heldCount_ > 0 && held_[(heldFirst_ + heldCount_ - 1) % kSize].target >= target) --heldCount_;
    held_[(heldFirst_ + heldCount_) % kSize] = {frame, target};
    ++heldCount_;
    if (held_[heldFirst_].frame + kLookahead < frame) {
        heldFirst_ = (heldFirst_ + 1) % kSize;
        --heldCount_;
    }
    return held_[heldFirst_].target;
}

// The mean of the last kLookahead envelopes, exactly 1 when all of them are.
double Limiter::smooth(double envelope) {
    double& oldest = envelopes_[frame_ % kLookahead];
    envelopesBelowOne_ += (envelope < 1.0) - (oldest < 1.0);
    envelopeSum_ += envelope - oldest;
    oldest = envelope;
    if (envelopesBelowOne_ == 0) envelopeSum_ = kLookahead;
    return envelopeSum_ / kLookahead;
}

// At rest (gain 1, nothing loud in the window) a run of frames that stays
// under the ceiling only passes through the delay; the queue then holds the
// last frame's target of 1, as the full steps would leave it.
bool Limiter::passQuietly(float* samples, int frames) {
    if (envelope_ != 1.0 || envelopesBelowOne_ != 0) return false;
    int loud = 0;  // a NaN counts as loud and takes the full steps
    for (int i = 0; i < 2 * frames; ++i) loud |= !(std::fabs(samples[i] * gain_) <= kCeiling);
    if (loud) return false;
    for (int i = 0; i < frames; ++i, ++frame_) {
        float* frame = samples + 2 * i;
        float* delayed = &delay_[(frame_ % kLookahead) * 2];
        const float left = frame[0] * gain_, right = frame[1] * gain_;
        frame[0] = delayed[0];
        frame[1] = delayed[1];
        delayed[0] = left;
        delayed[1] = right;
    }
    held_[0] = {frame_ - 1, 1.0};
    heldFirst_ = 0;
    heldCount_ = 1;
    return true;
}

bool Limiter::process(float* samples, int frames) {
    if (frames <= 0 || passQuietly(samples, frames)) return false;
    bool reduced = false;
    for (int i = 0; i < frames; ++i, ++frame_) {
        float* frame = samples + 2 * i;
        const float left = frame[0] * gain_;
        const float right = frame[1] * gain_;
        const float peak = std::max(std::fabs(left), std::fabs(right));
        // A NaN peak fails the comparison and counts as silence.
        const double target = peak > kCeiling ? static_cast<double>(kCeiling) / peak : 1.0;
        const double held = hold(frame_, target);
        envelope_ = std::min(held, envelope_ + (1.0 - envelope_) * release_);
        if (envelope_ > kRestingEnvelope) envelope_ = 1.0;
        const double gain = smooth(envelope_);
        reduced |= gain < kReducing;
        float* delayed = &delay_[(frame_ % kLookahead) * 2];
        frame[0] = static_cast<float>(delayed[0] * gain);
        frame[1] = static_cast<float>(delayed[1] * gain);
        delayed[0] = std::isfinite(left) ? left : 0.0f;
        delayed[1] = std::isfinite(right) ? right : 0.0f;
    }
    return reduced;
}
