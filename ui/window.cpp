/*
 * Holds one window's controls, built from a WindowLayout, and answers geometry, hit tests and
 * property reads and writes for them. Controls live in controls_ at their control number minus
 * one, with parent and children links. Pictures decode through a per-window PictureCache, and
 * timers run in a TimerQueue. Positions chain from the window origin through each ancestor's place
 * and frame, and hit tests start at topLevel_ and descend into picture boxes topmost first. A
 * change that alters what is drawn adds the clipped area to dirty_, and adoptLayout swaps layouts
 * while keeping moves the game made.
 */
#include "ui/window.h"

#include <algorithm>
#include <cassert>

#include "ui/colour.h"

namespace {

// Left and top are clamped to plus or minus this value, and width and height to 0 up to it.
constexpr int kPlaceLimit = 32627;

ByteString bytesOf(AssetFn fn) {
    // A missing asset function gives an empty byte string, which the picture cache turns into no
    // picture.
    return fn ? toByteString(fn()) : ByteString{};
}

}  // namespace

// dirty_ starts bounded by the frame, and build invalidates the whole frame so the first draw
// covers everything.
Window::Window(const WindowLayout& layout, const Clock& clock, ImageDecoder& decoder, Point origin)
    : layout_(&layout), clock_(clock), pictures_(decoder), origin_(origin), dirty_(frame()) {
    build();
}

void Window::build() {
    // controls_ has one slot per layout entry, and each entry fills the slot of its control number
    // minus one.
    controls_.resize(layout_->controls.size());
    for (const LayoutEntry& entry : layout_->controls) {
        assert(entry.ref.window == layout_->id && entry.ref.control >= 1);
        Control& c = controls_[entry.ref.control - 1];
        c.ref = entry.ref;
        c.name = entry.name;
        c.kind = entry.kind;
        c.place = entry.place;
        c.shown = entry.visible;
        c.event = entry.event;
        c.look = entry.look;
        c.cursor = entry.cursor;
        c.reach = entry.reach;
        // Layout text is UTF-8, while labels and buttons keep theirs as GBK.
        if (entry.kind == ControlKind::Label || entry.kind == ControlKind::Button) c.text = utf8ToGbk(entry.text);
        if (entry.kind == ControlKind::PicBtn || entry.kind == ControlKind::PicBox) {
            c.keyColour = entry.pictures.keyColour;
            setPicture(c, kNormal, bytesOf(entry.pictures.normal));
            setPicture(c, kHover, bytesOf(entry.pictures.hover));
            setPicture(c, kPressed, bytesOf(entry.pictures.pressed));
            setPicture(c, kDisabledLook, bytesOf(entry.pictures.disabled));
        }
        if (entry.kind == ControlKind::Timer) {
            c.timer = timers_.add();
            // timerOwners_ gets one entry per timer in add order, so a timer index finds its
            // control. The timer starts at once when the layout's period is positive.
            timerOwners_.push_back(static_cast<int>(entry.ref.control - 1));
            timers_.setPeriod(c.timer, entry.period, clock_.now());
        }
    }
    // Parents and stacking: the layout lists each parent's children topmost first.
    for (const LayoutEntry& entry : layout_->controls) {
        int index = static_cast<int>(entry.ref.control - 1);
        if (entry.parent.empty()) {
            // Controls without a parent form topLevel_, the list that hit tests start from.
            // Children are appended in layout order, so they stay topmost first.
            topLevel_.push_back(index);
        } else {
            controls_[index].parent = static_cast<int>(entry.parent.control - 1);
            controls_[controls_[index].parent].children.push_back(index);
        }
    }
    // The background is optional; without it background_ stays null.
    if (layout_->background) background_ = pictures_.get(layout_->background());
    invalidate(frame());
}

std::shared_ptr<const Image> Window::sharpPicture(AssetBytes picture) {
    // Null unless the layout supplies a sharp function. Otherwise the bytes that function maps the
    // picture to are decoded through the cache.
    if (!layout_->sharp) return nullptr;
    return pictures_.get(layout_->sharp(picture));
}

void Window::setPicture(Control& c, int slot, ByteString bytes) {
    // Decodes before the move, because the bytes are moved into the slot on the next line.
    c.decoded[slot] = pictures_.get(bytes);
    c.pictures[slot] = std::move(bytes);
}

void Window::bind(ControlRef control, std::function<void()> handler) {
    // A ref of another window or out of range is ignored.
    if (Control* c = find(control)) c->handler = std::move(handler);
}

