// Where the font files of the two faces are: each platform has its own way
// of finding them (fontconfig on Linux), and one of these functions.
//
// The heavy face is "Arial Black" where it is installed; elsewhere the
// heaviest stand-in there is. It must carry "×", which the multiples on the
// slot labels use. The Chinese face (for the message box) is any face for
// simplified Chinese that carries the box's texts.
#pragma once

#include <optional>
#include <string>

#include "platform/platform.h"

struct FontFile {
    std::string path;
    int index = 0;  // the face inside a collection file
    std::string family;
};

// The font for the face; nothing when the machine has none.
std::optional<FontFile> findFont(TextFace face);

// What is looked for in a face, in words, for a message that none was found.
std::string wantedFont(TextFace face);
