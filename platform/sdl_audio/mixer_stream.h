// The one way the program opens SDL's audio: the default device at the
// mixer's rate (44,100 Hz), 16-bit stereo, its callback rendering from the
// mixer, and started at once. The desktop's device and the browser's differ
// only in their block size and in how they keep the stream.
#pragma once

#include <cstdint>

class Mixer;

// SDL's device id, playing; 0 when no device opens. SDL's audio subsystem
// must be started.
std::uint32_t openMixerStream(Mixer& mixer, std::uint16_t framesPerBlock);
