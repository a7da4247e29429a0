// One control of a window, as the control model holds it. The window owns
// its controls in one table; everything else names them by ControlRef.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "graphics/geometry.h"
#include "text/byte_string.h"
#include "text/text.h"
#include "ui/colour.h"
#include "ui/window_layout.h"

// Where the mouse has a picture button.
enum class ButtonState { Normal, Hover, Pressed };

enum PictureSlot { kNormal = 0, kHover = 1, kPressed = 2, kDisabledLook = 3 };

struct Control {
    ControlRef ref;
    std::string name;        // UTF-8
    ControlKind kind = ControlKind::Label;
    int parent = -1;         // index of the picture box it stands on; -1: the window
    std::vector<int> children;  // stacking order, topmost first

    Rect place;              // in the parent's client area, border included
    Text tag;
    bool shown = true;       // its own visible flag; the parents' count too
    bool disabled = false;
    ByteString mousePointer;
    EventKind event = EventKind::None;
    std::function<void()> handler;

    // Label, and the look of a picture box; a button's caption.
    Text text;
    LabelLook look;

    // Picture button: the four pictures; a picture box keeps its background
    // picture as the normal one.
    int buttonKind = 0;
    bool down = false;
    std::array<ByteString, 4> pictures;
    std::array<std::shared_ptr<const Image>, 4> decoded;
    std::uint32_t keyColour = kNoColour;  // 0x00BBGGRR or none
    Cursor cursor = Cursor::Arrow;  // the pointer over the control
    int reach = 0;           // pixels around a push button that still take its press
    ButtonState state = ButtonState::Normal;

    // Timer: index into the window's TimerQueue.
    int timer = -1;

    // The picture the button shows now: hover or pressed when it has one,
    // the disabled picture when disabled and it has one, else the normal.
    PictureSlot currentPicture() const;
    // Whether the point (relative to the control's corner) is cut away by
    // the key colour: outside the picture drawn, or exactly the key colour.
    bool isCutAt(int x, int y) const;
    // The key colour as a picture's pixel holds it (0xRRGGBB).
    std::uint32_t keyPixel() const;
    // Picture buttons and buttons follow the mouse and raise clicks.
    bool isPushButton() const { return kind == ControlKind::PicBtn || kind == ControlKind::Button; }
};
