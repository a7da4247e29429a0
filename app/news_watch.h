// The game's controls as the game's handlers reach them, watched for what a
// player is told in words besides seeing it: the coin total and the coins at
// stake (the total, the bets on the labels and the pending win), and the
// tile the light stopped on with what it won. Every read and write goes on
// to the window unchanged; the news goes to the platform (GameNews).
#pragma once

#include "platform/platform.h"
#include "ui/window.h"

class NewsWatch : public PropertyAccess {
public:
    NewsWatch(Window& window, Platform& platform) : window_(window), platform_(platform) {}

    PropertyValue readProperty(ControlRef control, int property) override;
    void writeProperty(ControlRef control, int property, const PropertyValue& value) override;

    // Tells the coins as they are now (at start, once the labels have their texts).
    void tellCoins();
    // The light has stopped on this ring tile.
    void tellStop(ControlRef tile);

private:
    Window& window_;
    Platform& platform_;
    std::string toldTotal_;
    long long toldStake_ = -1;
};
