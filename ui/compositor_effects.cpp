// The compositor's effects that are not controls: a big win's celebration
// and its pulsing number, the steady lamp that stands for a blink when the
// player asked for less motion, and the player's comfort settings.
#include <algorithm>

#include "graphics/image_ops.h"
#include "ui/compositor.h"

using namespace std::chrono;

namespace {

constexpr std::uint32_t kGlowColour = 0xFFE14D;  // the pulse's warm gold
constexpr std::uint32_t kLampColour = 0xFFD21F;  // the frame of a figure lit and steady
constexpr int kLampWidth = 4;

}  // namespace

void Compositor::setComfort(const DisplayComfort& comfort) {
    comfort_ = comfort;
    if (comfort_.reducedMotion) stopCelebration();
    for (RenderedText& text : layers_.front().texts) text.valid = false;
    layers_.front().window->invalidate(layers_.front().window->frame());
}

void Compositor::startCelebration(const Celebration& celebration, int pulsingLabel, nanoseconds now) {
    stopCelebration();
    if (comfort_.reducedMotion) return;
    celebration_.emplace(celebration);
    celebrationBegan_ = now;
    lastFrame_ = now;
    pulsingLabel_ = pulsingLabel;
    showFrame();
}

void Compositor::stopCelebration() {
    if (!celebration_) return;
    Window& main = *layers_.front().window;
    for (const Rect& r : celebration_->covered()) main.invalidate(r);
    if (pulsingLabel_ >= 0) main.invalidateControl(pulsingLabel_);
    celebration_.reset();
    pulsingLabel_ = -1;
}

std::optional<nanoseconds> Compositor::nextFrameDue() const {
    if (!celebration_) return std::nullopt;
    return lastFrame_ + Celebration::kFrameEvery;
}

// A frame is drawn when it is due, for the moment it was due: the coins
// keep their pace however late the loop comes.
void Compositor::animate(nanoseconds now) {
    if (!celebration_ || now < lastFrame_ + Celebration::kFrameEvery) return;
    lastFrame_ += (now - lastFrame_) / Celebration::kFrameEvery * Celebration::kFrameEvery;
    showFrame();
}

void Compositor::showFrame() {
    std::vector<Rect> changed;
    celebration_->moveTo(lastFrame_ - celebrationBegan_, changed);
    Window& main = *layers_.front().window;
    for (const Rect& r : changed) main.invalidate(r);
    if (pulsingLabel_ >= 0) main.invalidateControl(pulsingLabel_);
}

// The pulse: the number's own pixels warmed towards gold, as far as the
// pulse has come.
void Compositor::glow(const Image& text, int left, int top, const Rect& clip) {
    const auto strength = static_cast<std::uint32_t>(celebration_->pulse() * 200.0);
    if (strength == 0) return;
    const Rect r = clip.intersected(boundsOf(frame_)).intersected({left, top, text.width, text.height});
    for (int y = r.y; y < r.bottom(); ++y) {
        for (int x = r.x; x < r.right(); ++x) {
            const std::uint32_t cover = text.at(x - left, y - top) >> 24;
            if (cover == 0) continue;
            frame_.at(x, y) = blendOver(((cover * strength / 255) << 24) | kGlowColour, frame_.at(x, y));
        }
    }
}

void Compositor::setSteadyBlink(std::vector<int> controls, std::function<bool()> blinking) {
    blinkers_ = std::move(controls);
    blinking_ = std::move(blinking);
}

bool Compositor::steadyLit(const Layer& layer, int index) const {
    return comfort_.reducedMotion && &layer == &layers_.front() && blinking_ &&
           std::find(blinkers_.begin(), blinkers_.end(), index) != blinkers_.end() && blinking_();
}

// A lit figure: a gold frame just inside its place.
void Compositor::drawLamp(const Rect& r, const Rect& clip) {
    const int w = kLampWidth;
    for (const Rect& side : {Rect{r.x, r.y, r.width, w}, Rect{r.x, r.bottom() - w, r.width, w},
                             Rect{r.x, r.y, w, r.height}, Rect{r.right() - w, r.y, w, r.height}})
        fill(clip.intersected(side), 0xFF000000u | kLampColour);
}
