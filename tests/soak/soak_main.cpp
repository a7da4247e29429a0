// The soak: random input events on the headless platform with the virtual
// clock, across many spins, payouts and message boxes, one at a time, in
// bursts and together with due timers, with every check after every step:
// no crash, the coin ledger balances and nothing is negative, timer events
// do not pile up, finished voices are freed, and memory stays flat.
//
//   lumeko_soak [--events N] [--seed S]
//
// Without --seed, each run takes a fresh seed and prints it first. Prints
// what it played and how fast; on a failure, the seed, the events that led
// to it and the command that plays the same game again, and exits with 1.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fstream>
#include <random>
#include <string>

#include "tests/soak/random_player.h"
#include "tests/soak/soak_game.h"

namespace {

struct Options {
    long long events = 100000;
    std::uint32_t seed = std::random_device{}();
};

bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--events") == 0) options.events = std::atoll(argv[i + 1]);
        else if (std::strcmp(argv[i], "--seed") == 0) options.seed = static_cast<std::uint32_t>(std::atoll(argv[i + 1]));
        else return false;
    }
    return argc % 2 == 1 && options.events > 0;
}

// Resident memory of this process, in bytes.
long long residentBytes() {
    std::ifstream statm("/proc/self/statm");
    long long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

double megabytes(long long bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

// Voices are freed in batches: stopped most of the time, and now and then
// played to their end, as the audio device would.
constexpr std::size_t kVoicesBeforeFlush = 256;
constexpr long long kPlayOutEvery = 16;       // flushes
// Memory: sampled every so many events; from the end of the first fifth of
// the run, the warm-up in which the caches of pictures, text and sound fill,
// it may grow by no more than this, so a leak of a few hundred bytes a spin
// shows.
constexpr long long kSamples = 50;
constexpr long long kAllowedGrowth = 256LL * 1024;
// Under AddressSanitizer freed memory waits in quarantine, so resident memory
// says nothing about leaks there; LeakSanitizer judges them instead.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kMemoryJudged = false;
#else
constexpr bool kMemoryJudged = true;
#endif

// The memory samples of a run.
struct Memory {
    long long atWarmUp = 0;
    long long highest = 0;
};

void report(const soak::SoakGame& game, const Options& options, double seconds, const Memory& memory, std::size_t sounds) {
    const CoinLedger& ledger = game.ledger();
    const double virtualHours = std::chrono::duration<double>(game.now()).count() / 3600;
    std::printf("soak: seed %u: %lld input events in %.1f s, %.0f events/s; %lld timer events; %.1f h of game time\n",
                options.seed, game.inputEvents(), seconds, game.inputEvents() / seconds, game.timerEvents(),
                virtualHours);
    std::printf("soak: %lld spins, %lld settled, %lld won (%lld coins won, %lld staked and lost), %lld gifts, "
                "%lld refusals; ledger at %lld coins\n",
                ledger.spins(), ledger.settlements(), ledger.wins(), ledger.coinsWon(), ledger.stakesLost(),
                ledger.gifts(), ledger.refusals(), ledger.expected());
    std::printf("soak: %lld bursts queued at once, %lld with due timers; %lld message boxes, %lld timer events ran "
                "while one was up\n",
                game.bursts(), game.burstsWithTimers(), game.boxes(), game.timerEventsUnderBoxes());
    std::printf("soak: %zu sounds started, freed in %lld flushes (%lld played to their end); resident memory "
                "%.1f MB after warm-up, %.1f MB at most (%+lld KB%s)\n",
                sounds, game.flushes(), game.playedOut(), megabytes(memory.atWarmUp), megabytes(memory.highest),
                (memory.highest - memory.atWarmUp) / 1024, kMemoryJudged ? "" : ", not judged under AddressSanitizer");
}

// The command that plays the same game again.
void replay(const char* program, const Options& options) {
    std::fprintf(stderr, "run again with: %s --events %lld --seed %u\n", program, options.events, options.seed);
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr, "usage: lumeko_soak [--events N] [--seed S]\n");
        return 2;
    }
    std::printf("soak: seed %u, %lld input events\n", options.seed, options.events);
    std::fflush(stdout);
    const long long sampleEvery = std::max(1LL, options.events / kSamples);
    const long long warmUp = options.events / 5;
    Memory memory;
    long long nextSample = sampleEvery;
    const auto started = std::chrono::steady_clock::now();
    std::unique_ptr<soak::SoakGame> game;
    std::unique_ptr<soak::RandomPlayer> player;
    try {
        game = std::make_unique<soak::SoakGame>(options.seed);
        player = std::make_unique<soak::RandomPlayer>(options.seed, game->window());
        while (game->inputEvents() < options.events) {
            player->act(*game);
            if (game->heldVoices() >= kVoicesBeforeFlush) game->flushAudio((game->flushes() + 1) % kPlayOutEvery == 0);
            if (game->inputEvents() >= nextSample) {
                nextSample += sampleEvery;
                const long long resident = residentBytes();
                if (game->inputEvents() <= warmUp) memory.atWarmUp = resident;
                memory.highest = std::max(memory.highest, resident);
            }
        }
        const std::size_t sounds = game->soundsStarted();
        game->flushAudio(true);
        game->close();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        report(*game, options, seconds, memory, sounds);
        if (kMemoryJudged && memory.highest - memory.atWarmUp > kAllowedGrowth) {
            std::fprintf(stderr, "soak FAILED (seed %u): resident memory grew by %lld KB after warm-up, more than %lld KB\n",
                         options.seed, (memory.highest - memory.atWarmUp) / 1024, kAllowedGrowth / 1024);
            replay(argv[0], options);
            return 1;
        }
        return 0;
    } catch (const std::exception& error) {
        const long long at = game ? game->inputEvents() : 0;
        std::fprintf(stderr, "soak FAILED at input event %lld (seed %u): %s\n", at, options.seed, error.what());
        if (player) std::fprintf(stderr, "the last events, oldest first:\n%s", player->recent().c_str());
        replay(argv[0], options);
        return 1;
    }
}
