// What the mixer's tests put in and read out: interleaved stereo samples, a
// voice that plays them, and how much later the limiter lets them out.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "audio/limiter.h"
#include "audio/mixer.h"

using Samples = std::vector<float>;

// The limiter looks ahead: a sample comes out this many samples later.
inline constexpr std::size_t kLimiterDelay = Limiter::kLookahead * kMixChannels;

inline std::unique_ptr<Voice> voiceOf(const Samples& samples, bool loop = false) {
    auto voice = std::make_unique<Voice>();
    voice->samples = std::make_shared<const std::vector<float>>(samples);
    voice->loop = loop;
    return voice;
}
