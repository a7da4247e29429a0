// Band-limited conversion of a sound from its own sample rate to the mixer's.
//
// Each output frame is a weighted sum of the source frames around its place,
// the weights a sinc cut off just below the lower of the two Nyquist
// frequencies, shaped by a Kaiser window 32 frames of the lower rate to each
// side. Content up to about 0.9 of that Nyquist frequency passes; its images
// (above it, when a rate goes up) and aliases (when it goes down) are more
// than 70 dB down. The weights of each output frame are scaled to sum to
// one, so a constant stays exactly constant.
//
// The weights are computed once per phase of the ratio (22,050 to 44,100 has
// two); a ratio with more than 1,024 phases uses the nearest of 1,024.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// Frames of a sound of frames source frames at outRate: its duration,
// rounded to the nearest frame, at least one.
std::size_t resampledFrames(std::size_t frames, std::uint32_t inRate, std::uint32_t outRate);

// Converts interleaved frames of channels channels from inRate to outRate.
// The sound is taken to be silent before its first and after its last frame.
std::vector<float> resample(std::span<const float> in, int channels, std::uint32_t inRate, std::uint32_t outRate);

// Reading a converted sound at a rate of its own, while it plays: the pitch
// of one voice. The sound is already band-limited to the mixer's rate, so a
// four-point cubic between its frames is enough for the small changes of
// rate a voice is played at (a few semitones either way); the full
// conversion above would cost a sound's whole length at every start.
//
// Adds frames frames to sum (interleaved stereo), read from sound
// (interleaved stereo) at frame position cursor onwards, cursor moving by
// rate a frame, each scaled by gain. Frames outside the sound read as
// silence. Returns the position after the last frame read.
double addAtRate(std::span<const float> sound, double cursor, float rate, float gain, float* sum, int frames);
