// Draws one line of text with SDL_ttf in a face that fontconfig finds.
//
// The heavy face is "Arial Black" where it is installed; elsewhere the
// heaviest stand-in there is: Roboto Black, then DejaVu Sans Bold, then
// whatever sans fontconfig offers. It must carry "×", which the multiples on
// the slot labels use. The Chinese face (for the message box) is any face
// fontconfig matches for simplified Chinese.
//
// A machine without a single font still plays: the renderer then draws
// nothing, and the labels show their colours without text.
//
// A pixel height is the em height without internal leading: the font is
// opened at that many points at 72 dots per inch. One font is kept open per
// height. Works without SDL_Init; each renderer holds SDL_ttf open (TTF_Init
// and TTF_Quit count their calls).
#pragma once

#include <memory>
#include <string>

#include "platform/platform.h"

class TtfTextRenderer : public TextRenderer {
public:
    enum class Face { Heavy, Chinese };

    // Throws PlatformError when SDL_ttf cannot start.
    explicit TtfTextRenderer(Face face = Face::Heavy);
    ~TtfTextRenderer() override;

    // The text in colour (its alpha bits are ignored) on a transparent
    // ground; empty for an empty text, a height below one pixel or when
    // there is no font.
    Image render(std::string_view utf8, int pixelHeight, std::uint32_t colour) override;

    std::string fontPath() const;    // the font file in use; empty when there is none
    std::string fontFamily() const;  // its family name, as fontconfig gives it
    bool hasFont() const;

private:
    struct Fonts;
    std::unique_ptr<Fonts> fonts_;
};
