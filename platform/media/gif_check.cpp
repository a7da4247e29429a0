#include "platform/media/gif_check.h"

#include <optional>
#include <vector>

#include "text/byte_reader.h"

namespace {

constexpr std::size_t kSignatureSize = 6;       // "GIF87a" or "GIF89a"
constexpr std::size_t kScreenDescriptorSize = 7;
constexpr std::size_t kImageDescriptorSize = 9; // after the 0x2C introducer
constexpr std::uint8_t kExtensionIntroducer = 0x21;
constexpr std::uint8_t kImageIntroducer = 0x2C;
constexpr std::uint8_t kColourTableFlag = 0x80;
constexpr int kLargestSide = 8192;              // far beyond any picture of the game
constexpr int kTableSize = 4096;                // LZW codes are at most 12 bits

// Reads the bytes of a file front to back; every read is bounds-checked.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    std::optional<std::uint8_t> byte() {
        if (at_ >= bytes_.size()) return std::nullopt;
        return bytes_[at_++];
    }
    bool skip(std::size_t n) {
        if (n > bytes_.size() - at_) return false;
        at_ += n;
        return true;
    }
    std::span<const std::uint8_t> take(std::size_t n) {
        if (n > bytes_.size() - at_) return {};
        auto part = bytes_.subspan(at_, n);
        at_ += n;
        return part;
    }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
};

std::size_t colourTableSize(std::uint8_t flags) {
    return flags & kColourTableFlag ? 3u * (2u << (flags & 0x07)) : 0u;
}

// Data sub-blocks: a length byte and that many bytes, up to a zero length.
// Appends their contents to data when given; false when they run off the end.
bool readSubBlocks(Reader& reader, std::vector<std::uint8_t>* data) {
    for (;;) {
        auto length = reader.byte();
        if (!length) return false;
        if (*length == 0) return true;
        auto block = reader.take(*length);
        if (block.empty()) return false;
        if (data) data->insert(data->end(), block.begin(), block.end());
    }
}

// Replays the code stream the way a GIF decoder builds its table. Running
// out of data counts as the end: the decoder then stops as well.
bool isFollowableLzw(int minimumCodeSize, const std::vector<std::uint8_t>& data) {
    const int clear = 1 << minimumCodeSize, end = clear + 1;
    int codeSize = minimumCodeSize + 1, next = clear + 2, limit = 2 * clear;
    bool havePrevious = false;
    std::size_t bit = 0;
    while (bit + codeSize <= data.size() * 8) {
        int code = 0;
        for (int i = 0; i < codeSize; ++i, ++bit) code |= ((data[bit / 8] >> (bit % 8)) & 1) << i;
        if (code == clear) {
            codeSize = minimumCodeSize + 1, next = clear + 2, limit = 2 * clear, havePrevious = false;
            continue;
        }
        if (code == end) return true;
        if (!havePrevious) {
            if (code > clear) return false;  // the first code after a clear is a palette index
            havePrevious = true;
            continue;
        }
        if (code > next) return false;
        if (next < kTableSize && ++next >= limit && limit < kTableSize) limit *= 2, ++codeSize;
    }
    return true;
}

bool isFollowableImage(Reader& reader) {
    std::uint8_t descriptor[kImageDescriptorSize];
    for (auto& b : descriptor) {
        auto value = reader.byte();
        if (!value) return false;
        b = *value;
    }
    const int width = readU16(descriptor, 4), height = readU16(descriptor, 6);
    if (width == 0 || height == 0 || width > kLargestSide || height > kLargestSide) return false;
    if (!reader.skip(colourTableSize(descriptor[8]))) return false;
    auto minimumCodeSize = reader.byte();
    if (!minimumCodeSize || *minimumCodeSize < 1 || *minimumCodeSize > 8) return false;
    std::vector<std::uint8_t> data;
    return readSubBlocks(reader, &data) && isFollowableLzw(*minimumCodeSize, data);
}

}  // namespace

bool looksLikeGif(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 3 && bytes[0] == 'G' && bytes[1] == 'I' && bytes[2] == 'F';
}

bool isWellFormedGif(std::span<const std::uint8_t> bytes) {
    if (!looksLikeGif(bytes)) return false;
    Reader reader(bytes);
    auto screen = reader.take(kSignatureSize + kScreenDescriptorSize);
    if (screen.empty() || !reader.skip(colourTableSize(screen[10]))) return false;
    for (;;) {
        auto introducer = reader.byte();
        if (introducer == kImageIntroducer) return isFollowableImage(reader);
        if (introducer != kExtensionIntroducer || !reader.byte() || !readSubBlocks(reader, nullptr)) return false;
    }
}
