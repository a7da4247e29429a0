#include "ui/property.h"

namespace {

// A value of another type than asked for reads as that type's zero, the way
// a loosely typed property read would convert it.
template <class T>
T as(const PropertyValue& value) {
    if (const T* v = std::get_if<T>(&value)) return *v;
    if constexpr (std::is_same_v<T, int>) {
        if (const bool* b = std::get_if<bool>(&value)) return *b ? 1 : 0;
        if (const Colour* c = std::get_if<Colour>(&value)) return static_cast<int>(c->value);
    }
    if constexpr (std::is_same_v<T, bool>) {
        if (const int* i = std::get_if<int>(&value)) return *i != 0;
    }
    return T{};
}

}  // namespace

int readInt(PropertyAccess& access, ControlRef control, int property) {
    return as<int>(access.readProperty(control, property));
}

void writeInt(PropertyAccess& access, ControlRef control, int property, int value) {
    access.writeProperty(control, property, value);
}

bool readBool(PropertyAccess& access, ControlRef control, int property) {
    return as<bool>(access.readProperty(control, property));
}

void writeBool(PropertyAccess& access, ControlRef control, int property, bool value) {
    access.writeProperty(control, property, value);
}

Text readText(PropertyAccess& access, ControlRef control) {
    return as<Text>(access.readProperty(control, prop::kText));
}

void writeText(PropertyAccess& access, ControlRef control, const Text& text) {
    access.writeProperty(control, prop::kText, text);
}

ByteString readBytes(PropertyAccess& access, ControlRef control, int property) {
    return as<ByteString>(access.readProperty(control, property));
}
