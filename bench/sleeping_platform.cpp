#include "bench/sleeping_platform.h"

#include <time.h>

#include <cerrno>

#include "platform/sdl/sdl_image_decoder.h"
#include "platform/sdl/ttf_text_renderer.h"

using namespace std::chrono;

void sleepUntil(nanoseconds monotonic) {
    timespec until{static_cast<time_t>(monotonic / 1s), static_cast<long>((monotonic % 1s).count())};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
    }
}

SleepingPlatform::SleepingPlatform(Sound sound) : sound_(sound) {}

SleepingPlatform::~SleepingPlatform() = default;

std::optional<InputEvent> SleepingPlatform::pollEvent() {
    if (script_.empty() || script_.begin()->first > clock_.now()) return std::nullopt;
    InputEvent event = script_.begin()->second;
    script_.erase(script_.begin());
    return event;
}

void SleepingPlatform::waitForEvent(nanoseconds timeout) {
    const nanoseconds now = clock_.now();
    if (timeout < 0ns && script_.empty()) {
        post(now, {InputEvent::Type::Close, 0, 0});
        return;
    }
    nanoseconds deadline = timeout < 0ns ? nanoseconds::max() : now + timeout;
    if (!script_.empty()) deadline = std::min(deadline, script_.begin()->first);
    if (deadline > now) sleepUntil(deadline);
}

int SleepingPlatform::messageBox(const std::string&, const std::string&, const ModalPump&) {
    ++messageBoxes_;
    return 0;
}

ImageDecoder& SleepingPlatform::images() {
    if (!images_) images_ = std::make_unique<SdlImageDecoder>();
    return *images_;
}

TextRenderer& SleepingPlatform::text() {
    if (!text_) text_ = std::make_unique<TtfTextRenderer>();
    return *text_;
}

AudioDevice* SleepingPlatform::audio() { return sound_ == Sound::Device ? &audio_ : nullptr; }

void SleepingPlatform::post(nanoseconds at, const InputEvent& event) { script_.emplace(at, event); }

void SleepingPlatform::clickAt(nanoseconds at, int x, int y) {
    post(at, {InputEvent::Type::MouseMove, x, y});
    post(at, {InputEvent::Type::MouseDown, x, y});
    post(at, {InputEvent::Type::MouseUp, x, y});
}
