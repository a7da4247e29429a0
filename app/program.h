// The program's life: the start routine and what surrounds it.
//
// start() initialises the services, creates the game's two arrays,
// registers their release as the clean-up routine and builds the main window
// (its created event runs the game's start-up handler before it is shown).
// run() then delivers events until the window is closed, and finish() calls
// the clean-up routine exactly once. The program is also the game's window
// onto the services: sounds, message boxes and the clock.
#pragma once

#include <functional>
#include <memory>

#include "app/news_watch.h"
#include "audio/payout_tones.h"
#include "audio/sound_player.h"
#include "game/game.h"
#include "platform/platform.h"
#include "ui/compositor.h"
#include "ui/event_loop.h"
#include "ui/window.h"

class Program : public GameServices {
public:
    explicit Program(Platform& platform);
    ~Program() override;

    // The whole life: start, the event loop, the clean-up; returns the exit
    // code (-1 when the main window cannot be built).
    int run();

    // The steps of run(), for tests that drive the loop themselves.
    bool start();
    void runEventLoop();
    void finish();

    // The player's mute (M, or the page's speaker button): silences every
    // sound and shows a mark over the game's corner while it lasts.
    void setMuted(bool muted);
    bool muted() const;

    bool playSound(std::span<const std::uint8_t> wav) override;
    void payoutBegins(const PayoutBeginning& payout) override;
    void payoutEnds() override;
    int messageBox(const Text& text) override;
    std::uint32_t millisecondsSinceBoot() override;

    // For tests: the coin total the game starts with instead of 100.
    std::optional<int> startingCoins;
    // For tests that take the captured sound apart into copies of the two
    // sounds: a payout's coins and steps played as they are, without their tones.
    bool plainPayout = false;

    // Called when a message box is shown, before it waits for the player;
    // for tests, which record it and answer it.
    std::function<void(const std::string& titleUtf8, const std::string& textUtf8)> onMessageBox;

    Window& window() { return *window_; }
    EventLoop& loop() { return *loop_; }
    Compositor& compositor() { return *compositor_; }
    Game& game() { return *game_; }
    GameState& state() { return state_; }
    SoundPlayer& sound() { return *sound_; }
    int cleanupRuns() const { return cleanupRuns_; }

private:
    void initServices();
    void openSound();
    void registerCleanup(std::function<void()> routine);
    bool loadWindow();
    // After the screen changed: the arrangement the screen calls for, drawn
    // afresh at the scale it calls for.
    void fitScreen();

    Platform& platform_;  // not owned
    GameState state_;
    std::unique_ptr<SoundPlayer> sound_;
    bool muted_ = false;  // the player's mute, kept before the sound opens and whatever it does
    PayoutTones payoutTones_;  // the coins of a payout heard as a count
    std::unique_ptr<Window> window_;
    std::unique_ptr<NewsWatch> news_;  // the game's way to the window's controls
    std::unique_ptr<Compositor> compositor_;
    std::unique_ptr<EventLoop> loop_;
    std::unique_ptr<Game> game_;
    std::function<void()> cleanup_;
    int cleanupRuns_ = 0;
};