void Window::bindKey(char key, bool shift, ControlRef control) {
    // Stores the control's index. buttonForKey returns the first binding added for a key and shift
    // pair, or -1 when there is none.
    if (Control* c = find(control)) keys_.push_back({key, shift, static_cast<int>(c - controls_.data())});
}

int Window::buttonForKey(char key, bool shift) const {
    for (const KeyBinding& binding : keys_)
        if (binding.key == key && binding.shift == shift) return binding.control;
    return -1;
}

void Window::wrapHandler(ControlRef control, HandlerWrapper wrapper) {
    Control* c = find(control);
    if (!c) return;
    // The wrapper receives the handler bound so far, so wrapping again nests, with the latest
    // wrapper outermost.
    c->handler = [original = c->handler, wrapper = std::move(wrapper)] { wrapper(original); };
}

const Control& Window::control(ControlRef ref) const {
    assert(ref.window == layout_->id && ref.control >= 1 && ref.control <= controls_.size());
    return controls_[ref.control - 1];
}

Rect Window::screenRect(ControlRef ref) const {
    // Turns the ref into an index by its position in controls_. control asserts that the ref
    // belongs to this window.
    return screenRect(static_cast<int>(&control(ref) - controls_.data()));
}

void Window::show() {
    shown_ = true;
    invalidate(frame());
}

void Window::close() {
    closed_ = true;
    shown_ = false;
    timers_.stopAll();  // a timer stops when its window is destroyed
}

Control* Window::find(ControlRef control) {
    if (control.window != layout_->id || control.control < 1 || control.control > controls_.size())
        return nullptr;
    return &controls_[control.control - 1];
}

Rect Window::screenRect(int index) const {
    // A place is relative to the inside of its parent. A child at (10, 5) in a box at (100, 50)
    // with a 4-pixel frame, window origin (0, 0), lands at (114, 59).
    const Control& c = controls_[index];
    Rect r = c.place;
    r.x += origin_.x;
    r.y += origin_.y;
    for (int p = c.parent; p >= 0; p = controls_[p].parent) {
        const Control& box = controls_[p];
        int inset = box.look.border ? box.look.frameWidth : 0;
        r.x += box.place.x + inset;
        r.y += box.place.y + inset;
    }
    return r;
}

Rect Window::clipRect(int index) const {
    // The visible part: the window frame, the control's own rectangle and the area inside the
    // frame of every ancestor.
    Rect clip = frame().intersected(screenRect(index));
    for (int p = controls_[index].parent; p >= 0; p = controls_[p].parent) {
        Rect box = screenRect(p);
        int inset = controls_[p].look.border ? controls_[p].look.frameWidth : 0;
        clip = clip.intersected({box.x + inset, box.y + inset, box.width - 2 * inset, box.height - 2 * inset});
    }
    return clip;
}

bool Window::isVisible(int index) const {
    // Visible only when the window, the control and every ancestor are shown; a timer never is.
    if (!shown_) return false;
    for (int i = index; i >= 0; i = controls_[i].parent) {
        if (!controls_[i].shown) return false;
    }
    return controls_[index].kind != ControlKind::Timer;
}

int Window::controlAt(int x, int y) const {
    return controlAt(topLevel_, x, y);
}

int Window::controlAt(const std::vector<int>& stack, int x, int y) const {
    // Lists are topmost first, so the first hit wins.
    for (int index : stack) {
        const Control& c = controls_[index];
        if (c.kind == ControlKind::Timer || !isVisible(index)) continue;
        // A picture box returns a child under the point, or else itself. It therefore hides
        // whatever lies below it, even where no child is.
        if (c.kind == ControlKind::PicBox) {
            if (!clipRect(index).contains(x, y)) continue;
            int child = controlAt(c.children, x, y);
            return child >= 0 ? child : index;
        }
        if (takesPressAt(index, x, y)) return index;
    }
    return -1;
}

// A button with a reach takes the press anywhere in the square around it,
// cut corners and all: a finger is wider than its picture. (Only children
// of the window have a reach; the window's edge clips it.)
bool Window::takesPressAt(int index, int x, int y) const {
    const Control& c = controls_[index];
    Rect r = screenRect(index);
    if (c.reach > 0) {
        const Rect around{r.x - c.reach, r.y - c.reach, r.width + 2 * c.reach, r.height + 2 * c.reach};
        return frame().intersected(around).contains(x, y);
    }
    // Without a reach, the press must fall in the visible part. Points where isCutAt holds for a
    // picture button are not taken.
    if (!clipRect(index).contains(x, y)) return false;
    return !(c.kind == ControlKind::PicBtn && c.isCutAt(x - r.x, y - r.y));
}

