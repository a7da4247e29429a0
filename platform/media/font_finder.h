// Where the font files of the two faces are: each platform has its own way
// of finding them, and its own body of findFont and wantedFont
// (font_finder_fontconfig.cpp on Linux, font_finder_windows.cpp in Windows'
// Fonts folder, font_finder_web.cpp in the browser, which has none). Where
// the machine has none, the text renderer draws with the faces built into
// the program (builtInFont), so text is always drawn.
//
// The heavy face is "Arial Black" where it is installed; elsewhere the
// heaviest stand-in there is. It must carry "×", which the multiples on the
// slot labels use. The Chinese face (for the message box) is any face for
// simplified Chinese that carries the box's texts.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/platform.h"

struct FontFile {
    std::string path;  // empty for a face built into the program
    int index = 0;     // the face inside a collection file
    std::string family;
    std::span<const std::uint8_t> builtIn;  // the font's bytes, for a built-in face
};

// The machine's font for the face; nothing when the machine has none.
std::optional<FontFile> findFont(TextFace face);

// The face built into the program: Roboto Black and WenQuanYi Zen Hei, cut
// down to the characters the game shows.
FontFile builtInFont(TextFace face);

// What is looked for in a face, in words, for a message that none was found.
std::string wantedFont(TextFace face);
