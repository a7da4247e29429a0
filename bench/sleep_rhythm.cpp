// A reference for the idle cost of the audio device: a thread that does
// nothing but wake at the device's rhythm (a block of 512 frames at
// 44,100 Hz, about 11.6 ms) for a while, and what that costs on this machine
// in CPU time (the scheduler's own count, /proc/thread-self/schedstat).
//
// Usage: sleep_rhythm [SECONDS]
#include <cstdio>
#include <cstdlib>

#include "platform/system/steady_clock.h"

using namespace std::chrono;

namespace {

nanoseconds cpuTime() {
    long long onCpu = 0;
    if (FILE* f = std::fopen("/proc/thread-self/schedstat", "r")) {
        if (std::fscanf(f, "%lld", &onCpu) != 1) onCpu = 0;
        std::fclose(f);
    }
    return nanoseconds(onCpu);
}

}  // namespace

int main(int argc, char** argv) {
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 10;
    const nanoseconds block = nanoseconds(1'000'000'000LL * 512 / 44100);
    const SteadyClock clock;
    const nanoseconds start = clock.now();
    const nanoseconds cpuBefore = cpuTime();
    long wakes = 0;
    for (nanoseconds next = start + block; next < start + std::chrono::seconds(seconds); next += block, ++wakes) {
        sleepUntil(next);
    }
    const double cpu = static_cast<double>((cpuTime() - cpuBefore).count());
    const double wall = static_cast<double>((clock.now() - start).count());
    std::printf("%.3f %% of a core for %ld wakes in %d s (%.1f us a wake)\n", 100.0 * cpu / wall, wakes, seconds,
                cpu / 1e3 / static_cast<double>(wakes));
    return 0;
}
