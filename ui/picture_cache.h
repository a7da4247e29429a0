// Decoded pictures, once per distinct picture: the sixteen ring tiles share
// nine symbols, and the bet buttons share two discs and their hover forms.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/platform.h"

class PictureCache {
public:
    explicit PictureCache(ImageDecoder& decoder) : decoder_(decoder) {}

    // The decoded picture, or null for an empty or undecodable picture.
    std::shared_ptr<const Image> get(std::span<const std::uint8_t> bytes);
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::vector<std::uint8_t> bytes;
        std::shared_ptr<const Image> image;
    };
    ImageDecoder& decoder_;  // not owned
    std::unordered_multimap<std::uint64_t, Entry> entries_;
};
