#include "audio/start_timeline.h"

#include <algorithm>
#include <cmath>

namespace {

double secondsOf(std::chrono::nanoseconds time) {
    return std::chrono::duration<double>(time).count();
}

}  // namespace

void StartTimeline::renderStarts(std::uint64_t frame, int frames, std::chrono::nanoseconds now) {
    const double at = static_cast<double>(frame);
    const double seconds = secondsOf(now);
    const bool afresh = !anchored_ || seconds - lineSeconds_ > kRestartSeconds + static_cast<double>(frames) / rate_;
    if (!afresh) countStall(seconds);
    renderFrame_ = frame;
    renderSeconds_ = seconds;
    renderFrames_ = frames;
    if (afresh) {
        restart(at, seconds, frames);
        return;
    }
    // The line moves on at the pace measured so far, then takes the new pace.
    lineFrame_ = lineAt(seconds);
    lineSeconds_ = seconds;
    measurePace(at, seconds);
    const double least = at + std::min(frames, kLongestBlock) - lineFrame_ + kMarginFrames;
    const double need = largestNeed(least, seconds);
    if (least > offset_) offset_ = least;
    else if (offset_ - recentNeed() > kBehindSeconds * rate_) offset_ = recentNeed();
    else offset_ = std::max(need, offset_ - kSinkPerFrame * frames);
}

// The largest need of the current and the previous kMarkSeconds.
double StartTimeline::recentNeed() const {
    return std::max(needs_[needs_.size() - 1], needs_[needs_.size() - 2]);
}

// The largest offset needed over the last two seconds, least included.
double StartTimeline::largestNeed(double least, double seconds) {
    if (seconds - needSince_ >= kMarkSeconds) {
        std::rotate(needs_.begin(), needs_.begin() + 1, needs_.end());
        needs_.back() = least;
        needSince_ = seconds;
    }
    needs_.back() = std::max(needs_.back(), least);
    return *std::max_element(needs_.begin(), needs_.end());
}

void StartTimeline::restart(double frame, double seconds, int frames) {
    anchored_ = true;
    pace_ = rate_;
    lineFrame_ = frame;
    lineSeconds_ = seconds;
    offset_ = std::min(frames, kLongestBlock) + kMarginFrames;
    needs_.fill(offset_);
    needSince_ = seconds;
    playingPace_ = rate_;
    lost_ = 0;
    markCount_ = 0;
    nextMark_ = 0;
    measurePace(frame, seconds);
}

// Keeps a mark of a render every kMarkSeconds, and once the device has
// played for kSteadyPace, takes the pace over the marks (about two seconds).
// A device fills its buffer in a burst when it starts: the pace waits for it.
void StartTimeline::measurePace(double frame, double seconds) {
    const int kept = static_cast<int>(marks_.size());
    const int newest = (nextMark_ + kept - 1) % kept;
    if (markCount_ > 0 && seconds - marks_[newest].seconds < kMarkSeconds) return;
    marks_[nextMark_] = {frame, seconds, frame + lost_};
    nextMark_ = (nextMark_ + 1) % kept;
    markCount_ = std::min(markCount_ + 1, kept);
    const Mark& oldest = marks_[markCount_ < kept ? 0 : nextMark_];
    const double span = seconds - oldest.seconds;
    if (span < kSteadyPace) return;
    pace_ = std::clamp((frame - oldest.frame) / span, 0.9 * rate_, 1.1 * rate_);
    playingPace_ = std::clamp((frame + lost_ - oldest.unstalled) / span, 0.9 * rate_, 1.1 * rate_);
}

// The render before this one took renderFrames_ of the device's playing;
// when this one comes more than a block and kStallSeconds later than that,
// the device stalled, and the frames of its lateness were lost. (A device
// that catches up afterwards by calling early was within its buffer, and
// never this late.)
void StartTimeline::countStall(double seconds) {
    const double took = static_cast<double>(renderFrames_) / playingPace_;
    const double late = seconds - renderSeconds_ - took;
    if (late > took + kStallSeconds) lost_ += late * playingPace_;
}

std::uint64_t StartTimeline::startFrame(std::chrono::nanoseconds calledAt) const {
    const double seconds = secondsOf(calledAt);
    const double wanted = anchored_ ? std::round(lineAt(seconds) + offset_) : 0.0;
    std::uint64_t earliest = std::max(renderFrame_, latestStart_);
    if (anyPlaced_ && seconds > latestCall_) {
        double held = static_cast<double>(latestStart_) +
                      std::round(std::min((seconds - latestCall_) * kKeptShare, kMostHeldSeconds) * playingPace_);
        if (anchored_) held = std::min(held, wanted + std::round(kMostLateSeconds * rate_));
        if (held > static_cast<double>(earliest)) earliest = static_cast<std::uint64_t>(held);
    }
    if (!anchored_ || wanted <= static_cast<double>(earliest)) return earliest;
    return static_cast<std::uint64_t>(wanted);
}

void StartTimeline::placed(std::uint64_t frame, std::chrono::nanoseconds calledAt) {
    latestStart_ = std::max(latestStart_, frame);
    latestCall_ = anyPlaced_ ? std::max(latestCall_, secondsOf(calledAt)) : secondsOf(calledAt);
    anyPlaced_ = true;
}
