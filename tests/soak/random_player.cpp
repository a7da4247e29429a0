#include "tests/soak/random_player.h"

#include <algorithm>
#include <sstream>

#include "game/state.h"
#include "tests/support/coin_ledger.h"
#include "ui/main_window/controls.h"

namespace soak {

namespace {

constexpr std::size_t kRecentKept = 24;
constexpr long long kActionsPerMood = 500;
constexpr int kCheapestSlots = 3;  // the last three: ×5, ×3 and ×2
constexpr int kMostInBurst = 12;    // actions queued at once
constexpr int kMostWithTimers = 4;  // actions that come with due timers
constexpr int kMostToTakeBack = 20; // coins of bets taken back to see a box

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
    if (roll < 15) {
        // Several actions queued at once, as a fast player's clicks pile up
        // while the program is busy.
        queued_.clear();
        queueing_ = true;
        for (int n = 2 + below(kMostInBurst - 1); n > 0; --n) oneAction(game);
        queueing_ = false;
        note("the last " + std::to_string(queued_.size()) + " queued at once");
        game.burst(queued_);
    } else if (roll < 25) {
        // A few actions that arrive together with the next due timers.
        queued_.clear();
        queueing_ = true;
        for (int n = 1 + below(kMostWithTimers); n > 0; --n) oneAction(game);
        queueing_ = false;
        if (game.spinning()) {
            // A spin settles in a timer event, with the bets of the step
            // before: only pointer moves come with timers now.
            for (InputEvent& event : queued_) event.type = InputEvent::Type::MouseMove;
            note("as pointer moves only, during a spin");
        }
        note("the last " + std::to_string(queued_.size()) + " queued, then the clock moved onto the next due timer");
        game.burstWithTimers(queued_);
    } else {
        oneAction(game);
    }
    const auto span = pause();
    note("wait " + std::to_string(span.count()) + " ms");
    game.wait(span);
}

void RandomPlayer::oneAction(SoakGame& game) {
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
    } else if (roll < 97) {
        forgetBetsAndGo(game);
    }
}

// Takes back every bet, and leaves each slot at "00" after a change, so that
// nothing is left to repeat, then presses GO: between spins, a message box
// comes up (nothing to repeat, or the gift to a player without coins).
void RandomPlayer::forgetBetsAndGo(SoakGame& game) {
    std::string problem;
    const auto view = readPlayerView(game.window(), problem);
    if (!view || view->betSum() > kMostToTakeBack) return;
    note("takes every bet back and presses GO");
    for (int n = 0; n < kSlotCount; ++n) {
        if (view->bets[n] == 0) click(game, inside(plus_[n], 8));
        for (int coin = std::max(view->bets[n], 1); coin > 0; --coin) click(game, inside(minus_[n], 8));
    }
    click(game, inside(go_, 40));
}

void RandomPlayer::note(std::string line) {
    recent_.push_back(std::move(line));
    if (recent_.size() > kRecentKept) recent_.pop_front();
}

int RandomPlayer::slotToRaise() {
    return mood_ == Mood::Spend ? kSlotCount - 1 - below(kCheapestSlots) : below(kSlotCount);
}

void RandomPlayer::changeMood() {
    mood_ = below(2) == 0 ? Mood::Spread : Mood::Spend;
    note(mood_ == Mood::Spend ? "bets only on the cheapest figures" : "bets on every figure");
}

std::string RandomPlayer::recent() const {
    std::ostringstream out;
    for (const auto& line : recent_) out << "  " << line << "\n";
    return out.str();
}

void RandomPlayer::send(SoakGame& game, InputEvent::Type type, Point at) {
    note(std::string(nameOf(type)) + " at " + std::to_string(at.x) + "," + std::to_string(at.y));
    const InputEvent event{type, at.x, at.y};
    if (queueing_) queued_.push_back(event);
    else game.input(event);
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
