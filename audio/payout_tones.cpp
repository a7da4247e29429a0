#include "audio/payout_tones.h"

#include <algorithm>
#include <cmath>

namespace {

float semitonesToRate(double semitones) { return static_cast<float>(std::exp2(semitones / 12.0)); }
float decibelsToGain(double db) { return static_cast<float>(std::pow(10.0, db / 20.0)); }

}  // namespace

void PayoutTones::begin(int coins) {
    coins_ = std::max(coins, 0);
    paid_ = 0;
}

void PayoutTones::end() {
    coins_ = 0;
    paid_ = 0;
}

double PayoutTones::spread() {
    random_ ^= random_ << 13;
    random_ ^= random_ >> 17;
    random_ ^= random_ << 5;
    return (random_ / 4294967295.0) * 2.0 - 1.0;
}

VoiceTone PayoutTones::next() {
    if (!counting()) return {};
    ++paid_;
    const double pitchSpread = spread(), levelSpread = spread();
    // How far up the climb this coin is, 0 for the first and for a payout of one.
    const double along = coins_ > 1 ? static_cast<double>(std::min(paid_, coins_) - 1) / (coins_ - 1) : 0.0;
    // A payout shorter than a full climb climbs in proportion, in pitch and level.
    const double fullness = std::min(1.0, static_cast<double>(coins_ - 1) / kFullClimbCoins);
    const double semitones = along * fullness * kClimbSemitones;
    const double level = fullness * (kFirstCoinDb + along * along * along * (kLastCoinsDb - kFirstCoinDb));
    const bool last = paid_ == coins_ && coins_ > 1;
    const double db = level + (last ? kLastCoinDb : levelSpread * kLevelSpreadDb);
    return {semitonesToRate(semitones) * static_cast<float>(1.0 + pitchSpread * kPitchSpread), decibelsToGain(db)};
}

VoiceTone PayoutTones::blinkStep() const {
    if (!counting()) return {};
    const double fullness = std::min(1.0, static_cast<double>(coins_ - 1) / kFullClimbCoins);
    return {1.0f, decibelsToGain(fullness * kBlinkStepDb)};
}
