/*
 * Keeps a running coin count for a soak run and checks the game's labels and tiles against it.
 * readTable turns the coin total, pending win, nine bet labels, GO's state and the hidden ring
 * tiles into a Table, or fails with a problem text when any figure is malformed. A Ledger holds
 * the last Table; each call to step compares it with the next one, counting a spin when GO goes
 * dead and a settlement when GO comes back, booking gifts and refusals from the message boxes
 * shown, and checking that total plus bets plus pending matches the count. Tables must be passed
 * to step in the order they were read, starting after the one given to the constructor.
 */
#include "tests/soak/ledger.h"

#include <charconv>
#include <numeric>
#include <sstream>

#include "runtime/text.h"
#include "ui/main_window/controls.h"

namespace soak {

namespace {

// The figure each ring position shows, and what each figure pays.
constexpr int kFigureAt[kRingSize] = {5, 8, 1, 9, 3, 8, 6, 9, 4, 7, 9, 8, 2, 9, 7, 6};
// Index by figure − 1; these are the same values as the multiplier labels.
constexpr int kMultiple[kSlotCount] = {50, 30, 20, 15, 10, 8, 5, 3, 2};

constexpr ControlRef kBetLabels[kSlotCount] = {标签1, 标签2, 标签3, 标签4, 标签5, 标签6, 标签7, 标签8, 标签9};
constexpr ControlRef kTiles[kRingSize] = {图形按钮1,  图形按钮2,  图形按钮3,  图形按钮4,  图形按钮5,  图形按钮6,
                                          图形按钮7,  图形按钮8,  图形按钮9,  图形按钮10, 图形按钮11, 图形按钮12,
                                          图形按钮13, 图形按钮14, 图形按钮15, 图形按钮16};

// Message titles and texts are compared exactly against these strings; any other text is reported
// as a problem.
constexpr const char* kTitle = "信息：";
constexpr const char* kGift = "你没有游戏币了，确定后送你100个游戏币！。";
constexpr const char* kNothingToRepeat = "请选取你喜欢的卡通人物！";
constexpr const char* kNotEnoughCoins = "你的游戏币不够了，请手动押分！";

bool allDigits(const Text& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == Text::npos;
}

// A whole number as the coin total and the pending win are written.
std::optional<long long> wholeNumber(const Text& text) {
    // Rejects a leading zero (except "0" itself) and more than 15 digits, so from_chars always
    // fits the value in a long long.
    if (!allDigits(text) || (text.size() > 1 && text[0] == '0') || text.size() > 15) return std::nullopt;
    long long value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// A bet: exactly two digits.
std::optional<int> twoDigitBet(const Text& text) {
    // Only two digits pass: "07" gives 7, while "7" and "123" are rejected.
    if (text.size() != 2 || !allDigits(text)) return std::nullopt;
    return (text[0] - '0') * 10 + (text[1] - '0');
}

}  // namespace

long long Table::betSum() const { return std::accumulate(bets.begin(), bets.end(), 0LL); }

std::optional<Table> readTable(PropertyAccess& controls, std::string& problem) {
    Table table;
    const Text total = readText(controls, 标签_游戏币总数);
    const Text pending = readText(controls, 标签_赢得的游戏币);
    auto totalValue = wholeNumber(total);
    auto pendingValue = wholeNumber(pending);
    if (!totalValue) problem = "the coin total reads \"" + gbkToUtf8(total) + "\"";
    // When both figures are bad, this second message replaces the first.
    if (!pendingValue) problem = "the pending win reads \"" + gbkToUtf8(pending) + "\"";
    if (!totalValue || !pendingValue) return std::nullopt;
    table.total = *totalValue;
    table.pending = *pendingValue;
    for (int n = 0; n < kSlotCount; ++n) {
        const Text bet = readText(controls, kBetLabels[n]);
        auto value = twoDigitBet(bet);
        if (!value) {
            problem = "the bet of slot " + std::to_string(n + 1) + " reads \"" + gbkToUtf8(bet) + "\"";
            return std::nullopt;
        }
        table.bets[n] = *value;
    }
    table.goEnabled = !readBool(controls, 图形按钮_go, prop::kDisabled);
    for (int p = 1; p <= kRingSize; ++p) {
        // A tile counts as lit when it is hidden, as at start, where only position 2 is hidden.
        if (!readBool(controls, kTiles[p - 1], prop::kVisible)) table.litPositions.push_back(p);
    }
    return table;
}

Ledger::Ledger(const Table& start) : before_(start) {}

std::string Ledger::step(const Table& after, const std::vector<HeadlessPlatform::Message>& shown) {
    std::string problem;
    // Messages are booked first, while before_ still holds the state before them, so a gift is
    // checked against the coins the player had.
    takeMessages(shown, problem);
    // GO going dead marks a spin, and by then the pending win must already be 0.
    if (before_.goEnabled && !after.goEnabled) {
        ++spins_;
        if (before_.betSum() == 0) problem += "a spin started with no bet; ";
        if (after.pending != 0) problem += "a spin started with a win pending; ";
    }
    if (!before_.goEnabled && after.goEnabled) settle(after, problem);

    // Every coin is on the total, a bet label or the pending win. For example, a start of 100 with
    // one coin bet reads 99 + 1 + 0 = 100.
    const long long seen = after.total + after.betSum() + after.pending;
    if (seen != expected_) {
        std::ostringstream out;
        out << "total " << after.total << " + bets " << after.betSum() << " + pending " << after.pending
            << " = " << seen << ", but the ledger says " << expected_ << " (gifts " << gifts_ << ", lost " << lost_
            << ", won " << won_ << "); ";
        problem += out.str();
    }
    // Replaced only after the checks, since settle and takeMessages read the previous table
    // through before_.
    before_ = after;
    return problem;
}

void Ledger::takeMessages(const std::vector<HeadlessPlatform::Message>& shown, std::string& problem) {
    for (const auto& message : shown) {
        if (message.title != kTitle) problem += "a message box titled \"" + message.title + "\"; ";
        if (message.text == kGift) {
            // A gift is only allowed when the total, the bets and the pending win are all zero; it
            // adds 100 to the count.
            if (before_.total != 0 || before_.betSum() != 0 || before_.pending != 0)
                problem += "a gift to a player who had coins; ";
            ++gifts_;
            expected_ += 100;
        } else if (message.text == kNothingToRepeat || message.text == kNotEnoughCoins) {
            ++refusals_;
        } else {
            problem += "a message box saying \"" + message.text + "\"; ";
        }
    }
}

// Stakes and win come from before_, the bets as they stood just before GO came back. For example,
// "03" on slot 5 with a stop on position 1 (figure 5) gives a win of 3 × 10 = 30 against stakes of
// 3.
void Ledger::settle(const Table& after, std::string& problem) {
    ++settlements_;
    // Exactly one tile must be lit; otherwise no coins are booked for this settlement.
    if (after.litPositions.size() != 1) {
        problem += std::to_string(after.litPositions.size()) + " tiles lit after the light stopped; ";
        return;
    }
    const int figure = kFigureAt[after.litPositions.front() - 1];
    const long long stakes = before_.betSum();
    const long long win = static_cast<long long>(before_.bets[figure - 1]) * kMultiple[figure - 1];
    lost_ += stakes;
    won_ += win;
    if (win > 0) ++wins_;
    expected_ += win - stakes;
    if (after.betSum() != 0) problem += "bets left on the labels after a settlement; ";
    // The pending win must grow by exactly the win.
    if (after.pending != before_.pending + win) {
        problem += "pending win " + std::to_string(after.pending) + " after a stop on position " +
                   std::to_string(after.litPositions.front()) + " that pays " + std::to_string(win) + "; ";
    }
}

}  // namespace soak
