#include "tests/soak/random_player.h"

#include <sstream>

#include "game/state.h"
#include "ui/main_window/controls.h"

namespace soak {

namespace {

constexpr std::size_t kRecentKept = 24;
constexpr long long kActionsPerMood = 500;
constexpr int kCheapestSlots = 3;  // the last three: ×5, ×3 and ×2

const char* nameOf(InputEvent::Type type) {
    switch (type) {
    case InputEvent::Type::MouseMove: return "move";
    case InputEvent::Type::MouseDown: return "press";
    case InputEvent::Type::MouseUp: return "release";
    default: return "key";
    }
}

}  // namespace

RandomPlayer::RandomPlayer(std::uint32_t seed, Window& window)
    : random_(seed), go_(window.screenRect(图形按钮_go)), width_(window.layout().clientWidth),
      height_(window.layout().clientHeight) {
    for (const Slot& slot : kSlots) {
        plus_.push_back(window.screenRect(slot.plus));
        minus_.push_back(window.screenRect(slot.minus));
    }
}

void RandomPlayer::act(SoakGame& game) {
    if (++actions_ % kActionsPerMood == 0) changeMood();
    const int roll = below(100);
    if (roll < 22) {
        click(game, inside(plus_[slotToRaise()], 8));
    } else if (roll < 30) {
        const int slot = mood_ == Mood::Spend ? slotToRaise() : below(kSlotCount);
        click(game, inside(mood_ == Mood::Spend ? plus_[slot] : minus_[slot], 8));
    } else if (roll < 38) {
        click(game, inside(go_, 40));
    } else if (roll < 48) {
        click(game, anywhere());
    } else if (roll < 68) {
        send(game, InputEvent::Type::MouseMove, anywhere());
    } else if (roll < 78) {
        send(game, InputEvent::Type::MouseDown, anywhere());
    } else if (roll < 88) {
        send(game, InputEvent::Type::MouseUp, anywhere());
    } else if (roll < 95) {
        // Pressed on a button, let go elsewhere: no click.
        const Rect& button = below(4) == 0 ? go_ : plus_[below(kSlotCount)];
        const Point on = inside(button, 8);
        send(game, InputEvent::Type::MouseMove, on);
        send(game, InputEvent::Type::MouseDown, on);
        const Point off = anywhere();
        send(game, InputEvent::Type::MouseMove, off);
        send(game, InputEvent::Type::MouseUp, off);
    }
    const auto span = pause();
    recent_.push_back("wait " + std::to_string(span.count()) + " ms");
    if (recent_.size() > kRecentKept) recent_.pop_front();
    game.wait(span);
}

int RandomPlayer::slotToRaise() {
    return mood_ == Mood::Spend ? kSlotCount - 1 - below(kCheapestSlots) : below(kSlotCount);
}

void RandomPlayer::changeMood() {
    mood_ = below(2) == 0 ? Mood::Spread : Mood::Spend;
    recent_.push_back(mood_ == Mood::Spend ? "bets only on the cheapest figures" : "bets on every figure");
}

std::string RandomPlayer::recent() const {
    std::ostringstream out;
    for (const auto& line : recent_) out << "  " << line << "\n";
    return out.str();
}

void RandomPlayer::send(SoakGame& game, InputEvent::Type type, Point at) {
    recent_.push_back(std::string(nameOf(type)) + " at " + std::to_string(at.x) + "," + std::to_string(at.y));
    if (recent_.size() > kRecentKept) recent_.pop_front();
    game.input({type, at.x, at.y});
}

void RandomPlayer::click(SoakGame& game, Point at) {
    send(game, InputEvent::Type::MouseMove, at);
    send(game, InputEvent::Type::MouseDown, at);
    send(game, InputEvent::Type::MouseUp, at);
}

// Anywhere in the window, and a little beyond its edges.
RandomPlayer::Point RandomPlayer::anywhere() {
    return {below(width_ + 40) - 20, below(height_ + 40) - 20};
}

// Near the centre of a round button, at most reach pixels off in x and y.
RandomPlayer::Point RandomPlayer::inside(const Rect& button, int reach) {
    return {button.x + button.width / 2 + below(2 * reach + 1) - reach,
            button.y + button.height / 2 + below(2 * reach + 1) - reach};
}

// Mostly no time at all or a moment, sometimes a while: long enough, now and
// then, for a whole spin or a payout to run without a click.
std::chrono::milliseconds RandomPlayer::pause() {
    const int roll = below(100);
    if (roll < 50) return std::chrono::milliseconds(0);
    if (roll < 85) return std::chrono::milliseconds(1 + below(100));
    if (roll < 98) return std::chrono::milliseconds(100 + below(900));
    return std::chrono::milliseconds(1000 + below(7000));
}

}  // namespace soak
