// A Kaiser-windowed sinc resampler. Output frame j sits at source position
// j * inRate / outRate, kept as a whole part and a remainder over outRate so
// that positions are exact.
#include "audio/resampler.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

namespace {

constexpr double kZeroCrossings = 32.0;  // half the window, in frames of the lower rate
constexpr double kCutoff = 0.91;         // of the lower rate's Nyquist frequency
constexpr double kBeta = 8.0;            // Kaiser's shape: about 80 dB of stop band
constexpr std::uint64_t kMostCachedPhases = 1024;

// The modified Bessel function of the first kind, order 0, by its series.
double besselI0(double x) {
    double sum = 1.0, term = 1.0;
    for (int k = 1; k < 100 && term > 1e-12 * sum; ++k) {
        const double f = x / (2.0 * k);
        term *= f * f;
        sum += term;
    }
    return sum;
}

double sinc(double x) {
    if (x == 0.0) return 1.0;
    const double a = std::numbers::pi * x;
    return std::sin(a) / a;
}

// The weights of one output position: offsets from the whole source frame
// below the position, and their weights, summing to one.
class Kernel {
public:
    Kernel(std::uint32_t inRate, std::uint32_t outRate)
        : scale_(std::min(1.0, static_cast<double>(outRate) / inRate)),
          reach_(static_cast<int>(std::ceil(kZeroCrossings / scale_))), norm_(besselI0(kBeta)) {}

    int reach() const { return reach_; }           // frames to each side
    int taps() const { return 2 * reach_; }        // offsets -reach+1 .. reach

    // Weights of the source frames base - reach + 1 .. base + reach for a
    // position fraction (0 to 1) of a frame past base.
    void weights(double fraction, double* out) const {
        double total = 0.0;
        for (int t = 0; t < taps(); ++t) {
            const double d = fraction - (t - reach_ + 1);  // position minus source frame
            const double x = scale_ * d / kZeroCrossings;
            const double w = std::fabs(x) >= 1.0 ? 0.0
                             : sinc(kCutoff * scale_ * d) * besselI0(kBeta * std::sqrt(1.0 - x * x)) / norm_;
            out[t] = w;
            total += w;
        }
        for (int t = 0; t < taps(); ++t) out[t] /= total;
    }

private:
    double scale_;
    int reach_;
    double norm_;
};

}  // namespace

std::size_t resampledFrames(std::size_t frames, std::uint32_t inRate, std::uint32_t outRate) {
    const std::uint64_t exact = (static_cast<std::uint64_t>(frames) * outRate + inRate / 2) / inRate;
    return std::max<std::uint64_t>(exact, 1);
}

std::vector<float> resample(std::span<const float> in, int channels, std::uint32_t inRate, std::uint32_t outRate) {
    const std::size_t frames = in.size() / channels;
    const std::size_t outFrames = resampledFrames(frames, inRate, outRate);
    std::vector<float> out(outFrames * channels, 0.0f);
    if (inRate == outRate) {
        std::copy_n(in.begin(), std::min(in.size(), out.size()), out.begin());
        return out;
    }
    const Kernel kernel(inRate, outRate);
    const int taps = kernel.taps();
    // Positions advance by inRate / outRate, so remainders are multiples of the
    // greatest common divisor and repeat after outRate / gcd frames: each of
    // those phases has its weights. A ratio with more phases than that (44,101
    // to 44,100 has 44,100) is placed on the nearest of kMostCachedPhases
    // evenly spaced phases instead, off by at most 1/2048 of a frame.
    const std::uint64_t step = std::gcd(inRate, outRate);
    const bool exact = outRate / step <= kMostCachedPhases;
    const std::uint64_t phases = exact ? outRate / step : kMostCachedPhases;
    std::vector<double> table(phases * taps);
    for (std::uint64_t p = 0; p < phases; ++p) {
        const double fraction = exact ? static_cast<double>(p * step) / outRate
                                      : static_cast<double>(p) / kMostCachedPhases;
        kernel.weights(fraction, &table[p * taps]);
    }
    std::vector<double> sum(channels);
    for (std::size_t j = 0; j < outFrames; ++j) {
        const std::uint64_t position = static_cast<std::uint64_t>(j) * inRate;
        std::int64_t base = static_cast<std::int64_t>(position / outRate);
        const std::uint64_t remainder = position % outRate;
        std::uint64_t phase = remainder / step;
        if (!exact) {
            phase = (remainder * kMostCachedPhases + outRate / 2) / outRate;
            if (phase == kMostCachedPhases) {
                phase = 0;
                ++base;
            }
        }
        const double* w = &table[phase * taps];
        std::fill(sum.begin(), sum.end(), 0.0);
        const std::int64_t first = base - kernel.reach() + 1;
        const int from = static_cast<int>(std::max<std::int64_t>(0, -first));
        const int to = static_cast<int>(std::min<std::int64_t>(taps, static_cast<std::int64_t>(frames) - first));
        for (int t = from; t < to; ++t) {
            const float* frame = &in[static_cast<std::size_t>(first + t) * channels];
            for (int c = 0; c < channels; ++c) sum[c] += w[t] * frame[c];
        }
        for (int c = 0; c < channels; ++c) out[j * channels + c] = static_cast<float>(sum[c]);
    }
    return out;
}

namespace {

// The cubic through four frames' samples (y0 at t = -1 ... y3 at t = 2)
// at t in 0..1, with the slopes of the neighbours (Catmull-Rom).
float cubic(float y0, float y1, float y2, float y3, float t) {
    const float a = -0.5f * y0 + 1.5f * y1 - 1.5f * y2 + 0.5f * y3;
    const float b = y0 - 2.5f * y1 + 2.0f * y2 - 0.5f * y3;
    const float c = -0.5f * y0 + 0.5f * y2;
    return ((a * t + b) * t + c) * t + y1;
}

}  // namespace

double addAtRate(std::span<const float> sound, double cursor, float rate, float gain, float* sum, int frames) {
    const auto length = static_cast<std::int64_t>(sound.size() / 2);
    const auto sample = [&](std::int64_t frame, int channel) {
        return frame >= 0 && frame < length ? sound[static_cast<std::size_t>(frame) * 2 + channel] : 0.0f;
    };
    for (int i = 0; i < frames; ++i, cursor += rate) {
        const auto base = static_cast<std::int64_t>(std::floor(cursor));
        const auto t = static_cast<float>(cursor - static_cast<double>(base));
        for (int c = 0; c < 2; ++c) {
            sum[2 * i + c] += gain * cubic(sample(base - 1, c), sample(base, c), sample(base + 1, c),
                                           sample(base + 2, c), t);
        }
    }
    return cursor;
}
