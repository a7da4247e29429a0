// The seam between the program and the desktop.
//
// The control model, the event loop and the compositor talk to the desktop
// only through these interfaces. platform/sdl is the real desktop (an SDL2
// window, input, cursors, a message box, the audio device); platform/headless
// is its twin for tests (an in-memory framebuffer, injected input, recorded
// message boxes). Picture decoding and text drawing are services of their
// own, so that the headless platform can use the real ones.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/geometry.h"

class AudioDevice;

// A failure at the desktop's edge, with the library's own message.
class PlatformError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct InputEvent {
    enum class Type { MouseMove, MouseDown, MouseUp, Escape, Close };
    Type type = Type::MouseMove;
    int x = 0, y = 0;  // client coordinates, for mouse events (left button only)
};

enum class Cursor { Arrow, Hand };

struct WindowSettings {
    std::string titleUtf8;
    int clientWidth = 0;
    int clientHeight = 0;
    std::vector<Image> icons;  // the window icon at its sizes; may be empty
};

// Decodes GIF, JPEG and ICO files from memory. GIF pixels come in their
// palette colour: the transparent index is drawn as the colour it has.
class ImageDecoder {
public:
    virtual ~ImageDecoder() = default;
    virtual std::optional<Image> decode(std::span<const std::uint8_t> bytes) = 0;
    // Every image of an ICO file, largest first; empty when not an icon.
    virtual std::vector<Image> decodeIcons(std::span<const std::uint8_t> bytes) = 0;
};

// Draws one line of text in the game's heavy face ("Arial Black", or the
// heaviest sans there is), with the given em height in pixels, in one colour
// on a transparent ground (alpha carries the coverage).
class TextRenderer {
public:
    virtual ~TextRenderer() = default;
    virtual Image render(std::string_view utf8, int pixelHeight, std::uint32_t colour) = 0;
};

// Time as the program sees it: the monotonic clock of the machine, or a
// virtual clock that tests move by hand.
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::chrono::nanoseconds now() const = 0;
};

// Runs while a modal message box is up: delivers due timer events and
// repaints; returns how long the box may wait for input before calling again.
using ModalPump = std::function<std::chrono::nanoseconds()>;

class Platform {
public:
    virtual ~Platform() = default;

    virtual void openWindow(const WindowSettings& settings) = 0;  // throws PlatformError; not yet shown
    virtual void showWindow() = 0;
    // The framebuffer is the whole client area; only the dirty areas need
    // copying, and they reach the screen together.
    virtual void present(const Image& framebuffer, std::span<const Rect> dirty) = 0;

    virtual std::optional<InputEvent> pollEvent() = 0;
    // Returns when input may be waiting or after at most timeout (negative:
    // no limit). Never spins.
    virtual void waitForEvent(std::chrono::nanoseconds timeout) = 0;

    virtual void setCursor(Cursor cursor) = 0;

    // A modal box with the title, the text and one OK button; returns 0 when
    // OK closes it. While it is up the main window takes no input, but pump
    // is called so that timers and repaints go on.
    virtual int messageBox(const std::string& titleUtf8, const std::string& textUtf8,
                           const ModalPump& pump) = 0;

    // Milliseconds since the system started, cut to 32 bits: the random seed.
    virtual std::uint32_t millisecondsSinceBoot() const = 0;

    virtual const Clock& clock() const = 0;
    virtual ImageDecoder& images() = 0;
    virtual TextRenderer& text() = 0;
    virtual AudioDevice* audio() = 0;  // null: no sound at all
};
