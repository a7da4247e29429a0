// The tone of each coin of a payout: a variation of its own, a climb from
// the first coin to the last, and a last coin that stands out.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "audio/payout_tones.h"

namespace {

double semitones(float rate) { return 12.0 * std::log2(rate); }
double decibels(float gain) { return 20.0 * std::log10(gain); }

std::vector<VoiceTone> payout(PayoutTones& tones, int coins) {
    tones.begin(coins);
    std::vector<VoiceTone> all;
    for (int i = 0; i < coins; ++i) all.push_back(tones.next());
    tones.end();
    return all;
}

}  // namespace

// From the first coin to the last the pitch rises 3 to 7 semitones, in every
// long payout, whatever the variations drawn.
TEST(PayoutTones, ALongPayoutClimbsThreeToSevenSemitones) {
    for (int coins : {100, 250, 1000, 5000}) {
        PayoutTones tones(static_cast<std::uint32_t>(coins) * 7919u);
        for (int round = 0; round < 20; ++round) {
            const std::vector<VoiceTone> all = payout(tones, coins);
            const double rise = semitones(all.back().rate) - semitones(all.front().rate);
            EXPECT_GE(rise, 3.0) << coins << " coins, payout " << round;
            EXPECT_LE(rise, 7.0) << coins << " coins, payout " << round;
        }
    }
}

// Each coin lies within ±3 % of pitch and ±1.5 dB of level around the
// climb, and two coins in a row are never played alike.
TEST(PayoutTones, EachCoinVariesWithinItsBounds) {
    PayoutTones tones;
    const int coins = 1000;
    const std::vector<VoiceTone> all = payout(tones, coins);
    double pitchLow = 1, pitchHigh = -1, levelLow = 9, levelHigh = -9;
    for (int i = 0; i + 1 < coins; ++i) {
        const double along = static_cast<double>(i) / (coins - 1);
        const double climbRate = std::exp2(along * PayoutTones::kClimbSemitones / 12.0);
        const double pitch = all[i].rate / climbRate - 1.0;
        // The level climbs slowly at first and most at the end.
        const double climbDb =
            PayoutTones::kFirstCoinDb + along * along * along * (PayoutTones::kLastCoinsDb - PayoutTones::kFirstCoinDb);
        const double level = decibels(all[i].gain) - climbDb;
        pitchLow = std::min(pitchLow, pitch), pitchHigh = std::max(pitchHigh, pitch);
        levelLow = std::min(levelLow, level), levelHigh = std::max(levelHigh, level);
        if (i > 0) {
            EXPECT_FALSE(all[i].rate == all[i - 1].rate && all[i].gain == all[i - 1].gain) << "coin " << i;
        }
    }
    EXPECT_GE(pitchLow, -0.0301);
    EXPECT_LE(pitchHigh, 0.0301);
    EXPECT_GE(levelLow, -1.501);
    EXPECT_LE(levelHigh, 1.501);
    // The variation uses its range, rather than sitting in the middle of it.
    EXPECT_LT(pitchLow, -0.025);
    EXPECT_GT(pitchHigh, 0.025);
    EXPECT_LT(levelLow, -1.2);
    EXPECT_GT(levelHigh, 1.2);
}

TEST(PayoutTones, MarksTheLastCoinLouderThanAnyBefore) {
    PayoutTones tones;
    for (int coins : {2, 10, 1000}) {
        const std::vector<VoiceTone> all = payout(tones, coins);
        float loudest = 0;
        for (int i = 0; i + 1 < coins; ++i) loudest = std::max(loudest, all[i].gain);
        EXPECT_GE(decibels(all.back().gain) - decibels(loudest), 5.0) << coins << " coins";
    }
}

TEST(PayoutTones, AShortPayoutClimbsLittleAndOutsideAPayoutTheSoundIsAsItIs) {
    PayoutTones tones;
    const std::vector<VoiceTone> one = payout(tones, 1);
    EXPECT_NEAR(semitones(one[0].rate), 0.0, 0.52) << "a single coin only varies";
    const std::vector<VoiceTone> two = payout(tones, 2);
    EXPECT_LT(semitones(two[1].rate) - semitones(two[0].rate), 1.2) << "two coins climb a twentieth of the way";
    const VoiceTone outside = tones.next();
    EXPECT_EQ(outside.rate, 1.0f);
    EXPECT_EQ(outside.gain, 1.0f);
    EXPECT_FALSE(tones.counting());
}
