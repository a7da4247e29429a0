/*
 * Turns the main window's labels, GO button and ring tiles into a PlayerView and keeps the
 * header's coin account beside the game. Message boxes arrive through boxShown between steps:
 * gifts add 100 to expected_, refusals are counted, and anything odd is queued in unreported_.
 * Each step hands the queue out, compares the new view with before_ to find a spin starting (GO
 * turning disabled) or settling (GO turning enabled), checks total + bets + pending against
 * expected_, and keeps the new view as before_.
 */
#include "tests/support/coin_ledger.h"

#include <charconv>
#include <numeric>
#include <sstream>

#include "tests/support/ring_symbols.h"
#include "text/text.h"
#include "ui/main_window/controls.h"

namespace {

// Slot n's bet label sits at index n - 1, the order PlayerView::bets and kSlotMultiples use.
constexpr ControlRef kBetLabels[kSlotCount] = {标签1, 标签2, 标签3, 标签4, 标签5, 标签6, 标签7, 标签8, 标签9};
constexpr ControlRef kTiles[kRingSize] = {图形按钮1,  图形按钮2,  图形按钮3,  图形按钮4,  图形按钮5,  图形按钮6,
                                          图形按钮7,  图形按钮8,  图形按钮9,  图形按钮10, 图形按钮11, 图形按钮12,
                                          图形按钮13, 图形按钮14, 图形按钮15, 图形按钮16};

// The message boxes as a player reads them.
constexpr std::string_view kTitle = "信息：";
constexpr std::string_view kGift = "你没有游戏币了，确定后送你100个游戏币！。";
constexpr std::string_view kNothingToRepeat = "请选取你喜欢的卡通人物！";
constexpr std::string_view kNotEnoughCoins = "你的游戏币不够了，请手动押分！";

bool allDigits(const Text& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == Text::npos;
}

// A whole number as the coin total and the pending win are written.
std::optional<long long> wholeNumber(const Text& text) {
    // Rejects "07" but keeps "0"; capping at 15 digits keeps the value under 10^15, so from_chars
    // cannot overflow and its result needs no check.
    if (!allDigits(text) || (text.size() > 1 && text[0] == '0') || text.size() > 15) return std::nullopt;
    long long value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// A bet: exactly two digits.
std::optional<int> twoDigitBet(const Text& text) {
    if (text.size() != 2 || !allDigits(text)) return std::nullopt;
    // Leading zeros are the form here: "05" reads as 5 and "00" as no bet.
    return (text[0] - '0') * 10 + (text[1] - '0');
}

}  // namespace

long long PlayerView::betSum() const { return std::accumulate(bets.begin(), bets.end(), 0LL); }

std::optional<PlayerView> readPlayerView(PropertyAccess& window, std::string& problem) {
    PlayerView view;
    const Text total = readText(window, 标签_游戏币总数);
    const Text pending = readText(window, 标签_赢得的游戏币);
    auto totalValue = wholeNumber(total);
    auto pendingValue = wholeNumber(pending);
    if (!totalValue) problem = "the coin total reads \"" + gbkToUtf8(total) + "\"";
    // When both amounts are bad, only the pending win's complaint is kept, as it is written last.
    if (!pendingValue) problem = "the pending win reads \"" + gbkToUtf8(pending) + "\"";
    if (!totalValue || !pendingValue) return std::nullopt;
    view.total = *totalValue;
    view.pending = *pendingValue;
    for (int n = 0; n < kSlotCount; ++n) {
        const Text bet = readText(window, kBetLabels[n]);
        auto value = twoDigitBet(bet);
        if (!value) {
            problem = "the bet of slot " + std::to_string(n + 1) + " reads \"" + gbkToUtf8(bet) + "\"";
            return std::nullopt;
        }
        view.bets[n] = *value;
    }
    view.goEnabled = !readBool(window, 图形按钮_go, prop::kDisabled);
    for (int p = 1; p <= kRingSize; ++p) {
        if (!readBool(window, kTiles[p - 1], prop::kVisible)) view.litPositions.push_back(p);
    }
    return view;
}

CoinLedger::CoinLedger(const PlayerView& start) : before_(start) {
    // A wrong start is not thrown but queued, so the first step returns it along with whatever
    // else it finds.
    if (start.total != 100 || start.betSum() != 0 || start.pending != 0 || start.litPositions != std::vector<int>{2})
        unreported_ = "a new game does not show 100 coins, no bets, nothing pending and the light on position 2; ";
}

void CoinLedger::boxShown(std::string_view title, std::string_view text) {
    if (title != kTitle) unreported_ += "a message box titled \"" + std::string(title) + "\"; ";
    if (text == kGift) {
        if (before_.total != 0 || before_.betSum() != 0 || before_.pending != 0)
            unreported_ += "a gift to a player who had coins; ";
        ++gifts_;
        expected_ += 100;
    } else if (text == kNothingToRepeat || text == kNotEnoughCoins) {
        ++refusals_;
    } else {
        unreported_ += "a message box saying \"" + std::string(text) + "\"; ";
    }
}

std::string CoinLedger::step(PropertyAccess& window, bool oneInput) {
    std::string problem;
    auto view = readPlayerView(window, problem);
    // An unreadable window leaves unreported_ and before_ as they were, so the next step compares
    // against the last good view and reports the queue again.
    if (!view) return unreported_ + problem;
    return step(*view, oneInput);
}

std::string CoinLedger::step(const PlayerView& after, bool oneInput) {
    std::string problem;
    // Swapping empties the queue, so each finding from boxShown or the constructor is returned
    // once.
    problem.swap(unreported_);
    if (before_.goEnabled && !after.goEnabled) {
        ++spins_;
        // A burst may hold the bet clicks and GO together, so with oneInput false the bets before
        // the GO were never seen and are not asked for.
        if (oneInput && before_.betSum() == 0) problem += "a spin started with no bet; ";
        if (after.pending != 0) problem += "a spin started with a win pending; ";
    }
    if (!before_.goEnabled && after.goEnabled) settle(after, problem);

    // After a bet of 10 on slot 1 from a new game: 90 + 10 + 0 = 100, matching expected_.
    const long long seen = after.total + after.betSum() + after.pending;
    if (seen != expected_) {
        std::ostringstream out;
        out << "total " << after.total << " + bets " << after.betSum() << " + pending " << after.pending
            << " = " << seen << ", but the ledger says " << expected_ << " (gifts " << gifts_ << ", lost " << lost_
            << ", won " << won_ << "); ";
        problem += out.str();
    }
    before_ = after;
    return problem;
}

void CoinLedger::settle(const PlayerView& after, std::string& problem) {
    ++settlements_;
    if (after.litPositions.size() != 1) {
        problem += std::to_string(after.litPositions.size()) + " tiles lit after the light stopped; ";
        return;
    }
    const int position = after.litPositions.front();
    // Position 3 shows slot 1, which pays 50, so a bet of 10 there wins 500; the bets come from
    // before_, since a settled view shows them cleared.
    const int figure = kRingSymbols[position - 1];
    const long long stakes = before_.betSum();
    const long long win = static_cast<long long>(before_.bets[figure - 1]) * kSlotMultiples[figure - 1];
    lost_ += stakes;
    won_ += win;
    if (win > 0) ++wins_;
    // In that example expected_ moves by 500 - 10 to 590, matching a total of 90 and a pending win
    // of 500.
    expected_ += win - stakes;
    if (after.betSum() != 0) problem += "bets left on the labels after a settlement; ";
    if (after.pending != before_.pending + win) {
        problem += "pending win " + std::to_string(after.pending) + " after a stop on position " +
                   std::to_string(position) + " that pays " + std::to_string(win) + "; ";
    }
}
