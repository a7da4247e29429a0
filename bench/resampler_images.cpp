// How clean the conversion of a 22,050 Hz sound to the mixer's 44,100 Hz is:
// a pure tone at f comes back with an image at 22,050 - f, which a good
// resampler keeps far under the tone. Prints, for tones across the band,
// the image's level under the tone with the game's resampler, and with the
// straight-line interpolation the mixer used before, for comparison.
#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

#include "audio/resampler.h"

namespace {

constexpr int kFrames = 8192;

std::vector<float> tone(double hz) {
    std::vector<float> out(2 * kFrames);
    for (int i = 0; i < kFrames; ++i) out[2 * i] = out[2 * i + 1] = static_cast<float>(0.5 * std::sin(2 * std::numbers::pi * hz * i / 22050));
    return out;
}

std::vector<float> linear(const std::vector<float>& in) {
    std::vector<float> out(4 * kFrames);
    for (int i = 0; i < kFrames; ++i) {
        const float a = in[2 * i], b = in[2 * std::min(i + 1, kFrames - 1)];
        out[4 * i] = out[4 * i + 1] = a;
        out[4 * i + 2] = out[4 * i + 3] = 0.5f * (a + b);
    }
    return out;
}

// Amplitude at hz of the left channel, Hann-windowed, over the middle half.
double amplitude(const std::vector<float>& s, double hz) {
    const int frames = static_cast<int>(s.size() / 2), from = frames / 4, to = 3 * frames / 4;
    double re = 0, im = 0, weights = 0;
    for (int i = from; i < to; ++i) {
        const double w = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * (i - from) / (to - from));
        re += w * s[2 * i] * std::cos(2 * std::numbers::pi * hz * i / 44100);
        im += w * s[2 * i] * std::sin(2 * std::numbers::pi * hz * i / 44100);
        weights += w;
    }
    return 2 * std::hypot(re, im) / weights;
}

}  // namespace

int main() {
    std::printf("\n### Resampling 22,050 to 44,100 Hz: the image of a tone under the tone\n\n");
    std::printf("| tone Hz | image Hz | windowed sinc dB | straight line dB |\n|---|---|---|---|\n");
    double worst = -1000, worstLinear = -1000;
    for (double hz = 500; hz <= 10000; hz += 500) {
        const auto in = tone(hz);
        const auto sinc = resample(in, 2, 22050, 44100);
        const auto line = linear(in);
        const double a = 20 * std::log10(amplitude(sinc, 22050 - hz) / amplitude(sinc, hz));
        const double b = 20 * std::log10(amplitude(line, 22050 - hz) / amplitude(line, hz));
        if (hz <= 9000) worst = std::max(worst, a);
        worstLinear = std::max(worstLinear, b);
        std::printf("| %.0f | %.0f | %.1f | %.1f |\n", hz, 22050 - hz, a, b);
    }
    std::printf("\nWorst image up to 9 kHz (the coin sound has nothing above): %.1f dB (straight line: %.1f dB at worst)\n",
                worst, worstLinear);
    return 0;
}
