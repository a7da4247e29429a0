#include "platform/headless/headless_platform.h"

#include "platform/sdl/sdl_image_decoder.h"
#include "platform/sdl/ttf_text_renderer.h"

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
    : options_(options), audio_(options.audio) {}

HeadlessPlatform::~HeadlessPlatform() = default;

void HeadlessPlatform::openWindow(const WindowSettings& settings) {
    if (options_.windowFails) throw PlatformError("no display to open the window on");
    settings_ = settings;
    screen_.width = settings.clientWidth;
    screen_.height = settings.clientHeight;
    screen_.pixels.assign(static_cast<std::size_t>(settings.clientWidth) * settings.clientHeight, 0);
}

void HeadlessPlatform::present(const Image& framebuffer, std::span<const Rect> dirty) {
    for (const Rect& rect : dirty) {
        Rect area = rect.intersected({0, 0, screen_.width, screen_.height});
        for (int y = area.y; y < area.bottom(); ++y) {
            for (int x = area.x; x < area.right(); ++x) screen_.at(x, y) = framebuffer.at(x, y);
        }
    }
}

std::optional<InputEvent> HeadlessPlatform::pollEvent() {
    if (input_.empty()) return std::nullopt;
    InputEvent event = input_.front();
    input_.pop_front();
    return event;
}

void HeadlessPlatform::waitForEvent(std::chrono::nanoseconds timeout) {
    if (!input_.empty()) return;
    // Nothing will ever come: a loop run headless with no timer and no input
    // would wait forever, so the window is told to close instead.
    if (timeout < std::chrono::nanoseconds(0)) {
        post({InputEvent::Type::Close, 0, 0});
        return;
    }
    clock_.advanceBy(timeout);
}

int HeadlessPlatform::messageBox(const std::string& titleUtf8, const std::string& textUtf8, const ModalPump&) {
    messages_.push_back({titleUtf8, textUtf8});
    return 0;
}

std::uint32_t HeadlessPlatform::millisecondsSinceBoot() const {
    return bootMilliseconds + static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(clock_.now()).count());
}

ImageDecoder& HeadlessPlatform::images() {
    if (!images_) images_ = std::make_unique<SdlImageDecoder>();
    return *images_;
}

TextRenderer& HeadlessPlatform::text() {
    if (!text_) text_ = std::make_unique<TtfTextRenderer>();
    return *text_;
}