void Window::adoptLayout(const WindowLayout& layout) {
    // Takes new places and reaches from the other layout, drops every button back to Normal,
    // bounds dirty_ by the new frame and redraws it all.
    assert(layout.id == layout_->id && layout.controls.size() == controls_.size());
    // Adopting the current layout again changes nothing.
    if (&layout == layout_) return;
    std::vector<Rect> places(controls_.size());
    // Every new place is computed before any is assigned, while layout_ is still the old layout.
    for (std::size_t i = 0; i < controls_.size(); ++i) places[i] = placeAfterMove(i, layout);
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        controls_[i].place = places[i];
        controls_[i].reach = layout.controls[i].reach;
        controls_[i].state = ButtonState::Normal;
    }
    layout_ = &layout;
    dirty_.setBounds(frame());
    background_ = layout.background ? pictures_.get(layout.background()) : nullptr;
    invalidate(frame());
}

Rect Window::placeAfterMove(std::size_t index, const WindowLayout& to) const {
    // A control still where the old layout put it takes its new place. One moved onto a sibling's
    // old position (same x and y) takes that sibling's new position and keeps its own size. Any
    // other moved control stays where it is.
    const Control& c = controls_[index];
    const Rect was = layout_->controls[index].place;
    if (c.place == was) return to.controls[index].place;
    for (std::size_t j = 0; j < controls_.size(); ++j) {
        const Rect other = layout_->controls[j].place;
        if (j == index || controls_[j].parent != c.parent || other.x != c.place.x || other.y != c.place.y) continue;
        return {to.controls[j].place.x, to.controls[j].place.y, c.place.width, c.place.height};
    }
    return c.place;
}

void Window::setButtonState(int index, ButtonState state) {
    Control& c = controls_[index];
    // A disabled button keeps its state, and an unchanged state costs no redraw.
    if (c.disabled || c.state == state) return;
    c.state = state;
    invalidateControl(index);
}

void Window::invalidate(const Rect& area) { dirty_.add(area); }

void Window::invalidateControl(int index) {
    // A timer has no area to redraw; other controls redraw only their visible part.
    if (controls_[index].kind == ControlKind::Timer) return;
    invalidate(clipRect(index));
}

PropertyValue Window::readProperty(ControlRef control, int property) {
    Control* c = find(control);
    // An unknown control reads as int 0.
    if (!c) return 0;
    int index = static_cast<int>(control.control - 1);
    switch (property) {
    case prop::kLeft: return c->place.x;
    case prop::kTop: return c->place.y;
    case prop::kWidth: return c->place.width;
    case prop::kHeight: return c->place.height;
    case prop::kTag: return c->tag;
    // Reads the effective visibility, so a shown control inside a hidden parent or window reads
    // false.
    case prop::kVisible: return isVisible(index);
    case prop::kDisabled: return c->disabled;
    case prop::kMousePointer: return c->mousePointer;
    default: return readKindProperty(*c, property);
    }
}

PropertyValue Window::readKindProperty(const Control& c, int property) const {
    switch (c.kind) {
    case ControlKind::Label:
        switch (property) {
        case prop::kText: return c.text;
        // Colours are stored with red and blue swapped relative to the property value, so both
        // reads and writes swap them.
        case prop::kBackColour: return Colour{swapRedBlue(c.look.backColour)};
        case prop::kTextColour: return Colour{swapRedBlue(c.look.textColour)};
        case prop::kBorder: return c.look.border ? 1 : 0;
        case prop::kFontHeight: return c.look.fontHeight;
        }
        break;
    case ControlKind::Timer:
        if (property == prop::kPeriod) return timers_.period(c.timer);
        break;
    case ControlKind::PicBtn:
        switch (property) {
        case prop::kButtonKind: return c.buttonKind;
        case prop::kDown: return c.down;
        case prop::kNormalPicture:
        case prop::kHoverPicture:
        case prop::kPressedPicture:
        // The slot is the offset from kNormalPicture, so kPressedPicture (12) reads slot 2. The
        // stored bytes come back, not the decoded image.
        case prop::kDisabledPicture: return c.pictures[property - prop::kNormalPicture];
        case prop::kKeyColour: return Colour{c.keyColour};
        }
        break;
    case ControlKind::PicBox:
        switch (property) {
        case prop::kBackPicture: return c.pictures[kNormal];
        case prop::kBoxBackColour: return Colour{swapRedBlue(c.look.backColour)};
        case prop::kBoxBorder: return c.look.border ? 1 : 0;
        }
        break;
    case ControlKind::Button:
        if (property == prop::kText) return c.text;
        break;
    }
    // A property the kind lacks reads as int 0.
    return 0;
}

