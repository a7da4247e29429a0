// The tone of each coin of a payout: how its voice of the coin sound is
// played, so that a long payout is heard as a count going up rather than
// one short loop.
//
// - Each coin has a small variation of its own: a pitch within ±3 % and a
//   level within ±1.5 dB, drawn from a generator of its own (the game's
//   random numbers decide the stops and are never touched here).
// - The coins climb: over a payout of kFullClimbCoins coins or more the
//   pitch rises kClimbSemitones from the first coin to the last; a shorter
//   payout climbs in proportion. The level rises with it.
// - The last coin is marked: louder by far, so that the ear hears the count
//   end (its pitch stays on the climb).
// - The blink's step sound steps back while a long payout counts.
//
// A pure rule with no clock: the program tells it when a payout begins and
// ends and asks for each coin's tone in turn.
#pragma once

#include <cstdint>

#include "audio/mixer.h"

class PayoutTones {
public:
    static constexpr double kClimbSemitones = 5.0;
    static constexpr int kFullClimbCoins = 100;
    static constexpr double kPitchSpread = 0.03;   // ± of the rate
    static constexpr double kLevelSpreadDb = 1.5;  // ± of the level
    // The level climbs too, over a full climb from kFirstCoinDb to
    // kLastCoinsDb: the count grows louder as it goes up.
    static constexpr double kFirstCoinDb = -0.5;
    static constexpr double kLastCoinsDb = 4.0;
    // The blink's step sound while a long payout counts: the same every
    // 150 ms, it steps back so that the count is heard rather than the
    // blink's loop (a shorter payout's in proportion).
    static constexpr double kBlinkStepDb = -6.0;
    static constexpr double kLastCoinDb = 10.0;

    explicit PayoutTones(std::uint32_t seed = 0x2545F491u) : random_(seed ? seed : 1) {}

    // A payout of coins coins begins; the next tone is its first coin's.
    void begin(int coins);
    void end();                        // the payout is over (or was never begun)
    bool counting() const { return coins_ > 0; }

    // The next coin's tone. Outside a payout, the sound as it is.
    VoiceTone next();
    // The tone of the blink's step sound: quieter while a long payout counts.
    VoiceTone blinkStep() const;

private:
    double spread();                   // -1..1, evenly
    std::uint32_t random_;             // xorshift32, never 0
    int coins_ = 0;                    // of the payout under way; 0: none
    int paid_ = 0;                     // coins whose tone was given
};
