#include "ui/celebration.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "graphics/image_ops.h"

using namespace std::chrono;

namespace {

constexpr double kGravity = 700.0;  // pixels a second, each second
constexpr std::uint32_t kGold = 0xFFFFC933u;
constexpr std::uint32_t kRim = 0xFF9A5200u;
constexpr std::uint32_t kShine = 0xFFFFF6C8u;

// A coin's own numbers: a hash of its number (SplitMix64), the same for the
// same coin in every frame.
double unit(std::uint64_t n, std::uint64_t which) {
    std::uint64_t z = n * 0x9E3779B97F4A7C15ull + which * 0xD1B54A32D192ED03ull + 0x632BE59BD9B4E019ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<double>(z >> 11) / 9007199254740992.0;  // 0..1
}

double secondsOf(nanoseconds t) { return duration<double>(t).count(); }

}  // namespace

Celebration::Celebration(const Rect& area, const Rect& from, Point centre)
    : area_(area), from_{from.x + from.width / 2, from.y + from.height / 2}, centre_(centre) {}

// Every other coin bursts out of the winning tile in any direction; the
// others rise from the centre like a fountain. All of them fall back,
// turning as they go.
Celebration::Coin Celebration::coinAt(long long n, double t) const {
    const auto id = static_cast<std::uint64_t>(n);
    double vx, vy;
    Point start;
    if (n % 2 == 0) {
        const double angle = unit(id, 1) * 2.0 * std::numbers::pi, speed = 160.0 + unit(id, 2) * 220.0;
        start = from_;
        vx = std::cos(angle) * speed;
        vy = std::sin(angle) * speed - 120.0;
    } else {
        start = centre_;
        vx = (unit(id, 1) * 2.0 - 1.0) * 170.0;
        vy = -(330.0 + unit(id, 2) * 200.0);
    }
    const double spin = 6.0 + unit(id, 3) * 10.0;  // radians a second
    return {start.x + vx * t, start.y + vy * t + 0.5 * kGravity * t * t, unit(id, 4) * 6.3 + spin * t};
}

void Celebration::moveTo(nanoseconds elapsed, std::vector<Rect>& changed) {
    for (const Rect& r : covered_) changed.push_back(r);
    coins_.clear();
    covered_.clear();
    const double now = secondsOf(elapsed), every = secondsOf(kThrowEvery), flight = secondsOf(kFlight);
    const auto first = static_cast<long long>(std::max(0.0, std::floor((now - flight) / every) + 1));
    const auto last = static_cast<long long>(std::floor(now / every));
    const int reach = kCoinRadius + 1;
    for (long long n = first; n <= last; ++n) {
        const Coin coin = coinAt(n, now - n * every);
        const Rect box{static_cast<int>(std::floor(coin.x)) - reach, static_cast<int>(std::floor(coin.y)) - reach,
                       2 * reach + 1, 2 * reach + 1};
        const Rect seen = box.intersected(area_);
        if (seen.empty()) continue;
        coins_.push_back(coin);
        covered_.push_back(seen);
        changed.push_back(seen);
    }
    const double phase = std::fmod(now, secondsOf(kPulseEvery)) / secondsOf(kPulseEvery);
    pulse_ = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * phase);
}

// Each coin an ellipse as wide as it has turned, gold with a darker rim and
// a glint, smoothed at its edge.
void Celebration::draw(Image& frame, const Rect& clip, int scale) const {
    const Rect limit = clip.intersected(area_);
    const Rect pixels{limit.x * scale, limit.y * scale, limit.width * scale, limit.height * scale};
    const Rect inFrame = pixels.intersected(boundsOf(frame));
    const double r = kCoinRadius * scale;
    for (const Coin& coin : coins_) {
        const double cx = coin.x * scale, cy = coin.y * scale;
        const double rx = r * std::max(0.2, std::fabs(std::cos(coin.turn)));
        const Rect box = Rect{static_cast<int>(cx - r) - 1, static_cast<int>(cy - r) - 1,
                              static_cast<int>(2 * r) + 3, static_cast<int>(2 * r) + 3}
                             .intersected(inFrame);
        for (int y = box.y; y < box.bottom(); ++y) {
            for (int x = box.x; x < box.right(); ++x) {
                const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / r;
                const double d = std::sqrt(dx * dx + dy * dy);  // 1 at the edge
                const double edge = std::clamp((1.0 - d) * r, 0.0, 1.0);
                if (edge <= 0.0) continue;
                std::uint32_t colour = d > 0.7 ? kRim : kGold;
                if (dx < -0.1 && dy < -0.1 && d < 0.55 && d > 0.25) colour = kShine;
                const auto alpha = static_cast<std::uint32_t>(edge * 255.0 + 0.5);
                frame.at(x, y) = blendOver((alpha << 24) | (colour & 0xFFFFFFu), frame.at(x, y));
            }
        }
    }
}
