// A window and its controls: the control model.
//
// The window is built from its layout, owns its controls and timers, and
// gives access to their properties by number. Every change that shows on
// screen marks the area it touches as dirty; the compositor repaints those
// areas when the event loop has nothing else to do.
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "ui/control.h"
#include "ui/layout.h"
#include "ui/picture_cache.h"
#include "ui/property.h"
#include "ui/timer_queue.h"

class Window : public PropertyAccess {
public:
    // Builds every control of the layout, hidden ones hidden and the timers
    // stopped (or at their layout period); the window itself is not shown.
    Window(const WindowLayout& layout, const Clock& clock, ImageDecoder& decoder);

    PropertyValue readProperty(ControlRef control, int property) override;
    void writeProperty(ControlRef control, int property, const PropertyValue& value) override;

    // Binds the handler of a control's event (clicked or periodic).
    void bind(ControlRef control, std::function<void()> handler);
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

    const WindowLayout& layout() const { return layout_; }
    std::uint32_t id() const { return layout_.id; }
    bool isShown() const { return shown_; }
    void show();
    bool isClosed() const { return closed_; }
    void close();

    // The control table, in layout order; index = ControlRef::control - 1.
    const std::vector<Control>& controls() const { return controls_; }
    std::vector<Control>& controls() { return controls_; }
    Control* find(ControlRef control);
    int indexOf(std::string_view name) const;  // -1 when there is none
    const std::vector<int>& topLevel() const { return topLevel_; }

    // Where a control is on the window's client area, and what of it can be
    // seen through its parents.
    Rect screenRect(int index) const;
    Rect clipRect(int index) const;
    // Shown, and every parent up to the window shown too.
    bool isVisible(int index) const;

    // The topmost visible control under a point, after the cut of picture
    // buttons by their key colour; -1 when only the window is there.
    int controlAt(int x, int y) const;

    TimerQueue& timers() { return timers_; }
    int timerControl(int timer) const { return timerOwners_[timer]; }

    void invalidate(const Rect& area);          // client coordinates
    void invalidateControl(int index);
    std::vector<Rect> takeDirty();
    bool hasDirty() const { return !dirty_.empty(); }

    std::shared_ptr<const Image> background() const { return background_; }
    PictureCache& pictures() { return pictures_; }

private:
    void build();
    void setPicture(Control& c, int slot, ByteString bytes);
    void writeCommon(Control& c, int index, int property, const PropertyValue& value);
    PropertyValue readKindProperty(const Control& c, int property) const;
    void writeKindProperty(Control& c, int index, int property, const PropertyValue& value);
    int controlAt(const std::vector<int>& stack, int x, int y) const;

    const WindowLayout& layout_;
    const Clock& clock_;          // not owned
    PictureCache pictures_;
    std::vector<Control> controls_;
    std::vector<int> topLevel_;   // children of the window, topmost first
    TimerQueue timers_;
    std::vector<int> timerOwners_;
    std::vector<Rect> dirty_;
    std::shared_ptr<const Image> background_;
    bool shown_ = false;
    bool closed_ = false;
};
