// A window's layout: fixed data that says which controls it has, where they
// stand, how they look, how they stack and which of their events the program
// handles. The window is built from it once; no control is created, removed
// or resized later.
#pragma once

#include <cstdint>
#include <span>

#include "platform/platform.h"
#include "ui/colour.h"
#include "ui/control_ref.h"

// Label, picture button, picture box and timer are the game's kinds; a
// button is a push button with a caption, which the toolkit's own message
// box uses.
enum class ControlKind { Label, PicBtn, PicBox, Timer, Button };

enum class EventKind { None, Clicked, Periodic };

using AssetBytes = std::span<const std::uint8_t>;
using AssetFn = AssetBytes (*)();
// The same picture drawn at twice its size, for drawing at a scale of 2 or
// more; empty when the picture has no such twin.
using SharpFn = AssetBytes (*)(AssetBytes picture);

// How a label, a picture box or a button looks. The game's controls use the
// first five fields; the rounded corners, the wider frame and the button's
// faces under the mouse are the toolkit's own message box's.
struct LabelLook {
    std::uint32_t backColour = 0xF0F0F0;  // 0xRRGGBB; a button's face
    std::uint32_t textColour = 0x000000;
    bool border = false;                   // a frame line
    int fontHeight = 12;                   // em height in pixels
    TextFace face = TextFace::Heavy;
    int cornerRadius = 0;                  // pixels; rounded corners show what lies behind
    std::uint32_t frameColour = 0x646464;
    int frameWidth = 1;
    std::uint32_t hoverColour = 0;         // a button's face under the pointer
    std::uint32_t pressedColour = 0;       // and while it is held
};

struct PictureSet {
    AssetFn normal = nullptr;
    AssetFn hover = nullptr;
    AssetFn pressed = nullptr;
    AssetFn disabled = nullptr;
    std::uint32_t keyColour = kNoColour;  // 0x00BBGGRR, or none
};

// One row of a layout table; rows are written with designated initialisers,
// and a field a row leaves out keeps the default here.
struct LayoutEntry {
    ControlRef ref{};
    const char* name = "";    // UTF-8, as the program names the control
    ControlKind kind = ControlKind::Label;
    ControlRef parent{};      // empty: the window itself
    Rect place{};             // in the parent's client area
    bool visible = true;
    const char* text = "";    // UTF-8; labels, and a button's caption
    LabelLook look{};         // labels, and the border of a picture box
    PictureSet pictures{};    // picture buttons; a picture box uses normal as its background
    Cursor cursor = Cursor::Arrow;  // the pointer over the control
    EventKind event = EventKind::None;
    int period = 0;           // timers
    int reach = 0;            // push buttons: pixels around the button that still take its press
};

struct WindowLayout {
    std::uint32_t id;
    const char* titleUtf8;
    int clientWidth;
    int clientHeight;
    AssetFn background;       // tiled from the client area's corner; none: the button face
    AssetFn icon;
    std::span<const LayoutEntry> controls;  // stacking order, topmost first within each parent
    bool seeThrough = false;  // no ground of its own: what lies beneath shows between its controls
    SharpFn sharp = nullptr;  // none: pictures are enlarged smoothly at a larger scale
    // The least width and height of anything to press, in pixels; 0 where a
    // mouse points. A layout for fingers says it, so that a box shown over it
    // gives its button the same room.
    int touchTarget = 0;
    // Where a page around the game may put its own buttons over it when it
    // has no margin to put them in; empty: nowhere in particular.
    Rect pageControls{};
};
