// Draws one line of text with SDL_ttf in a face that the platform's font
// finder finds (platform/media/font_finder.h). The Chinese face is looked
// for when it is first asked for, and drawn bold.
//
// A machine without a single font still shows every text: the renderer then
// draws with the faces built into the program. So does a font that cannot
// be read after start (deleted while the game runs, or no file descriptor
// left to open it at a new height) or cannot draw a text: from then on the
// face built into the program draws in its place, and one line on the
// standard error says so.
//
// A pixel height is the em height without internal leading: the font is
// opened at that many points at 72 dots per inch. One font is kept open per
// height. Works without SDL_Init; each renderer holds SDL_ttf open (TTF_Init
// and TTF_Quit count their calls).
#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/media/font_finder.h"
#include "platform/platform.h"

// Whether the renderer tells the standard error that a face was not found
// on the machine: a player who installed a font for the game should know.
// Where the machine's fonts are never read (the browser, tests) it is quiet.
enum class FontNotes { Quiet, OnStandardError };

class TtfTextRenderer : public TextRenderer {
public:
    // Looks for the heavy face at once. Throws PlatformError when SDL_ttf
    // cannot start.
    explicit TtfTextRenderer(FontNotes notes = FontNotes::Quiet);
    // The faces' files given (by TextFace), not looked for: for tests.
    TtfTextRenderer(FontNotes notes, const std::array<FontFile, 2>& files);
    ~TtfTextRenderer() override;

    // The text in colour (its alpha bits are ignored) on a transparent
    // ground; empty for an empty text or a height below one pixel.
    Image render(std::string_view utf8, int pixelHeight, std::uint32_t colour, TextFace face) override;

    // What is looked for in a face, in words, for a message that none was found.
    static std::string wanted(TextFace face);

    std::string fontPath(TextFace face = TextFace::Heavy);    // the machine's font file in use; empty for a built-in face
    std::string fontFamily(TextFace face = TextFace::Heavy);  // its family name, as the font finder gives it
    bool drawsBuiltInFace(TextFace face = TextFace::Heavy);   // the machine had no font for the face

private:
    struct Library;
    struct Fonts;
    Fonts& fonts(TextFace face);
    Image draw(Fonts& set, TextFace face, const std::string& text, int pixelHeight, std::uint32_t colour,
               std::string& failure);

    FontNotes notes_;
    std::unique_ptr<Library> library_;     // outlives every font
    std::array<std::unique_ptr<Fonts>, 2> faces_;  // by TextFace, found on first use
};
