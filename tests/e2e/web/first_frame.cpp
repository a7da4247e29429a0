// Writes the game's first frame, as the headless platform draws it, to a
// binary PPM file: the picture the browser test compares the page's first
// frame with. The same program, control model and compositor draw both; only
// the platform differs.
//
//   lumeko_first_frame [--upright] OUTPUT.ppm
//
// --upright: the first frame of the arrangement for a phone held upright.
#include <cstdio>
#include <fstream>
#include <string_view>

#include "app/program.h"
#include "platform/headless/headless_platform.h"

namespace {

bool writePpm(const Image& image, const char* path) {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << image.width << ' ' << image.height << "\n255\n";
    for (const std::uint32_t pixel : image.pixels) {
        const char rgb[3] = {static_cast<char>(pixel >> 16), static_cast<char>(pixel >> 8), static_cast<char>(pixel)};
        out.write(rgb, sizeof rgb);
    }
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    const bool upright = argc == 3 && std::string_view(argv[1]) == "--upright";
    if (argc != 2 && !upright) {
        std::fprintf(stderr, "usage: lumeko_first_frame [--upright] OUTPUT.ppm\n");
        return 2;
    }
    const char* output = argv[argc - 1];
    HeadlessPlatform platform({.form = upright ? ScreenForm::TallTouch : ScreenForm::Wide});
    Program program(platform);
    if (!program.start() || platform.screen().empty()) {
        std::fprintf(stderr, "lumeko_first_frame: the game drew no first frame\n");
        return 1;
    }
    if (!writePpm(platform.screen(), output)) {
        std::fprintf(stderr, "lumeko_first_frame: cannot write %s\n", output);
        return 1;
    }
    program.finish();
    return 0;
}
