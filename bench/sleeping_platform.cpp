/*
 * Gives the sleeping platform its script and services: scripted events sit in a multimap ordered
 * by due time, pollEvent hands out the earliest once the steady clock has reached it, and
 * waitForEvent sleeps until the timeout or that event's due time, whichever is sooner. The image
 * decoder and text renderer are built on first use, and the audio device is offered only when
 * constructed with Sound::Device.
 */
#include "bench/sleeping_platform.h"

#include "platform/media/sdl_image_decoder.h"
#include "platform/media/ttf_text_renderer.h"

using namespace std::chrono;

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
        post(now, {InputEvent::Type::Escape, 0, 0});
        return;
    }
    nanoseconds deadline = timeout < 0ns ? nanoseconds::max() : now + timeout;
    if (!script_.empty()) deadline = std::min(deadline, script_.begin()->first);
    // An overdue scripted event leaves the deadline at or before now, so this returns at once and
    // the next pollEvent delivers it.
    if (deadline > now) sleepUntil(deadline);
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

// A multimap keeps equal keys in insertion order, so the three events arrive as move, down, up.
void SleepingPlatform::clickAt(nanoseconds at, int x, int y) {
    post(at, {InputEvent::Type::MouseMove, x, y});
    post(at, {InputEvent::Type::MouseDown, x, y});
    post(at, {InputEvent::Type::MouseUp, x, y});
}
