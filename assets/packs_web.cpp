// The browser's packs of pictures, sounds and faces: the page fetches them
// beside the program (platform/web/page/page.js keeps each as
// Module.page.packs[n] once it has come), and the first look at a pack
// copies it into the buffer the table points into. A pack of the wrong
// length (an old file from a cache) is refused whole: its files are absent.
#include <cstddef>
#include <cstdint>

#include <emscripten/emscripten.h>

#include "assets/embedded.h"

namespace assets::embedded {

extern std::uint8_t* const kPacks[];
extern const std::size_t kPackSizes[];

namespace {

constexpr int kPackCount = 2;

// 1: copied in; 0: the page has no such pack yet; -1: the page has a pack of
// another length.
EM_JS(int, copyPageAsset, (int pack, std::uint8_t* into, double size), {
    const packs = Module.page && Module.page.packs;
    const bytes = packs && packs[pack];
    if (!bytes) return 0;
    if (bytes.byteLength !== size) return -1;
    HEAPU8.set(new Uint8Array(bytes), into);
    packs[pack] = true;  // the bytes live in the program now
    return 1;
});

}  // namespace

bool packArrived(int pack) {
    static bool arrived[kPackCount] = {};
    if (pack < 0 || pack >= kPackCount) return false;
    if (!arrived[pack]) arrived[pack] = copyPageAsset(pack, kPacks[pack], static_cast<double>(kPackSizes[pack])) == 1;
    return arrived[pack];
}

}  // namespace assets::embedded
