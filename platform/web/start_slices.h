// The start-up in slices: until the game's first frame, the decoding of its
// pictures and the drawing of its texts hand the browser its turn whenever
// they have held it for a slice, so that no single task of the start keeps
// a tap, a scroll or the page's own drawing waiting. The program's stack is
// put aside for the turn, as for any wait (browser_wait.h). After the first
// frame nothing is sliced: the game's own handlers run whole.
#pragma once

#include <chrono>

#include "platform/platform.h"

class StartSlices {
public:
    // Hands the browser its turn if the work since the last turn has held it
    // for a slice or more.
    void breathe();
    // The first frame is up: no more turns.
    void over() { over_ = true; }

private:
    static constexpr double kSliceMs = 30;
    bool over_ = false;
    double sliceStart_ = -1;  // emscripten_get_now() when the current slice began
};

// The platform's picture decoder, breathing after every picture.
class SlicedImageDecoder : public ImageDecoder {
public:
    SlicedImageDecoder(ImageDecoder& decoder, StartSlices& slices) : decoder_(decoder), slices_(slices) {}
    std::optional<Image> decode(std::span<const std::uint8_t> bytes) override;
    std::vector<Image> decodeIcons(std::span<const std::uint8_t> bytes) override;

private:
    ImageDecoder& decoder_;
    StartSlices& slices_;
};

// The platform's text renderer, breathing after every text.
class SlicedTextRenderer : public TextRenderer {
public:
    SlicedTextRenderer(TextRenderer& text, StartSlices& slices) : text_(text), slices_(slices) {}
    Image render(std::string_view utf8, int pixelHeight, std::uint32_t colour, TextFace face) override;

private:
    TextRenderer& text_;
    StartSlices& slices_;
};
