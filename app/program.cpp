#include "app/program.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "app/bindings.h"
#include "assets/assets.h"
#include "game/state.h"
#include "platform/system/program_file.h"
#include "text/numbers.h"
#include "ui/main_window/controls.h"
#include "ui/main_window/layout.h"
#include "ui/message_box_window.h"
#include "ui/mute_mark.h"
#include "ui/window_layout.h"

namespace {

constexpr const char* kDefaultTitle = "信息：";
constexpr int kCelebratedMultiple = 10;  // a win this many times its bet is celebrated

// The folder that holds the program file becomes the current folder.
void enterProgramFolder() {
    const std::filesystem::path program = programFile();
    std::error_code error;
    if (!program.empty()) std::filesystem::current_path(program.parent_path(), error);
}

// The mean colour of a picture's outermost pixels: what lies around the
// game where the screen is larger than it.
std::uint32_t edgeColour(const Image& picture) {
    std::uint64_t sum[3] = {0, 0, 0}, count = 0;
    const auto add = [&](int x, int y) {
        const std::uint32_t p = picture.at(x, y);
        for (int c = 0; c < 3; ++c) sum[c] += (p >> (16 - 8 * c)) & 0xFF;
        ++count;
    };
    for (int x = 0; x < picture.width; ++x) add(x, 0), add(x, picture.height - 1);
    for (int y = 1; y + 1 < picture.height; ++y) add(0, y), add(picture.width - 1, y);
    if (count == 0) return 0;
    return static_cast<std::uint32_t>((sum[0] / count) << 16 | (sum[1] / count) << 8 | sum[2] / count);
}

}  // namespace

Program::Program(Platform& platform) : platform_(platform) {}

Program::~Program() {
    // Voices stop before the window and the game they might belong to go.
    sound_.reset();
}

int Program::run() {
    if (!start()) return -1;
    runEventLoop();
    finish();
    return 0;
}

bool Program::start() {
    initServices();
    state_.bets.assign(kSlotCount, 0);
    state_.ringTiles.assign(kRingSize, ControlRef{});
    registerCleanup([this] {
        state_.bets.clear();
        state_.bets.shrink_to_fit();
        state_.ringTiles.clear();
        state_.ringTiles.shrink_to_fit();
    });
    const bool shown = loadWindow();
    openSound();
    return shown;
}

void Program::finish() {
    if (cleanup_) {
        auto routine = std::move(cleanup_);
        cleanup_ = nullptr;
        routine();
        ++cleanupRuns_;
    }
}

void Program::initServices() { enterProgramFolder(); }

// The sound device opens once the first frame is up: nothing sounds before
// the player's first click, and opening it (a second under Wine where no
// sound card answers) would only hold the window back.
// A mute asked for before (the page's remembered one, taken with the first
// input) holds from the first sound on.
void Program::openSound() {
    sound_ = std::make_unique<SoundPlayer>(platform_.audio(), [&clock = platform_.clock()] { return clock.now(); });
    if (muted_) sound_->setMuted(true);
}

void Program::registerCleanup(std::function<void()> routine) {
    cleanup_ = std::move(routine);
}

bool Program::loadWindow() {
    const WindowLayout& layout = mainWindowLayout(platform_.screenForm());
    try {
        WindowSettings settings{layout.titleUtf8, layout.clientWidth, layout.clientHeight, {}};
        if (layout.icon) settings.icons = platform_.images().decodeIcons(layout.icon());
        // The larger sizes, so that the window manager never has to enlarge the icon.
        for (assets::Bytes png : assets::windowIconImages())
            if (auto image = platform_.images().decode(png)) settings.icons.push_back(std::move(*image));
        if (layout.background)
            if (auto ground = platform_.images().decode(layout.background())) settings.groundColour = edgeColour(*ground);
        platform_.openWindow(settings);
        platform_.placeOwnControls(layout.pageControls);
    } catch (const PlatformError& error) {
        std::fprintf(stderr, "lumeko: the main window cannot be built: %s\n", error.what());
        platform_.showPlainMessage(layout.titleUtf8, std::string("The main window cannot be built: ") + error.what());
        return false;
    }
    window_ = std::make_unique<Window>(layout, platform_.clock(), platform_.images());
    compositor_ = std::make_unique<Compositor>(*window_, platform_.text(), platform_.drawingScale());
    compositor_->setComfort({platform_.prefersReducedMotion(), platform_.prefersMoreContrast()});
    std::vector<int> figures;
    for (const Slot& s : kSlots) figures.push_back(static_cast<int>(s.button.control) - 1);
    compositor_->setSteadyBlink(std::move(figures), [this] { return readInt(*window_, 时钟4, prop::kPeriod) > 0; });
    loop_ = std::make_unique<EventLoop>(platform_, *window_, *compositor_);
    loop_->onMute = [this] { setMuted(!muted()); };
    loop_->onScreenChanged = [this] { fitScreen(); };
    news_ = std::make_unique<NewsWatch>(*window_, platform_);
    game_ = std::make_unique<Game>(Game{state_, *news_, *this});
    bindGameHandlers(*window_, *game_);
    // The catch-up timer stops itself on the tick that settles the run: the
    // light has stopped where the head is.
    window_->wrapHandler(时钟2, [this](const std::function<void()>& tick) {
        tick();
        if (readInt(*window_, 时钟2, prop::kPeriod) == 0) news_->tellStop(state_.ringTiles[state_.headPosition - 1]);
    });
    if (window_->onCreated) window_->onCreated();
    if (startingCoins) writeText(*window_, 标签_游戏币总数, numberToText(*startingCoins));
    news_->tellCoins();
    window_->show();
    platform_.showWindow();
    loop_->runUntilIdle();
    return true;
}

