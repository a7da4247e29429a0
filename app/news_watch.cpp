/*
 * Passes every property read and write straight to the window. After a text write to 标签_游戏币总数,
 * 标签_赢得的游戏币 or any slot's bet label, it re-adds the coins at stake and tells the platform only
 * when the total's text or the stake has changed. tellStop reads the pending win's text and finds
 * the stopped tile's figure by comparing picture bytes.
 */
#include "app/news_watch.h"

#include "game/amounts.h"
#include "game/state.h"
#include "ui/main_window/controls.h"

namespace {

bool watchedForCoins(ControlRef control) {
    if (control == 标签_游戏币总数 || control == 标签_赢得的游戏币) return true;
    for (const Slot& s : kSlots)
        if (control == s.betLabel) return true;
    return false;
}

long long amountOf(PropertyAccess& controls, ControlRef label) {
    return static_cast<long long>(truncateToInt(textToNumber(readText(controls, label))));
}

}  // namespace

PropertyValue NewsWatch::readProperty(ControlRef control, int property) {
    return window_.readProperty(control, property);
}

void NewsWatch::writeProperty(ControlRef control, int property, const PropertyValue& value) {
    window_.writeProperty(control, property, value);
    if (property == prop::kText && watchedForCoins(control)) tellCoins();
}

void NewsWatch::tellCoins() {
    std::string total = gbkToUtf8(readText(window_, 标签_游戏币总数));
    long long stake = amountOf(window_, 标签_游戏币总数) + amountOf(window_, 标签_赢得的游戏币);
    for (const Slot& s : kSlots) stake += amountOf(window_, s.betLabel);
    // Writes that leave both the total's text and the stake as they were last told send nothing.
    if (total == toldTotal_ && stake == toldStake_) return;
    toldTotal_ = total;
    toldStake_ = stake;
    GameNews news{GameNews::Kind::Coins, std::move(total)};
    news.atStake = stake;
    platform_.tellNews(news);
}

// The figure a tile shows is the slot whose button has the same picture,
// as the game itself finds it.
void NewsWatch::tellStop(ControlRef tile) {
    GameNews news{GameNews::Kind::LightStopped, gbkToUtf8(readText(window_, 标签_赢得的游戏币))};
    const ByteString shown = valueAs<ByteString>(window_.readProperty(tile, prop::kNormalPicture));
    // Searching from the last slot down makes the highest-numbered slot with a matching picture
    // win; with no match, figure and multiple stay unset.
    for (int n = kSlotCount; n >= 1; --n) {
        if (valueAs<ByteString>(window_.readProperty(slot(n).button, prop::kNormalPicture)) == shown) {
            news.figure = n;
            news.multiple = slot(n).multiple;
            break;
        }
    }
    platform_.tellNews(news);
}
