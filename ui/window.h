// A window and its controls: the control model.
//
// The window is built from its layout, owns its controls and timers, and
// gives access to their properties by number. Every change that shows on
// screen marks the area it touches as dirty; the compositor repaints those
// areas when the event loop has nothing else to do.
//
// A window covers its place on the screen: the main window the whole
// screen, a message box a part of it in the middle. Every rectangle the
// window hands out is in screen coordinates.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/platform.h"
#include "ui/control.h"
#include "ui/dirty_region.h"
#include "ui/picture_cache.h"
#include "ui/property.h"
#include "ui/timer_queue.h"
#include "ui/window_layout.h"

class Window : public PropertyAccess {
public:
    // Builds every control of the layout, hidden ones hidden and the timers
    // stopped (or at their layout period); the window itself is not shown.
    // The layout must outlive the window. origin: where the client area's
    // corner is on the screen.
    Window(const WindowLayout& layout, const Clock& clock, ImageDecoder& decoder, Point origin = {});

    PropertyValue readProperty(ControlRef control, int property) override;
    void writeProperty(ControlRef control, int property, const PropertyValue& value) override;

    // Binds the handler of a control's event (clicked or periodic).
    void bind(ControlRef control, std::function<void()> handler);
    // A key that presses a push button: the button's click handler runs,
    // as for a click, while the button is enabled and can be seen. key is a
    // character ('1', ' ', '\r' for Enter); shift: with Shift held.
    void bindKey(char key, bool shift, ControlRef control);
    // The button a key presses, or -1.
    int buttonForKey(char key, bool shift) const;
    // Puts a wrapper around a control's handler: the wrapper is called
    // instead, with the handler it replaced. For tests and measurements that
    // watch an event from just outside it.
    using HandlerWrapper = std::function<void(const std::function<void()>& original)>;
    void wrapHandler(ControlRef control, HandlerWrapper wrapper);

    // A control by its reference; it must be one of this window's.
    const Control& control(ControlRef ref) const;
    // Where a control is on the window's client area.
    Rect screenRect(ControlRef ref) const;
    std::function<void()> onCreated;

    const WindowLayout& layout() const { return *layout_; }
    std::uint32_t id() const { return layout_->id; }
    // Moves every control to its place in another arrangement of the same
    // controls (same rows, same parents, same sizes), which must outlive the
    // window. Texts, pictures, states and timers stay as they are. A control
    // the program has moved onto another control's place (the win marker on
    // a bet label) goes with that control; one moved anywhere else stays.
    void adoptLayout(const WindowLayout& layout);
    bool isShown() const { return shown_; }
    void show();
    bool isClosed() const { return closed_; }
    void close();

    // The client area on the screen.
    Rect frame() const { return {origin_.x, origin_.y, layout_->clientWidth, layout_->clientHeight}; }

    // The control table, in layout order, for the toolkit's own painting and
    // hit-testing; index = ControlRef::control - 1.
    const std::vector<Control>& controls() const { return controls_; }
    const std::vector<int>& topLevel() const { return topLevel_; }

    // Where a control is on the screen, and what of it can be seen through
    // its parents.
    Rect screenRect(int index) const;
    Rect clipRect(int index) const;
    // Shown, and every parent up to the window shown too.
    bool isVisible(int index) const;

    // The topmost visible control under a point, after the cut of picture
    // buttons by their key colour; -1 when only the window is there.
    int controlAt(int x, int y) const;

    // A push button's state under the mouse; the button is repainted when it
    // changes. A disabled button keeps the state it has.
    void setButtonState(int index, ButtonState state);

    TimerQueue& timers() { return timers_; }
    int timerControl(int timer) const { return timerOwners_[timer]; }

    void invalidate(const Rect& area);          // screen coordinates
    void invalidateControl(int index);
    std::vector<Rect> takeDirty() { return dirty_.take(); }
    bool hasDirty() const { return !dirty_.empty(); }

    std::shared_ptr<const Image> background() const { return background_; }
    AssetBytes backgroundBytes() const { return layout_->background ? layout_->background() : AssetBytes{}; }
    // The picture of these bytes drawn at twice its size, decoded once; null
    // when it has no such twin.
    std::shared_ptr<const Image> sharpPicture(AssetBytes picture);

private:
    Control* find(ControlRef control);
    void build();
    void setPicture(Control& c, int slot, ByteString bytes);
    void writeCommon(Control& c, int index, int property, const PropertyValue& value);
    PropertyValue readKindProperty(const Control& c, int property) const;
    void writeKindProperty(Control& c, int index, int property, const PropertyValue& value);
    int controlAt(const std::vector<int>& stack, int x, int y) const;
    bool takesPressAt(int index, int x, int y) const;
    Rect placeAfterMove(std::size_t index, const WindowLayout& to) const;

    const WindowLayout* layout_;  // not owned
    const Clock& clock_;          // not owned
    PictureCache pictures_;
    std::vector<Control> controls_;
    std::vector<int> topLevel_;   // children of the window, topmost first
    TimerQueue timers_;
    std::vector<int> timerOwners_;
    struct KeyBinding {
        char key;
        bool shift;
        int control;  // index
    };
    std::vector<KeyBinding> keys_;
    Point origin_;
    DirtyRegion dirty_;
    std::shared_ptr<const Image> background_;
    bool shown_ = false;
    bool closed_ = false;
};
