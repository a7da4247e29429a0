// The seam between the program and the desktop.
//
// The control model, the event loop and the compositor talk to the desktop
// only through these interfaces. platform/desktop is the real desktop on
// Linux and Windows (an SDL2 window, input, cursors, the audio device),
// platform/web the browser's page; platform/headless is the desktop's twin
// for tests (an in-memory framebuffer, injected input, a virtual clock).
// Picture decoding and text drawing are window-less services of their own
// (platform/media), so that the headless platform uses the real ones.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "graphics/geometry.h"

class AudioDevice;

// A failure at the desktop's edge, with the library's own message.
class PlatformError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Keys: Escape and Enter have types of their own (a message box answers
// them); Key carries the other keys the program answers, a digit '1' to '9'
// or ' ' (Space), with Shift held or not; Mute is the player's request to
// silence the sound or bring it back (the M key, or a control of the
// desktop's own, such as a page's speaker button).
struct InputEvent {
    // Close: the close box (held back while a message box waits).
    // Terminate: the session ends the program (at once, box or not).
    // ScreenChanged: the room the window has, or the screen's pixel ratio,
    // changed (a resized browser, a turned phone).
    enum class Type { MouseMove, MouseDown, MouseUp, Escape, Enter, Close, Key, Mute, Terminate, ScreenChanged };
    Type type = Type::MouseMove;
    int x = 0, y = 0;  // client coordinates, for mouse events (left button only)
    char key = 0;      // for Key
    bool shift = false;
};

enum class Cursor { Arrow, Hand };

// What the game shows changed, for a desktop that also tells it in words
// (a page that a screen reader reads aloud, and that names the coins a
// careless key would throw away).
struct GameNews {
    enum class Kind {
        Coins,         // the coin total or the coins at stake changed
        LightStopped,  // the light stopped on a tile
        BoxOpened,     // a message box waits for its OK
        BoxClosed,
    };
    Kind kind = Kind::Coins;
    std::string textUtf8;  // Coins: the total; LightStopped: the win; BoxOpened: the box's text
    long long atStake = 0; // Coins: the total with the bets on the labels and the pending win
    int figure = 0;        // LightStopped: the figure the tile shows, 1..9
    int multiple = 0;      // LightStopped: what that figure pays
    Rect button{};         // BoxOpened: where the box's OK is, in client coordinates
};

// The shape of the screen the game is shown on, which picks the main
// window's arrangement: Wide everywhere but a screen played with a finger,
// which is TallTouch when taller than wide and WideTouch otherwise.
enum class ScreenForm { Wide, TallTouch, WideTouch };

struct WindowSettings {
    std::string titleUtf8;
    int clientWidth = 0;
    int clientHeight = 0;
    std::vector<Image> icons;  // the window icon at its sizes; may be empty
    // The colour around the game where the window is larger than it (full
    // screen), 0x00RRGGBB.
    std::uint32_t groundColour = 0;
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

// The two faces the program draws text in: the labels' heavy face ("Arial
// Black", or the heaviest sans there is) and a face for Chinese texts (the
// message box), drawn bold.
enum class TextFace { Heavy = 0, Chinese = 1 };

// Draws one line of text in a face, with the given em height in pixels, in
// one colour on a transparent ground (alpha carries the coverage).
class TextRenderer {
public:
    virtual ~TextRenderer() = default;
    virtual Image render(std::string_view utf8, int pixelHeight, std::uint32_t colour, TextFace face) = 0;
};

// Time as the program sees it: the monotonic clock of the machine, or a
// virtual clock that tests move by hand.
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::chrono::nanoseconds now() const = 0;
};

// The largest whole-number scale a platform draws at: the pictures at twice
// the size are enlarged smoothly up to it.
constexpr int kLargestScale = 4;

class Platform {
public:
    virtual ~Platform() = default;

    virtual void openWindow(const WindowSettings& settings) = 0;  // throws PlatformError; not yet shown
    virtual void showWindow() = 0;
    // The framebuffer is the whole client area; only the dirty areas need
    // copying, and they reach the screen together.
    virtual void present(const Image& framebuffer, std::span<const Rect> dirty) = 0;
    // The whole-number scale the framebuffer is drawn at, known once the
    // window is open: the framebuffer and its dirty areas are that many
    // times the client area, while mouse positions stay in client
    // coordinates.
    virtual int drawingScale() const { return 1; }  // 1 to kLargestScale
    // What the screen is like now. Asked at start and after ScreenChanged.
    virtual ScreenForm screenForm() const { return ScreenForm::Wide; }
    // After ScreenChanged: the window takes this client area (the same as
    // before, or another arrangement's) at the drawing scale the screen now
    // calls for, which drawingScale() then gives.
    virtual void refitWindow(int clientWidth, int clientHeight) { (void)clientWidth, (void)clientHeight; }
    // Where in the client area the desktop may put controls of its own over
    // the game when it has no room beside it (a page's buttons); empty:
    // nowhere in particular. Told after openWindow and refitWindow.
    virtual void placeOwnControls(const Rect& place) { (void)place; }

    virtual std::optional<InputEvent> pollEvent() = 0;
    // Returns when input may be waiting or after at most timeout (negative:
    // no limit). Never spins.
    virtual void waitForEvent(std::chrono::nanoseconds timeout) = 0;

    virtual void setCursor(Cursor cursor) = 0;

    // What the player asked of the desktop for comfort, read when the
    // window opens: less motion (the browser's prefers-reduced-motion,
    // GNOME's animations turned off, LUMEKO_REDUCED_MOTION=1) and more
    // contrast (prefers-contrast: more, a high-contrast theme, --high-contrast
    // or LUMEKO_HIGH_CONTRAST=1).
    virtual bool prefersReducedMotion() const { return false; }
    virtual bool prefersMoreContrast() const { return false; }

    // The sound was muted or brought back, for a desktop that shows it
    // beside the game (a page's speaker button).
    virtual void showMuted(bool /*muted*/) {}

    // What the game shows changed (GameNews); most desktops say nothing.
    virtual void tellNews(const GameNews& /*news*/) {}

    // The desktop's own plain box with the title, the text and one OK
    // button, for when the program cannot draw a box of its own (no
    // window); returns when it is closed, and nothing else runs
    // meanwhile. Where even that cannot be shown, the text goes to the
    // standard error.
    virtual void showPlainMessage(const std::string& titleUtf8, const std::string& textUtf8) = 0;

    // Milliseconds since the system started, cut to 32 bits: the random seed.
    virtual std::uint32_t millisecondsSinceBoot() const = 0;

    virtual const Clock& clock() const = 0;
    virtual ImageDecoder& images() = 0;
    virtual TextRenderer& text() = 0;
    virtual AudioDevice* audio() = 0;  // null: no sound at all
};