void Window::writeProperty(ControlRef control, int property, const PropertyValue& value) {
    Control* c = find(control);
    if (!c) return;
    int index = static_cast<int>(control.control - 1);
    // Properties 0 to 7 are common to all kinds; anything higher goes to the control's kind.
    if (property <= prop::kMousePointer) {
        writeCommon(*c, index, property, value);
    } else {
        writeKindProperty(*c, index, property, value);
    }
}

void Window::writeCommon(Control& c, int index, int property, const PropertyValue& value) {
    switch (property) {
    case prop::kLeft:
    case prop::kTop:
    case prop::kWidth:
    case prop::kHeight: {
        int v = valueAs<int>(value);
        // A width of -5 becomes 0, and a left of 40000 becomes kPlaceLimit.
        v = property <= prop::kTop ? std::clamp(v, -kPlaceLimit, kPlaceLimit) : std::clamp(v, 0, kPlaceLimit);
        // Invalidating both before and after the change redraws the old area and the new one.
        invalidateControl(index);
        if (property == prop::kLeft) c.place.x = v;
        if (property == prop::kTop) c.place.y = v;
        if (property == prop::kWidth) c.place.width = v;
        if (property == prop::kHeight) c.place.height = v;
        invalidateControl(index);
        break;
    }
    case prop::kTag: c.tag = valueAs<Text>(value); break;
    case prop::kVisible: {
        bool shown = valueAs<bool>(value);
        if (shown == c.shown) break;
        c.shown = shown;
        // Hiding drops a hover or pressed look directly, even on a disabled button, so the look
        // does not return when the control is shown again.
        if (!shown && c.state != ButtonState::Normal) c.state = ButtonState::Normal;
        invalidateControl(index);
        break;
    }
    case prop::kDisabled: {
        bool disabled = valueAs<bool>(value);
        if (disabled == c.disabled) break;
        // The button state is left as it is. From here on, setButtonState ignores the control
        // while it is disabled.
        c.disabled = disabled;
        invalidateControl(index);
        break;
    }
    case prop::kMousePointer: c.mousePointer = valueAs<ByteString>(value); break;
    }
}

void Window::writeKindProperty(Control& c, int index, int property, const PropertyValue& value) {
    switch (c.kind) {
    case ControlKind::Label:
        switch (property) {
        case prop::kText: c.text = valueAs<Text>(value); break;
        case prop::kBackColour: c.look.backColour = swapRedBlue(valueAs<Colour>(value).value); break;
        case prop::kTextColour: c.look.textColour = swapRedBlue(valueAs<Colour>(value).value); break;
        case prop::kBorder: c.look.border = valueAs<int>(value) != 0; break;
        case prop::kFontHeight: c.look.fontHeight = valueAs<int>(value); break;
        // A property the label lacks returns early, with no redraw.
        default: return;
        }
        invalidateControl(index);
        break;
    case ControlKind::Timer:
        // A period is set through TimerQueue::setPeriod at the clock's current time, and a timer
        // has nothing to redraw.
        if (property == prop::kPeriod) timers_.setPeriod(c.timer, valueAs<int>(value), clock_.now());
        break;
    case ControlKind::PicBtn:
        switch (property) {
        case prop::kButtonKind: c.buttonKind = valueAs<int>(value); break;
        case prop::kDown: c.down = valueAs<bool>(value); break;
        case prop::kNormalPicture:
        case prop::kHoverPicture:
        case prop::kPressedPicture:
        // A new picture decodes through the cache before the control is redrawn.
        case prop::kDisabledPicture: setPicture(c, property - prop::kNormalPicture, valueAs<ByteString>(value)); break;
        case prop::kKeyColour: c.keyColour = valueAs<Colour>(value).value; break;
        default: return;
        }
        invalidateControl(index);
        break;
    case ControlKind::PicBox:
        switch (property) {
        case prop::kBackPicture: setPicture(c, kNormal, valueAs<ByteString>(value)); break;
        case prop::kBoxBackColour: c.look.backColour = swapRedBlue(valueAs<Colour>(value).value); break;
        case prop::kBoxBorder: c.look.border = valueAs<int>(value) != 0; break;
        default: return;
        }
        invalidateControl(index);
        break;
    // Writes to a plain button's properties, its text included, change nothing.
    case ControlKind::Button:
        break;
    }
}