void Program::runEventLoop() {
    if (!window_ || window_->isClosed()) return;
    loop_->run();
}

// Muting belongs to the running program alone: nothing of it is kept, and
// the game goes on calling playSound() as ever.
void Program::setMuted(bool muted) {
    if (muted == muted_) return;
    muted_ = muted;
    if (sound_) sound_->setMuted(muted);
    if (compositor_) compositor_->setMark(kMuteMarkPlace, muted ? muteMark(compositor_->scale()) : Image{});
    platform_.showMuted(muted);
}

// A box stands over the arrangement it was shown on: the window changes
// arrangement once the box is gone, and only its scale meanwhile.
void Program::fitScreen() {
    if (!loop_->inModal()) window_->adoptLayout(mainWindowLayout(platform_.screenForm()));
    const WindowLayout& layout = window_->layout();
    platform_.refitWindow(layout.clientWidth, layout.clientHeight);
    platform_.placeOwnControls(layout.pageControls);
    compositor_->resize(platform_.drawingScale());
    if (muted()) compositor_->setMark(kMuteMarkPlace, muteMark(compositor_->scale()));
}

bool Program::muted() const { return muted_; }

bool Program::playSound(std::span<const std::uint8_t> wav) {
    // Each coin of a payout has a tone of its own, and the blink steps back
    // meanwhile; every other sound plays as it is.
    VoiceTone tone;
    if (!plainPayout && payoutTones_.counting() && wav.data() == assets::coinSound().data())
        tone = payoutTones_.next();
    else if (!plainPayout && payoutTones_.counting() && wav.data() == assets::stepSound().data())
        tone = payoutTones_.blinkStep();
    // A timer's sound keeps the timer's beat even when its handler ran late.
    return sound_ && sound_->playSound(wav, false, loop_ ? loop_->timerMoment() : std::nullopt, tone);
}

// A win of ten times its bet or more is celebrated while it is counted in:
// coins thrown up over the ring from the winning tile and the centre, and
// the pending win's number pulsing.
void Program::payoutBegins(const PayoutBeginning& payout) {
    payoutTones_.begin(payout.coins);
    if (!compositor_ || payout.bet <= 0 || payout.coins < kCelebratedMultiple * payout.bet) return;
    const Rect pending = window_->screenRect(标签_赢得的游戏币);
    const Rect tile = payout.tile.empty() ? pending : window_->screenRect(payout.tile);
    const Celebration celebration(window_->screenRect(图片框1), tile,
                                  {pending.x + pending.width / 2, pending.y + pending.height / 2});
    compositor_->startCelebration(celebration, static_cast<int>(标签_赢得的游戏币.control) - 1,
                                  platform_.clock().now());
}

// The blink ends with the payout: a figure standing lit for it goes dark.
void Program::payoutEnds() {
    payoutTones_.end();
    if (!compositor_) return;
    compositor_->stopCelebration();
    for (const Slot& s : kSlots) window_->invalidateControl(static_cast<int>(s.button.control) - 1);
}

// The toolkit's own box over the game (its Chinese face is built in where
// the machine has none); the desktop's plain box only where there is no
// window to put it over.
int Program::messageBox(const Text& text) {
    const std::string textUtf8 = gbkToUtf8(text);
    if (onMessageBox) onMessageBox(kDefaultTitle, textUtf8);
    if (!loop_) {
        platform_.showPlainMessage(kDefaultTitle, textUtf8);
        return 0;
    }
    MessageBoxWindow box(kDefaultTitle, textUtf8, window_->frame(), platform_.text(), platform_.clock(),
                         platform_.images(), window_->screenRect(标签_游戏币总数), window_->layout().touchTarget);
    GameNews opened{GameNews::Kind::BoxOpened, textUtf8};
    opened.button = box.window().screenRect(按钮_确定);
    platform_.tellNews(opened);
    loop_->runModal(box.window());
    platform_.tellNews({GameNews::Kind::BoxClosed, {}});
    if (&window_->layout() != &mainWindowLayout(platform_.screenForm())) fitScreen();
    return box.result();
}

std::uint32_t Program::millisecondsSinceBoot() {
    return platform_.millisecondsSinceBoot();
}
