// A label's text as the compositor lays it: rendered once per change, made
// narrower when it would not fit, and outlined for a player who asked for
// more contrast.
//
// - A text wider than its room is drawn in the same face at a smaller size,
//   the largest that fits, so that every digit shows with the label around
//   it; a text that fits is exactly the renderer's.
// - Outlined, every pixel of the text has a dark ring of kOutlineWidth
//   pixels (at scale 1) around it, and the picture is that much larger on
//   each side; the room counts the outline.
#pragma once

#include <cstdint>
#include <string>

#include "platform/platform.h"

// Dark enough that white text stands 18:1 against it, and the labels'
// yellow and orange grounds some 12:1 and 7:1.
constexpr std::uint32_t kOutlineColour = 0x141414;
constexpr int kLabelMargin = 2;   // pixels of the label kept clear on each side of its text
constexpr int kOutlineWidth = 2;  // pixels of dark around a label's text, at scale 1

struct LabelTextRequest {
    int height = 0;                   // em height in pixels, at the drawing scale
    std::uint32_t colour = 0;         // 0xAARRGGBB
    TextFace face = TextFace::Heavy;
    int room = 0;                     // pixels across the text may take; 0: any width
    int outline = 0;                  // outline width in pixels; 0: none
};

Image renderLabelText(TextRenderer& renderer, const std::string& utf8, const LabelTextRequest& request);

// The text's picture with a ring of width pixels in colour around every
// pixel it covers, width pixels larger on each side.
Image outlinedText(const Image& text, int width, std::uint32_t colour);
