/*
 * Converts the idle spell to mixer frames once, then each look weighs the silence passed in
 * against any sound flagged since the previous look.
 */
#include "audio/release_after_silence.h"

#include <algorithm>

#include "audio/mixer.h"

// At the default 3000 ms: 3000 × 44,100 / 1000 = 132,300 idle frames, and a look every 1000 ms,
// since a third is clamped to 1..1000 ms.
ReleaseAfterSilence::ReleaseAfterSilence(std::chrono::milliseconds idle)
    : idleFrames_(static_cast<std::uint64_t>(idle.count()) * kMixRate / 1000),
      lookEvery_(std::clamp(idle / 3, std::chrono::milliseconds(1), std::chrono::milliseconds(1000))) {}

bool ReleaseAfterSilence::look(std::uint64_t silentFrames) {
    // A sound flagged since the last look keeps the stream even when the silence is already long
    // enough.
    const bool release = !soundCame_ && silentFrames >= idleFrames_;
    // Cleared on every look, so only sounds after this look count at the next.
    soundCame_ = false;
    return release;
}
