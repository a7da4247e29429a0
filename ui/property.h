// Properties by number, and the value that carries any of them.
//
// Numbers 0 to 7 are common to every kind of control; each kind's own
// properties follow from 8. The game reads and writes controls only through
// readProperty and writeProperty; the typed helpers below keep its handlers
// readable.
#pragma once

#include <cstdint>
#include <type_traits>
#include <variant>

#include "text/byte_string.h"
#include "text/text.h"
#include "ui/colour.h"
#include "ui/control_ref.h"

namespace prop {
// Every kind.
constexpr int kLeft = 0;
constexpr int kTop = 1;
constexpr int kWidth = 2;
constexpr int kHeight = 3;
constexpr int kTag = 4;
constexpr int kVisible = 5;
constexpr int kDisabled = 6;
constexpr int kMousePointer = 7;  // cursor file bytes
// Label.
constexpr int kText = 8;
constexpr int kBackColour = 9;
constexpr int kTextColour = 10;
constexpr int kBorder = 11;       // int: 0 none, 1 single line
constexpr int kFontHeight = 12;   // em height in pixels
// Timer.
constexpr int kPeriod = 8;        // milliseconds
// Picture button.
constexpr int kButtonKind = 8;    // 0 push button, 1 toggle button
constexpr int kDown = 9;
constexpr int kNormalPicture = 10;
constexpr int kHoverPicture = 11;
constexpr int kPressedPicture = 12;
constexpr int kDisabledPicture = 13;
constexpr int kKeyColour = 14;
// Picture box.
constexpr int kBackPicture = 8;
constexpr int kBoxBackColour = 9;
constexpr int kBoxBorder = 10;
}  // namespace prop

using PropertyValue = std::variant<int, bool, Text, ByteString, Colour>;

// Reads and writes the properties of the controls of loaded windows.
class PropertyAccess {
public:
    virtual ~PropertyAccess() = default;
    // The current value; a text or picture comes back as a fresh copy.
    virtual PropertyValue readProperty(ControlRef control, int property) = 0;
    // Sets the property and applies it to the control at once; the control
    // keeps its own copy of a text or picture.
    virtual void writeProperty(ControlRef control, int property, const PropertyValue& value) = 0;
};

// A value as the type asked for. A value of another type converts the way
// a loosely typed property would: a bool or colour reads as an int and an
// int as a bool or colour; anything else reads as the type's empty value.
template <class T>
T valueAs(const PropertyValue& value) {
    if (const T* v = std::get_if<T>(&value)) return *v;
    if constexpr (std::is_same_v<T, int>) {
        if (const bool* b = std::get_if<bool>(&value)) return *b ? 1 : 0;
        if (const Colour* c = std::get_if<Colour>(&value)) return static_cast<int>(c->value);
    } else if constexpr (std::is_same_v<T, bool>) {
        if (const int* i = std::get_if<int>(&value)) return *i != 0;
    } else if constexpr (std::is_same_v<T, Colour>) {
        if (const int* i = std::get_if<int>(&value)) return Colour{static_cast<std::uint32_t>(*i)};
    }
    return T{};
}

int readInt(PropertyAccess& access, ControlRef control, int property);
void writeInt(PropertyAccess& access, ControlRef control, int property, int value);
bool readBool(PropertyAccess& access, ControlRef control, int property);
void writeBool(PropertyAccess& access, ControlRef control, int property, bool value);
Text readText(PropertyAccess& access, ControlRef control);
void writeText(PropertyAccess& access, ControlRef control, const Text& text);
ByteString readBytes(PropertyAccess& access, ControlRef control, int property);
