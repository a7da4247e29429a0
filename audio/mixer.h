// The mixer: every sound that plays is a voice, and the audio device's
// callback asks the mixer for the sum of all voices.
//
// Voices are added on the user-interface thread and rendered on the audio
// thread. Adding never waits for rendering: new voices go through a small
// locked hand-over list that the render call drains; the render call itself
// owns the live voices. Finished voices are handed back and freed on the
// user-interface thread (collectFinished), never inside the callback's hot path.
// There is no limit on the number of voices: every started sound is heard.
// The sum goes through a master gain and a look-ahead limiter (limiter.h).
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

constexpr int kMixRate = 44100;     // device frames per second
constexpr int kMixChannels = 2;     // interleaved stereo

// The level of the game's mix, set by measuring a whole rendered game: its
// loudness and peaks, and how often the limiter has to act (bench/RESULTS.md).
constexpr float kMasterGain = 0.63f;

// A sound converted to the device format: interleaved stereo at kMixRate,
// -1..1. Shared and read-only, so that the many voices of one sound (thirty
// step sounds at once at the fastest part of a spin) hold one copy.
using VoiceSamples = std::shared_ptr<const std::vector<float>>;

// One playing sound.
struct Voice {
    VoiceSamples samples;           // never null
    std::size_t position = 0;       // next sample index into samples
    bool loop = false;              // start again from the beginning at the end
    // When the sound was asked for, on the mixer's clock; add() sets it when
    // the mixer has a clock. Without it the voice starts with the next render.
    std::optional<std::chrono::nanoseconds> calledAt;
    std::uint64_t startFrame = 0;   // set by the renderer: the output frame of its first sample
    // How the voice is played: rate 1.5 plays it half as fast again (a fifth
    // higher, and shorter), gain scales its samples. At 1 and 1 the samples
    // are added as they are; otherwise they are read between frames
    // (voice_reading.h), from cursor, in frames.
    float rate = 1.0f;
    float gain = 1.0f;
    double cursor = 0.0;
};

// The program's clock as the mixer reads it, on both threads.
using MixerClock = std::function<std::chrono::nanoseconds()>;

class Mixer {
public:
    // With a clock, every voice starts at the frame that matches the moment
    // it was added, a fixed latency later (start_timeline.h): the device's
    // callback must then render in step with that clock. Without one, a
    // voice starts with the next render.
    explicit Mixer(float masterGain = kMasterGain, MixerClock clock = {});
    ~Mixer();

    // User-interface thread.
    void add(std::unique_ptr<Voice> voice);  // stamps the voice with the clock's time
    void collectFinished();                 // frees voices the renderer retired
    void stopAll();                         // every voice stops at the next render
    std::size_t startedCount() const;       // voices ever added
    std::size_t heldVoices() const;         // voices added and not yet freed

    // Audio thread: writes frames of interleaved stereo, the sum of every
    // live voice times the master gain, through the limiter; so the output
    // is the sum delayed by Limiter::kLookahead frames. Many overlapping
    // sounds grow quieter for a moment instead of clipping.
    void render(std::int16_t* out, int frames);
    void render(float* out, int frames);   // the same before conversion to 16 bits
    std::size_t liveVoices() const;         // as of the last render

    // Any thread: frames rendered since a voice last played (counting from
    // the first render), and renders so far and those in which the limiter
    // reduced the gain.
    std::uint64_t silentFrames() const;
    std::uint64_t renders() const;
    std::uint64_t limitedRenders() const;

    // Called on the audio thread at the start of a render that takes over
    // newly added voices, before their first samples are mixed (which may
    // begin inside that render or a later one), for measurements. Set it
    // before the device opens; the game leaves it empty.
    std::function<void()> onVoicesTakenOver;

private:
    struct Shared;
    std::unique_ptr<Shared> shared_;
};

// Converts a parsed WAV (PCM 8 or 16 bit, mono or stereo, any rate) to the
// device format, resampled band-limited (resampler.h); null when the
// encoding is not supported.
struct WavView;
VoiceSamples convertSamples(const WavView& wav);
// A voice of a parsed WAV from its start; null when not supported.
std::unique_ptr<Voice> makeVoice(const WavView& wav, bool loop);
// A voice of samples already converted (and perhaps shared); never null.
std::unique_ptr<Voice> makeVoice(VoiceSamples samples, bool loop);

// How one voice of a sound is played: its rate and its gain.
struct VoiceTone {
    float rate = 1.0f;   // 0.25 to 4; 2 is an octave up
    float gain = 1.0f;   // linear, 0 to 8
};
