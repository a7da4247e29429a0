// Writes the game's first frame, as the headless platform draws it, to a
// binary PPM file: the picture the browser test compares the page's first
// frame with. The same program, control model and compositor draw both; only
// the platform differs.
//
//   lumeko_first_frame OUTPUT.ppm
#include <cstdio>
#include <fstream>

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
    if (argc != 2) {
        std::fprintf(stderr, "usage: lumeko_first_frame OUTPUT.ppm\n");
        return 2;
    }
    HeadlessPlatform platform;
    Program program(platform);
    if (!program.start() || platform.screen().empty()) {
        std::fprintf(stderr, "lumeko_first_frame: the game drew no first frame\n");
        return 1;
    }
    if (!writePpm(platform.screen(), argv[1])) {
        std::fprintf(stderr, "lumeko_first_frame: cannot write %s\n", argv[1]);
        return 1;
    }
    program.finish();
    return 0;
}
