/*
 * Builds a message box's client area in memory and copies it to its own SDL window. The
 * constructor lays the text lines and the button out into frame_, creates a hidden window of that
 * fixed size and paints, and show then puts the whole frame on screen. After that, handle turns
 * the window's mouse, key and window events into button looks, partial repaints and the closed_
 * flag, which the caller polls. All drawing goes through fill and blend on frame_, and present
 * copies one rectangle of frame_ to the window.
 */
#include "platform/sdl/message_box_window.h"

#include <algorithm>

#include "platform/platform.h"
#include "platform/sdl/sdl_owners.h"
#include "platform/sdl/surface_pixels.h"
#include "platform/sdl/ttf_text_renderer.h"
#include "platform/sdl/x11_window_hints.h"

namespace {

// Sizes in pixels and colours of a desktop dialog of the usual kind.
constexpr int kTextHeight = 14;          // em height of the text
constexpr int kLineGap = 4;              // between lines of a text of several
constexpr int kMarginX = 24;
constexpr int kMarginTop = 22;
constexpr int kGapAboveButton = 22;
constexpr int kMarginBottom = 12;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 26;
constexpr int kMinimumWidth = 220;
constexpr std::uint32_t kDialogGrey = rgb(0xF0, 0xF0, 0xF0);
constexpr std::uint32_t kTextColour = rgb(0x00, 0x00, 0x00);
constexpr std::uint32_t kButtonBorder = rgb(0x00, 0x78, 0xD7);  // the default button's accent
constexpr std::uint32_t kButtonFace = rgb(0xE1, 0xE1, 0xE1);
constexpr std::uint32_t kButtonHoverFace = rgb(0xE5, 0xF1, 0xFB);
constexpr std::uint32_t kButtonPressedFace = rgb(0xCC, 0xE4, 0xF7);
constexpr const char* kOkText = "确定";

// Clipped to the image, so a rectangle reaching past an edge paints only the part inside it.
void fill(Image& image, const Rect& rect, std::uint32_t colour) {
    Rect area = rect.intersected({0, 0, image.width, image.height});
    for (int y = area.y; y < area.bottom(); ++y) std::fill_n(&image.at(area.x, y), area.width, colour);
}

// Mixes the 8-bit channel picked by shift, rounding to nearest: over 0, under 240 and alpha 128
// give (0 + 240 * 127 + 127) / 255 = 120.
std::uint32_t blendChannel(std::uint32_t over, std::uint32_t under, std::uint32_t alpha, int shift) {
    std::uint32_t a = (over >> shift) & 0xFF, b = (under >> shift) & 0xFF;
    return ((a * alpha + b * (255 - alpha) + 127) / 255) << shift;
}

// Lays text (colour with alpha as coverage) over the opaque image.
void blend(Image& image, const Image& text, int left, int top) {
    // The text is clipped where it would leave the frame; x - left and y - top then index into the
    // text image.
    Rect area = Rect{left, top, text.width, text.height}.intersected({0, 0, image.width, image.height});
    for (int y = area.y; y < area.bottom(); ++y)
        for (int x = area.x; x < area.right(); ++x) {
            // The top byte of a text pixel is its coverage and serves as alpha; the pixel written
            // back is always opaque.
            std::uint32_t over = text.at(x - left, y - top), alpha = over >> 24;
            std::uint32_t& under = image.at(x, y);
            under = 0xFF000000u | blendChannel(over, under, alpha, 16) | blendChannel(over, under, alpha, 8) |
                    blendChannel(over, under, alpha, 0);
        }
}

// Splits at each newline: "a\nb" gives "a" and "b", a trailing newline gives an empty last line,
// and empty text gives one empty line.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    lines.push_back(text.substr(start));
    return lines;
}

}  // namespace

// Holds the SDL window, which the header only names; the window is destroyed along with handles_
// when the box goes.
struct MessageBoxWindow::Handles {
    WindowPtr window;
};

MessageBoxWindow::MessageBoxWindow(const std::string& titleUtf8, const std::string& textUtf8, TtfTextRenderer& face,
                                   SDL_Window* owner)
    : handles_(std::make_unique<Handles>()) {
    // Layout comes first because the window is created at frame_'s size.
    layOut(textUtf8, face);
    // A negative display index, which SDL returns on error, falls back to the first display.
    int display = owner ? std::max(SDL_GetWindowDisplayIndex(owner), 0) : 0;
    handles_->window.reset(SDL_CreateWindow(titleUtf8.c_str(), SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                                            SDL_WINDOWPOS_CENTERED_DISPLAY(display), frame_.width, frame_.height,
                                            SDL_WINDOW_HIDDEN | SDL_WINDOW_SKIP_TASKBAR));
    if (!handles_->window) throw PlatformError(std::string("cannot open the message box: ") + SDL_GetError());
    SDL_Window* window = handles_->window.get();
    // Equal minimum and maximum sizes keep the box from being resized.
    SDL_SetWindowMinimumSize(window, frame_.width, frame_.height);
    SDL_SetWindowMaximumSize(window, frame_.width, frame_.height);
    // The surface before the hints: making it may recreate the native window.
    if (!SDL_GetWindowSurface(window))
        throw PlatformError(std::string("cannot draw into the message box: ") + SDL_GetError());
    if (owner) SDL_SetWindowModalFor(window, owner);  // transient for the main window; not fatal where unsupported
    setWindowManagerHints(window, WindowRole::Dialog);
    // Paints into frame_ only; nothing reaches the window until show or an expose.
    paint();
}

