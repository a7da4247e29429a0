/*
 * Implements the headless platform. Input is either posted straight into a queue or scripted by
 * clock moment in a multimap, and pollEvent moves scripted events into the queue once the clock
 * reaches their moment. waitForEvent moves the clock to the sooner of the timeout and the next
 * scripted moment, or throws when neither exists. present copies only the dirty areas into the
 * in-memory screen. The image and text services are created on first use.
 */
#include "platform/headless/headless_platform.h"

#include "graphics/image_ops.h"

#include "platform/media/sdl_image_decoder.h"
#include "platform/media/ttf_text_renderer.h"

bool HeadlessAudioDevice::open(Mixer& mixer) {
    if (!available_) return false;
    mixer_ = &mixer;
    return true;
}

std::vector<std::int16_t> HeadlessAudioDevice::render(int frames) {
    std::vector<std::int16_t> out(static_cast<std::size_t>(frames) * kMixChannels);
    if (mixer_) mixer_->render(out.data(), frames);
    return out;
}

void HeadlessAudioDevice::playFor(std::chrono::nanoseconds time) {
    if (!mixer_) return;
    // A double, so that frames short of a block stay pending and add up over later calls instead
    // of being lost.
    pendingFrames_ += std::chrono::duration<double>(time).count() * kMixRate;
    constexpr int kBlock = 512;
    scratch_.resize(kBlock * kMixChannels);
    while (pendingFrames_ >= kBlock) {
        mixer_->render(scratch_.data(), kBlock);
        pendingFrames_ -= kBlock;
    }
    mixer_->collectFinished();
}

HeadlessPlatform::HeadlessPlatform() : HeadlessPlatform(Options{}) {}

HeadlessPlatform::HeadlessPlatform(Options options)
    : form(options.form), options_(options), clock_(options.clock ? *options.clock : virtualClock_),
      audio_(options.audio) {}

HeadlessPlatform::~HeadlessPlatform() = default;

void HeadlessPlatform::openWindow(const WindowSettings& settings) {
    // Throws before settings_ or the screen change, so a failed open leaves the earlier state.
    if (options_.windowFails) throw PlatformError("no display to open the window on");
    settings_ = settings;
    screen_.width = settings.clientWidth;
    screen_.height = settings.clientHeight;
    // Every open clears the screen to zero, so refitWindow discards whatever was presented before.
    screen_.pixels.assign(static_cast<std::size_t>(settings.clientWidth) * settings.clientHeight, 0);
}

void HeadlessPlatform::refitWindow(int clientWidth, int clientHeight) {
    WindowSettings settings = settings_;
    settings.clientWidth = clientWidth;
    settings.clientHeight = clientHeight;
    openWindow(settings);
}

void HeadlessPlatform::present(const Image& framebuffer, std::span<const Rect> dirty) {
    for (const Rect& area : dirty) copyArea(framebuffer, screen_, area);
    ++presents_;
}

std::optional<InputEvent> HeadlessPlatform::pollEvent() {
    // Events with the same moment keep their insertion order, so clickAt(at, ...) delivers move,
    // down and up in turn.
    while (!script_.empty() && script_.begin()->first <= clock_.now()) {
        input_.push_back(script_.begin()->second);
        script_.erase(script_.begin());
    }
    if (input_.empty()) return std::nullopt;
    InputEvent event = input_.front();
    input_.pop_front();
    return event;
}

void HeadlessPlatform::waitForEvent(std::chrono::nanoseconds timeout) {
    using std::chrono::nanoseconds;
    if (!input_.empty()) return;
    // A negative timeout means waiting without limit.
    if (timeout < nanoseconds(0) && script_.empty()) {
        if (boxWaiting && boxWaiting()) throw NothingMoreCanHappen("nothing more can happen: a box is waiting");
        throw NothingMoreCanHappen("nothing more can happen: no input is scripted and no timer runs");
    }
    // With now at 1 s, a timeout of 50 ms and the next script at 1.02 s, the clock waits until
    // 1.02 s.
    nanoseconds until = timeout < nanoseconds(0) ? nanoseconds::max() : clock_.now() + timeout;
    if (!script_.empty()) until = std::min(until, script_.begin()->first);
    clock_.waitUntil(until);
}

void HeadlessPlatform::clickAt(std::chrono::nanoseconds at, int x, int y) {
    postAt(at, {InputEvent::Type::MouseMove, x, y});
    postAt(at, {InputEvent::Type::MouseDown, x, y});
    postAt(at, {InputEvent::Type::MouseUp, x, y});
}

void HeadlessPlatform::showPlainMessage(const std::string& titleUtf8, const std::string& textUtf8) {
    messages_.push_back({titleUtf8, textUtf8});
}

std::uint32_t HeadlessPlatform::millisecondsSinceBoot() const {
    return bootMilliseconds + static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(clock_.now()).count());
}

AudioDevice* HeadlessPlatform::audio() {
    // When Options turns audio off, this returns null even if an audioDevice was given.
    if (!options_.audio) return nullptr;
    return options_.audioDevice ? options_.audioDevice : &audio_;
}

ImageDecoder& HeadlessPlatform::images() {
    if (!images_) images_ = std::make_unique<SdlImageDecoder>();
    return *images_;
}

TextRenderer& HeadlessPlatform::text() {
    if (!text_) text_ = std::make_unique<TtfTextRenderer>();
    return *text_;
}
