// The mixer and the conversion of WAV samples to voices.
//
// Sections: conversion of WAV samples to a voice; the hand-over between the
// two threads; rendering; the user-interface side.
//
// Hand-over. Each voice travels in a small node of a singly linked list.
// add() links a node onto the pending list under a mutex; render() takes the
// whole pending list with try_lock and splices it into its own playing list,
// and in the same locked moment moves the nodes that have finished onto the
// retired list, which collectFinished() frees on the user-interface thread.
// Moving nodes only relinks pointers, so the audio thread never allocates or
// frees memory, however many voices play, and never waits: when the lock is
// busy it simply takes the hand-over at its next call.
//
// Starts. A voice added with a time starts at the frame the timeline gives
// for that time (start_timeline.h), which may lie inside the block or in a
// later one; until then it is carried along silently.
#include "audio/mixer.h"

#include <algorithm>
#include <cmath>

#include "audio/limiter.h"
#include "audio/resampler.h"
#include "audio/start_timeline.h"
#include "audio/wav.h"
#include "text/byte_reader.h"

// ---------------------------------------------------------------------------
// Conversion of WAV samples to a voice.

namespace {

constexpr std::uint16_t kPcm = 1;
constexpr std::uint32_t kLowestRate = 1000;     // below this, a sound is not worth resampling
constexpr std::uint32_t kHighestRate = 768000;  // and above this, not plausible

// One source frame as left and right, -1..1.
struct Frame {
    float left;
    float right;
};

// Reads the frames of PCM data of 8 (unsigned) or 16 (signed little-endian)
// bits, mono or stereo.
class PcmReader {
public:
    explicit PcmReader(const WavView& wav)
        : bytes_(wav.samples),
          channels_(wav.format.channels),
          bytesPerSample_(wav.format.bitsPerSample / 8),
          frames_(bytes_.size() / (channels_ * bytesPerSample_)) {}

    std::size_t frames() const { return frames_; }

    Frame frame(std::size_t index) const {
        const std::size_t at = index * channels_ * bytesPerSample_;
        const float left = sample(at);
        return {left, channels_ == 2 ? sample(at + bytesPerSample_) : left};
    }

private:
    float sample(std::size_t at) const {
        if (bytesPerSample_ == 1) return (static_cast<int>(bytes_[at]) - 128) / 128.0f;
        return static_cast<std::int16_t>(readU16(bytes_, at)) / 32768.0f;
    }

    std::span<const std::uint8_t> bytes_;
    std::size_t channels_;
    std::size_t bytesPerSample_;
    std::size_t frames_;
};

bool isSupported(const WavFormat& format) {
    return format.encoding == kPcm && (format.channels == 1 || format.channels == 2) &&
           (format.bitsPerSample == 8 || format.bitsPerSample == 16) &&
           format.sampleRate >= kLowestRate && format.sampleRate <= kHighestRate;
}

}  // namespace

VoiceSamples convertSamples(const WavView& wav) {
    if (!isSupported(wav.format)) return nullptr;
    const PcmReader source(wav);
    if (source.frames() == 0) return nullptr;
    std::vector<float> frames(source.frames() * kMixChannels);
    for (std::size_t i = 0; i < source.frames(); ++i) {
        const Frame f = source.frame(i);
        frames[2 * i] = f.left;
        frames[2 * i + 1] = f.right;
    }
    return std::make_shared<const std::vector<float>>(
        resample(frames, kMixChannels, wav.format.sampleRate, kMixRate));
}

std::unique_ptr<Voice> makeVoice(const WavView& wav, bool loop) {
    VoiceSamples samples = convertSamples(wav);
    return samples ? makeVoice(std::move(samples), loop) : nullptr;
}

std::unique_ptr<Voice> makeVoice(VoiceSamples samples, bool loop) {
    auto voice = std::make_unique<Voice>();
    voice->samples = std::move(samples);
    voice->loop = loop;
    return voice;
}

// ---------------------------------------------------------------------------
// The hand-over between the two threads.

namespace {

// A voice on its way through the lists.
struct Node {
    std::unique_ptr<Voice> voice;
    std::uint64_t stopsBefore = 0;  // stopAll calls made before the voice was added
    bool finished = false;          // played out or stopped; waits to be retired
    std::unique_ptr<Node> next;
};

using List = std::unique_ptr<Node>;

// Frees a list node by node (a recursive destructor could run deep).
void freeList(List list) {
    while (list) list = std::move(list->next);
}

// Moves all nodes of from to the front of to. Only pointers move.
void prependAll(List& from, List& to) {
    if (!from) return;
    Node* tail = from.get();
    while (tail->next) tail = tail->next.get();
    tail->next = std::move(to);
    to = std::move(from);
}

// Turns a list around. Only pointers move.
void reverse(List& list) {
    List done;
    while (list) {
        List rest = std::move(list->next);
        list->next = std::move(done);
        done = std::move(list);
        list = std::move(rest);
    }
    list = std::move(done);
}

// Moves the finished nodes of from onto to. Only pointers move.
void moveFinished(List& from, List& to) {
    List* link = &from;
    while (*link) {
        if (!(*link)->finished) {
            link = &(*link)->next;
            continue;
        }
        List done = std::move(*link);
        *link = std::move(done->next);
        done->next = std::move(to);
        to = std::move(done);
    }
}

// Frames mixed at a time by the 16-bit render, on the stack.
constexpr int kChunkFrames = 256;

}  // namespace

