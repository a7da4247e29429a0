/*
 * Seeding comes first, and ringTiles must be filled from kRingTable before the head tile at
 * position 2 is hidden through it.
 */
#include "game/startup.h"

#include <optional>

#include "game/random.h"

void windowCreated(Game& game) {
    GameState& s = game.state;
    seedRandom(s, std::nullopt, game.services.millisecondsSinceBoot());
    s.ringTiles.assign(kRingTable.begin(), kRingTable.end());
    s.headPosition = 2;
    writeBool(game.controls, s.ringTiles[s.headPosition - 1], prop::kVisible, false);
    s.catchUpCountdown = 5;
}
