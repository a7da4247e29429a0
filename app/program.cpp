#include "app/program.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "app/bindings.h"
#include "assets/assets.h"
#include "platform/system/program_file.h"
#include "ui/layout.h"
#include "ui/main_window/layout.h"
#include "ui/message_box_window.h"

namespace {

constexpr const char* kDefaultTitle = "信息：";

// The folder that holds the program file becomes the current folder.
void enterProgramFolder() {
    const std::filesystem::path program = programFile();
    std::error_code error;
    if (!program.empty()) std::filesystem::current_path(program.parent_path(), error);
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
    return loadWindow();
}

void Program::finish() {
    if (cleanup_) {
        auto routine = std::move(cleanup_);
        cleanup_ = nullptr;
        routine();
        ++cleanupRuns_;
    }
}

void Program::initServices() {
    enterProgramFolder();
    sound_ = std::make_unique<SoundPlayer>(platform_.audio());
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
        platform_.openWindow(settings);
    } catch (const PlatformError& error) {
        std::fprintf(stderr, "lumeko: the main window cannot be built: %s\n", error.what());
        platform_.showPlainMessage(layout.titleUtf8, std::string("The main window cannot be built: ") + error.what());
        return false;
    }
    window_ = std::make_unique<Window>(layout, platform_.clock(), platform_.images());
    compositor_ = std::make_unique<Compositor>(*window_, platform_.text(), platform_.drawingScale());
    loop_ = std::make_unique<EventLoop>(platform_, *window_, *compositor_);
    loop_->onScreenChanged = [this] { fitScreen(); };
    game_ = std::make_unique<Game>(Game{state_, *window_, *this});
    bindGameHandlers(*window_, *game_);
    if (window_->onCreated) window_->onCreated();
    window_->show();
    platform_.showWindow();
    loop_->runUntilIdle();
    return true;
}

void Program::runEventLoop() {
    if (!window_ || window_->isClosed()) return;
    loop_->run();
}

// A box stands over the arrangement it was shown on: the window changes
// arrangement once the box is gone, and only its scale meanwhile.
void Program::fitScreen() {
    if (!loop_->inModal()) window_->adoptLayout(mainWindowLayout(platform_.screenForm()));
    const WindowLayout& layout = window_->layout();
    platform_.refitWindow(layout.clientWidth, layout.clientHeight);
    compositor_->resize(platform_.drawingScale());
}

bool Program::playSound(std::span<const std::uint8_t> wav) {
    return sound_ && sound_->playSound(wav);
}

// The toolkit's own box over the game; without a Chinese face it would be
// blank, so then the desktop's plain box says it instead.
int Program::messageBox(const Text& text) {
    const std::string textUtf8 = gbkToUtf8(text);
    if (onMessageBox) onMessageBox(kDefaultTitle, textUtf8);
    if (!loop_ || !platform_.text().hasFont(TextFace::Chinese)) {
        platform_.showPlainMessage(kDefaultTitle, textUtf8);
        return 0;
    }
    MessageBoxWindow box(kDefaultTitle, textUtf8, window_->frame(), platform_.text(), platform_.clock(),
                         platform_.images(), window_->layout().touchTarget);
    loop_->runModal(box.window());
    if (&window_->layout() != &mainWindowLayout(platform_.screenForm())) fitScreen();
    return box.result();
}

std::uint32_t Program::millisecondsSinceBoot() {
    return platform_.millisecondsSinceBoot();
}
