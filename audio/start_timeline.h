// Where the program's clock meets the mixer's output frames, so that a sound
// starts at the frame that matches the moment it was asked for, a fixed
// latency later, instead of at the next device block: the ear hears the
// timers' rhythm (20 ms between the fastest steps of a spin, not 23 and 12).
//
// The audio thread tells the timeline, at the start of every render, the
// frame the block begins at, its length and the clock's time. From these it
// keeps a line from the clock to the device's frames: its slope is the pace
// at which the device has taken frames over the last two seconds or so (a
// sound card's clock is never quite the computer's, and a test driver may
// run a few per cent fast), so that sounds asked for 20 ms apart start 20 ms
// of the device's playing apart.
//
// A voice asked for at time t starts at line(t) + offset. The offset is the
// least that lets every voice start in time: a voice asked for just after a
// render is taken over by the next one, which begins where this one ends, so
// the offset is at least (block end - line(now)) of every render, plus a
// small margin. A device that calls early for a moment raises it at once.
// It comes down only to the largest such need of the last two seconds, and
// then at 10 ms a second (0.2 ms in 20); and when the need of the last
// quarter second has stayed more than 30 ms below it, the device has fallen
// behind for good (an underrun, a busy machine) and the offset drops to that
// need at once, so that the sounds are not kept late. A device that stopped calling for a while (a released and
// reopened stream) starts the timeline afresh.
//
// Sounds keep their rhythm when the offset drops. Dropped at once, the line
// would put the next voices at or before the last one placed: the fastest
// steps of a spin would hurry, and a payout's coins would pile onto one frame
// and be heard as one loud clunk, turned down by the limiter. So a voice
// starts at least kKeptShare of the time between its call and the call before
// after the voice before (sounds asked for 20 ms apart, at least 19.4 ms
// apart), but never more than kMostHeldSeconds after it: the voices come back
// to the line gently, 0.6 ms a step, and a voice long after the one before
// (the first after a pause, or after a stalled device) is not held back
// long. Voices asked for at one moment still start together. Nor is a voice
// held more than kMostLateSeconds after its own time: after a longer stall
// (a suspended machine), the sounds asked for meanwhile start at once rather
// than play the stall's rhythm again and keep every later sound late.
//
// That time apart is counted at the pace the device plays at, which is not
// the line's pace when the device stalls: the frames a stalled device lost
// are not played faster afterwards, they are lost. So the timeline also keeps
// the pace with the stalls left out (a render more than a block and
// kStallSeconds later than the one before is a stall, and the frames of its
// lateness are lost). By the line's pace, held 4 % low for two seconds by a
// stall of 80 ms, the steps after it would hurry by as much again; by the
// nominal rate, the steps on a device playing 2.5 % fast (a test driver)
// would be heard 2.5 % closer than they were asked for.
//
// Only the audio thread uses a timeline; it never allocates.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>

class StartTimeline {
public:
    static constexpr double kMarginFrames = 128;     // 2.9 ms at 44,100 Hz, beyond the least offset seen
    static constexpr double kSinkPerFrame = 0.01;    // the offset comes down 10 ms a second
    static constexpr double kBehindSeconds = 0.03;   // needing this much less for a while: fallen behind
    static constexpr double kRestartSeconds = 0.1;   // a device silent this long starts afresh
    static constexpr double kMarkSeconds = 0.125;    // how often the pace and the need are sampled
    static constexpr double kSteadyPace = 0.5;       // seconds of renders before the pace is measured
    // A device's block counts towards the latency up to this many frames: a
    // render of a whole second at once (a test's) does not hold every sound
    // back a second; sounds asked for meanwhile start as soon as they can.
    static constexpr int kLongestBlock = 2048;
    static constexpr double kStallSeconds = 0.01;    // a render later than a block and this: a stall
    static constexpr double kKeptShare = 0.97;       // of the time between two calls, kept between their sounds
    static constexpr double kMostHeldSeconds = 0.05; // but a voice is held back for the one before no more than this
    static constexpr double kMostLateSeconds = 0.25; // nor held to come later than this after its own time

    explicit StartTimeline(int rate) : rate_(rate), pace_(rate), playingPace_(rate) {}

    // At the start of each render: its first frame, its length, the time now.
    void renderStarts(std::uint64_t frame, int frames, std::chrono::nanoseconds now);

    // The frame at which a voice asked for at the given time starts: never
    // before the render under way, nor before a voice placed earlier, nor
    // much closer to the last one than their calls were, so that sounds keep
    // the order and the rhythm they were asked for in. The voices of a render
    // are placed in the order they were asked for.
    std::uint64_t startFrame(std::chrono::nanoseconds calledAt) const;

    // After each voice is placed: where it starts and when it was asked for.
    void placed(std::uint64_t frame, std::chrono::nanoseconds calledAt);

private:
    struct Mark {
        double frame;
        double seconds;
        double unstalled;  // the frame it would be had the device lost none in stalls
    };

    double lineAt(double seconds) const { return lineFrame_ + (seconds - lineSeconds_) * pace_; }
    void restart(double frame, double seconds, int frames);
    void measurePace(double frame, double seconds);
    void countStall(double seconds);
    double largestNeed(double least, double seconds);
    double recentNeed() const;

    int rate_;
    bool anchored_ = false;
    double pace_;                    // frames per second of the clock
    double playingPace_;             // the same, with the stalls left out
    double lost_ = 0;                // frames lost in stalls since the timeline began afresh
    double lineFrame_ = 0;           // the line passes through this frame ...
    double lineSeconds_ = 0;         // ... at this time
    double renderSeconds_ = 0;       // when the render under way began
    int renderFrames_ = 0;           // its length
    double offset_ = 0;              // frames after the line at which voices start
    std::uint64_t renderFrame_ = 0;  // the first frame of the render under way
    std::uint64_t latestStart_ = 0;  // of the voices placed so far
    double latestCall_ = 0;          // when the last voice placed was asked for
    bool anyPlaced_ = false;
    std::array<Mark, 16> marks_{};   // renders about kMarkSeconds apart, oldest at nextMark_
    int markCount_ = 0;
    int nextMark_ = 0;
    std::array<double, 16> needs_{}; // the largest offset needed in each of the last kMarkSeconds
    double needSince_ = 0;           // when the newest of needs_ began
};
