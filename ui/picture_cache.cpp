/*
 * Decodes each distinct byte string once and hands out the shared image. Entries are keyed by a
 * 64-bit hash of the bytes, and equal hashes are told apart by comparing the stored copy of the
 * bytes.
 */
#include "ui/picture_cache.h"

#include <algorithm>

namespace {

std::uint64_t fingerprint(std::span<const std::uint8_t> bytes) {
    std::uint64_t hash = 1469598103934665603ull;  // FNV-1a
    for (std::uint8_t b : bytes) hash = (hash ^ b) * 1099511628211ull;
    return hash;
}

}  // namespace

std::shared_ptr<const Image> PictureCache::get(std::span<const std::uint8_t> bytes) {
    // Empty bytes are not stored.
    if (bytes.empty()) return nullptr;
    std::uint64_t key = fingerprint(bytes);
    auto [first, last] = entries_.equal_range(key);
    for (auto it = first; it != last; ++it) {
        if (std::equal(it->second.bytes.begin(), it->second.bytes.end(), bytes.begin(), bytes.end())) return it->second.image;
    }
    std::shared_ptr<const Image> image;
    if (auto decoded = decoder_.decode(bytes)) image = std::make_shared<const Image>(std::move(*decoded));
    // A failed decode is stored too, with a null image, so the same bytes are not decoded again.
    entries_.emplace(key, Entry{{bytes.begin(), bytes.end()}, image});
    return image;
}