struct Mixer::Shared {
    // Guarded by handOver.
    std::mutex handOver;
    List pending;                              // added, not yet seen by render
    List retired;                              // finished, waiting to be freed
    std::atomic<std::uint64_t> stopCalls{0};   // written under handOver

    // Audio thread only.
    List playing;
    Limiter limiter;
    StartTimeline timeline{kMixRate};
    std::uint64_t frame = 0;                   // the next frame to mix

    // Counters that any thread may read.
    std::atomic<std::size_t> started{0};
    std::atomic<std::size_t> held{0};          // added and not yet freed
    std::atomic<std::size_t> live{0};
    std::atomic<std::uint64_t> silent{0};      // frames since a voice last played
    std::atomic<std::uint64_t> renders{0};
    std::atomic<std::uint64_t> limitedRenders{0};

    MixerClock clock;                          // set at construction, then only read

    Shared(float gain, MixerClock c) : limiter(gain, kMixRate), clock(std::move(c)) {}

    ~Shared() {
        freeList(std::move(pending));
        freeList(std::move(playing));
        freeList(std::move(retired));
    }

    bool takeOver(int frames);
    void place(List& fresh);
    bool mix(float* sum, int frames);
    void count(int frames, bool played, bool limited);
};

// Trades finished voices for new ones when the lock is free, places the new
// ones on the output's frames, then marks the voices that a stopAll call has
// ended. Returns whether new voices came.
bool Mixer::Shared::takeOver(int frames) {
    if (clock) timeline.renderStarts(frame, frames, clock());
    std::unique_lock lock(handOver, std::try_to_lock);
    const bool taken = lock.owns_lock() && pending;
    if (lock.owns_lock()) {
        moveFinished(playing, retired);
        place(pending);
        prependAll(pending, playing);
    }
    // Read after the hand-over: every voice now playing was added before this count.
    const std::uint64_t stops = stopCalls.load(std::memory_order_acquire);
    for (Node* node = playing.get(); node; node = node->next.get()) {
        if (node->stopsBefore < stops) node->finished = true;
    }
    return taken;
}

// Gives each new voice the frame it starts at, in the order they were asked
// for (the list holds the newest first, and keeps that order).
void Mixer::Shared::place(List& fresh) {
    reverse(fresh);
    for (Node* node = fresh.get(); node; node = node->next.get()) {
        Voice& voice = *node->voice;
        if (!voice.calledAt) {
            voice.startFrame = frame;
            continue;
        }
        voice.startFrame = timeline.startFrame(*voice.calledAt);
        timeline.placed(voice.startFrame, *voice.calledAt);
    }
    reverse(fresh);
}

// ---------------------------------------------------------------------------
// Rendering.

namespace {

// Adds the next frames of the voice to sum, whose first frame is the output
// frame at, from the voice's start frame on; a looping voice starts over as
// often as needed. Returns false once a voice that does not loop has ended.
bool mixVoiceAtRate(Voice& voice, float* sum, int frames, int from);

bool mixVoice(Voice& voice, float* sum, int frames, std::uint64_t at) {
    const std::uint64_t wait = voice.startFrame > at ? voice.startFrame - at : 0;
    if (wait >= static_cast<std::uint64_t>(frames)) return true;
    if (voice.rate != 1.0f || voice.gain != 1.0f) return mixVoiceAtRate(voice, sum, frames, static_cast<int>(wait));
    const std::size_t length = voice.samples->size();
    const std::size_t wanted = static_cast<std::size_t>(frames) * kMixChannels;
    std::size_t done = static_cast<std::size_t>(wait) * kMixChannels;
    while (done < wanted) {
        if (voice.position >= length) {
            if (!voice.loop || length == 0) return false;
            voice.position = 0;
        }
        const std::size_t n = std::min(length - voice.position, wanted - done);
        const float* from = voice.samples->data() + voice.position;
        float* to = sum + done;
        for (std::size_t i = 0; i < n; ++i) to[i] += from[i];
        done += n;
        voice.position += n;
    }
    return voice.loop || voice.position < length;
}

// The same for a voice played at a rate or a gain of its own, from frame
// from of the block on.
bool mixVoiceAtRate(Voice& voice, float* sum, int frames, int from) {
    const std::span<const float> sound(*voice.samples);
    const auto length = static_cast<double>(sound.size() / kMixChannels);
    if (length == 0) return false;
    int done = from;
    while (done < frames) {
        if (voice.cursor >= length) {
            if (!voice.loop) return false;
            voice.cursor -= length;
        }
        // The frames before the sound's end, at least one.
        const int n = static_cast<int>(std::min<double>(frames - done, std::ceil((length - voice.cursor) / voice.rate)));
        voice.cursor = addAtRate(sound, voice.cursor, voice.rate, voice.gain, sum + done * kMixChannels, n);
        done += n;
    }
    return voice.loop || voice.cursor < length;
}

// Full scale is 32768 so that a quiet 16-bit sample comes out exactly as it
// went in; rounding is half away from zero.
std::int16_t toInt16(float x) {
    const float scaled = x * 32768.0f;
    const float rounded = scaled + std::copysign(0.5f, scaled);
    return static_cast<std::int16_t>(std::clamp(rounded, -32768.0f, 32767.0f));
}

}  // namespace