MessageBoxWindow::~MessageBoxWindow() = default;

void MessageBoxWindow::layOut(const std::string& textUtf8, TtfTextRenderer& face) {
    int textWidth = 0, top = kMarginTop;
    for (const std::string& line : splitLines(textUtf8)) {
        Image image = face.render(line, kTextHeight, kTextColour);
        // An empty line renders to an empty image but still takes one text height of room.
        int height = image.empty() ? kTextHeight : image.height;
        textWidth = std::max(textWidth, image.width);
        lines_.push_back({std::move(image), Rect{kMarginX, top, 0, height}});
        top += height + kLineGap;
    }
    // Takes back the gap that was added after the last line.
    top -= kLineGap;
    int width = std::max({textWidth + 2 * kMarginX, kButtonWidth + 2 * kMarginX, kMinimumWidth});
    okButton_ = {(width - kButtonWidth) / 2, top + kGapAboveButton, kButtonWidth, kButtonHeight};
    okLabel_ = face.render(kOkText, kTextHeight, kTextColour);
    frame_ = Image{width, okButton_.bottom() + kMarginBottom, {}};
    frame_.pixels.assign(static_cast<std::size_t>(frame_.width) * frame_.height, kDialogGrey);
}

// Draws in layers: the background first, then the text, then the button on top.
void MessageBoxWindow::paint() {
    fill(frame_, {0, 0, frame_.width, frame_.height}, kDialogGrey);
    for (const auto& [image, place] : lines_) blend(frame_, image, place.x, place.y);
    paintButton();
}

void MessageBoxWindow::paintButton() {
    // The face colour follows look_. The border colour fills the whole button first, and the face
    // inset by one pixel leaves a one-pixel border.
    std::uint32_t face = look_ == ButtonLook::Pressed ? kButtonPressedFace
                         : look_ == ButtonLook::Hover ? kButtonHoverFace
                                                      : kButtonFace;
    fill(frame_, okButton_, kButtonBorder);
    fill(frame_, {okButton_.x + 1, okButton_.y + 1, okButton_.width - 2, okButton_.height - 2}, face);
    int shift = look_ == ButtonLook::Pressed ? 1 : 0;  // the label sinks a little while pressed
    // Centres the label in the button.
    blend(frame_, okLabel_, okButton_.x + (okButton_.width - okLabel_.width) / 2 + shift,
          okButton_.y + (okButton_.height - okLabel_.height) / 2 + shift);
}

// Copies the given area of frame_ to the window surface.
void MessageBoxWindow::present(const Rect& area) { presentToWindow(handles_->window.get(), frame_, area); }

void MessageBoxWindow::show() {
    SDL_ShowWindow(handles_->window.get());
    SDL_RaiseWindow(handles_->window.get());
    // The whole frame, since the window has shown nothing before.
    present({0, 0, frame_.width, frame_.height});
}

std::uint32_t MessageBoxWindow::windowId() const { return SDL_GetWindowID(handles_->window.get()); }

// Repaints and presents only the button, and only when its look changes, so motion that keeps the
// same look draws nothing.
void MessageBoxWindow::setButtonLook(ButtonLook look) {
    if (look == look_) return;
    look_ = look;
    paintButton();
    present(okButton_);
}

// The OK button behaves as a push button: it takes the click only when the
// left button goes down and comes up on it.
void MessageBoxWindow::onMouse(int x, int y, bool leftDown) {
    // Without the left button down, the pointer only hovers. With it down, the button shows
    // pressed only when the press began on it (held_) and the pointer is over it, so a press that
    // started elsewhere never arms it.
    bool over = okButton_.contains(x, y);
    if (!leftDown) setButtonLook(over ? ButtonLook::Hover : ButtonLook::Normal);
    else setButtonLook(over && held_ ? ButtonLook::Pressed : ButtonLook::Normal);
}

void MessageBoxWindow::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEMOTION:
        onMouse(event.motion.x, event.motion.y, (event.motion.state & SDL_BUTTON_LMASK) != 0);
        break;
    case SDL_MOUSEBUTTONDOWN:
        // Presses of other buttons are ignored, so held_ tracks only the left one.
        if (event.button.button != SDL_BUTTON_LEFT) break;
        held_ = okButton_.contains(event.button.x, event.button.y);
        onMouse(event.button.x, event.button.y, true);
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button != SDL_BUTTON_LEFT) break;
        // Closes only when both the press and the release were on the button; held_ clears either
        // way, so the next press starts fresh.
        if (held_ && okButton_.contains(event.button.x, event.button.y)) closed_ = true;
        held_ = false;
        onMouse(event.button.x, event.button.y, false);
        break;
    case SDL_KEYDOWN:
        switch (event.key.keysym.scancode) {
        // These keys close the box at once, wherever the pointer is.
        case SDL_SCANCODE_RETURN: case SDL_SCANCODE_KP_ENTER: case SDL_SCANCODE_SPACE: case SDL_SCANCODE_ESCAPE:
            closed_ = true;
            break;
        default:
            break;
        }
        break;
    // Closing the window closes the box. Exposing it presents the whole frame again from memory,
    // and leaving it drops any hover or pressed look.
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) closed_ = true;
        else if (event.window.event == SDL_WINDOWEVENT_EXPOSED) present({0, 0, frame_.width, frame_.height});
        else if (event.window.event == SDL_WINDOWEVENT_LEAVE) setButtonLook(ButtonLook::Normal);
        break;
    default:
        break;
    }
}
