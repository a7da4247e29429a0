// The game's built-in pictures, sounds and fonts, carried inside the program.
//
// Each asset exists once: every control that shows a picture is given the
// bytes of the one asset, so two controls that show the same figure hold the
// same byte string. A missing asset is an empty span.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace assets {

using Bytes = std::span<const std::uint8_t>;

Bytes byName(std::string_view fileName);  // e.g. "step.wav"; empty if absent

Bytes symbol(int slot);        // slot 1..9: the figure on the slot button and its ring tiles
Bytes plusPicture();           // orange disc, right-pointing triangle
Bytes plusHoverPicture();      // the same disc in green
Bytes minusPicture();          // orange disc, left-pointing triangle
Bytes minusHoverPicture();     // the same disc in green
Bytes goPicture();             // the large orange GO disc
Bytes goHoverPicture();        // the same disc in green
Bytes centrePicture();         // JPEG, 255 x 170
Bytes ringBackground();        // JPEG, 450 x 448, the lit ring behind the tiles
Bytes windowBackground();      // JPEG, 855 x 720
Bytes portraitBackground();    // JPEG, 660 x 1080, behind the arrangement for a phone held upright
Bytes landscapeBackground();   // JPEG, 1144 x 660, behind the arrangement for a touch screen held sideways
Bytes windowIcon();            // ICO, six images: 32 x 32 and 16 x 16
Bytes stepSound();             // WAV, 44,100 Hz, 0.624 s
Bytes coinSound();             // WAV, 22,050 Hz, 0.794 s

// TrueType, cut down to the characters the game shows (scripts/subset-fonts.sh):
// drawn where the machine has no face of its own for the labels or the box.
Bytes heavyFont();             // Roboto Black: printable ASCII and Latin-1, the "×" among them
Bytes chineseFont();           // WenQuanYi Zen Hei: ASCII and every character of the game's texts

// PNG, the window icon at the sizes the ICO lacks: 24, 48, 64, 128 and 256.
std::vector<Bytes> windowIconImages();

// The twin of one of the window's pictures above, drawn at twice its size
// from the same sources ("symbol1.gif" has "symbol1_2x.gif"), for screens
// that draw the game at scale 2 or more; empty for any other bytes. Only
// what is drawn changes: the game reads and compares the pictures above.
Bytes sharpTwin(Bytes picture);

}  // namespace assets