// Sums the live voices into sum; returns whether any played.
bool Mixer::Shared::mix(float* sum, int frames) {
    std::fill(sum, sum + static_cast<std::size_t>(frames) * kMixChannels, 0.0f);
    bool played = false;
    for (Node* node = playing.get(); node; node = node->next.get()) {
        if (node->finished) continue;
        played = true;
        if (!mixVoice(*node->voice, sum, frames, frame)) node->finished = true;
    }
    frame += static_cast<std::uint64_t>(frames);
    return played;
}

void Mixer::Shared::count(int frames, bool played, bool limited) {
    std::size_t voices = 0;
    for (const Node* node = playing.get(); node; node = node->next.get()) {
        if (!node->finished) ++voices;
    }
    live.store(voices, std::memory_order_relaxed);
    if (played) silent.store(0, std::memory_order_relaxed);
    else silent.fetch_add(static_cast<std::uint64_t>(frames), std::memory_order_relaxed);
    renders.fetch_add(1, std::memory_order_relaxed);
    if (limited) limitedRenders.fetch_add(1, std::memory_order_relaxed);
}

void Mixer::render(float* out, int frames) {
    if (frames <= 0) return;
    Shared& s = *shared_;
    if (s.takeOver(frames) && onVoicesTakenOver) onVoicesTakenOver();
    const bool played = s.mix(out, frames);
    const bool limited = s.limiter.process(out, frames);
    s.count(frames, played, limited);
}

void Mixer::render(std::int16_t* out, int frames) {
    if (frames <= 0) return;
    Shared& s = *shared_;
    if (s.takeOver(frames) && onVoicesTakenOver) onVoicesTakenOver();
    float sum[kChunkFrames * kMixChannels];
    bool played = false, limited = false;
    for (int at = 0; at < frames; at += kChunkFrames) {
        const int n = std::min(kChunkFrames, frames - at);
        played |= s.mix(sum, n);
        limited |= s.limiter.process(sum, n);
        std::int16_t* to = out + static_cast<std::size_t>(at) * kMixChannels;
        for (int i = 0; i < n * kMixChannels; ++i) to[i] = toInt16(sum[i]);
    }
    s.count(frames, played, limited);
}

std::size_t Mixer::liveVoices() const {
    return shared_->live.load(std::memory_order_relaxed);
}

std::uint64_t Mixer::silentFrames() const {
    return shared_->silent.load(std::memory_order_relaxed);
}

std::uint64_t Mixer::renders() const {
    return shared_->renders.load(std::memory_order_relaxed);
}

std::uint64_t Mixer::limitedRenders() const {
    return shared_->limitedRenders.load(std::memory_order_relaxed);
}

// ---------------------------------------------------------------------------
// The user-interface side.

Mixer::Mixer(float masterGain, MixerClock clock)
    : shared_(std::make_unique<Shared>(masterGain, std::move(clock))) {}

Mixer::~Mixer() = default;

void Mixer::add(std::unique_ptr<Voice> voice) {
    if (!voice) return;
    Shared& s = *shared_;
    if (s.clock && !voice->calledAt) voice->calledAt = s.clock();
    collectFinished();
    auto node = std::make_unique<Node>();
    node->voice = std::move(voice);
    {
        std::lock_guard lock(s.handOver);
        node->stopsBefore = s.stopCalls.load(std::memory_order_relaxed);
        node->next = std::move(s.pending);
        s.pending = std::move(node);
    }
    s.started.fetch_add(1, std::memory_order_relaxed);
    s.held.fetch_add(1, std::memory_order_relaxed);
}

namespace {

std::size_t length(const List& list) {
    std::size_t count = 0;
    for (const Node* node = list.get(); node; node = node->next.get()) ++count;
    return count;
}

}  // namespace

void Mixer::collectFinished() {
    Shared& s = *shared_;
    List done;
    {
        std::lock_guard lock(s.handOver);
        done = std::move(s.retired);
    }
    s.held.fetch_sub(length(done), std::memory_order_relaxed);
    freeList(std::move(done));
}

void Mixer::stopAll() {
    Shared& s = *shared_;
    List unheard;
    {
        std::lock_guard lock(s.handOver);
        unheard = std::move(s.pending);
        s.stopCalls.fetch_add(1, std::memory_order_release);
    }
    s.held.fetch_sub(length(unheard), std::memory_order_relaxed);
    freeList(std::move(unheard));
}

std::size_t Mixer::startedCount() const {
    return shared_->started.load(std::memory_order_relaxed);
}

std::size_t Mixer::heldVoices() const {
    return shared_->held.load(std::memory_order_relaxed);
}
