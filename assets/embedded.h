// The table of the files built into the program: each file's name and bytes,
// in name order. The build writes the table itself from the files under
// assets/ (cmake/EmbedAssets.cmake); assets.cpp looks names up in it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace assets::embedded {

struct Entry {
    const char* name;           // the file's name, e.g. "step.wav"
    const std::uint8_t* data;
    std::size_t size;
};

extern const Entry kEntries[];       // ends with an entry whose name is null
extern const std::size_t kEntryCount;  // not counting that last entry

}  // namespace assets::embedded
