// The table of the files built into the program: each file's name and bytes,
// in name order. The build writes the table itself from the files under
// assets/ (cmake/EmbedAssets.cmake); assets.cpp looks names up in it.
//
// In the browser the bytes come beside the program in packs, which the page
// fetches: a file's bytes are there once its pack has arrived.
#pragma once

#include <cstddef>
#include <cstdint>

namespace assets::embedded {

struct Entry {
    const char* name;           // the file's name, e.g. "step.wav"
    const std::uint8_t* data;
    std::size_t size;
    int pack;                   // 0, or 1 for the sharp twins ("symbol1_2x.gif")
};

extern const Entry kEntries[];       // ends with an entry whose name is null
extern const std::size_t kEntryCount;  // not counting that last entry

// Whether the pack's bytes are there: always where they are built into the
// program; in the browser, once the page has them (pack 0 before the
// program starts, pack 1 when it is asked for).
bool packArrived(int pack);

}  // namespace assets::embedded
