/*
 * Typed wrappers around PropertyAccess. Each read converts through valueAs, so a value of another
 * type comes back converted or as the empty value. Each write wraps the value in a PropertyValue
 * of its own type. The text helpers always use prop::kText.
 */
#include "ui/property.h"

int readInt(PropertyAccess& access, ControlRef control, int property) {
    return valueAs<int>(access.readProperty(control, property));
}

void writeInt(PropertyAccess& access, ControlRef control, int property, int value) {
    access.writeProperty(control, property, value);
}

bool readBool(PropertyAccess& access, ControlRef control, int property) {
    return valueAs<bool>(access.readProperty(control, property));
}

void writeBool(PropertyAccess& access, ControlRef control, int property, bool value) {
    access.writeProperty(control, property, value);
}

Text readText(PropertyAccess& access, ControlRef control) {
    return valueAs<Text>(access.readProperty(control, prop::kText));
}

void writeText(PropertyAccess& access, ControlRef control, const Text& text) {
    access.writeProperty(control, prop::kText, text);
}

ByteString readBytes(PropertyAccess& access, ControlRef control, int property) {
    return valueAs<ByteString>(access.readProperty(control, property));
}
