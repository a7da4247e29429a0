// Which byte strings count as playable WAV files, and what is read from them.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "audio/wav.h"
#include "tests/support/byte_writing.h"
#include "text/byte_string.h"

namespace {

// Copies exactly four bytes and no terminator, into bytes that must already reach at + 4.
void putTag(ByteString& bytes, std::size_t at, const char* tag) {
    std::memcpy(bytes.data() + at, tag, 4);
}

// The header is sized first so the tag and size are written into bytes that exist; no pad byte
// follows an odd body.
void appendChunk(ByteString& bytes, const char* tag, const ByteString& body) {
    const std::size_t at = bytes.size();
    bytes.resize(at + 8);
    putTag(bytes, at, tag);
    putU32(bytes, at + 4, static_cast<std::uint32_t>(body.size()));
    bytes.insert(bytes.end(), body.begin(), body.end());
}

// A 16-byte PCM format body with encoding 1; for 44100 Hz, 2 channels, 16 bits the byte rate is
// 44100 * 2 * 16 / 8 = 176400 and the block align is 4.
ByteString formatBody(std::uint32_t rate, std::uint16_t channels, std::uint16_t bits) {
    ByteString body(16);
    putU16(body, 0, 1);
    putU16(body, 2, channels);
    putU32(body, 4, rate);
    putU32(body, 8, rate * channels * bits / 8);
    putU16(body, 12, static_cast<std::uint16_t>(channels * bits / 8));
    putU16(body, 14, bits);
    return body;
}

// "RIFF", the file length less 8, "WAVE", then the given chunks.
ByteString riffFile(const std::function<void(ByteString&)>& addChunks) {
    ByteString bytes(12);
    putTag(bytes, 0, "RIFF");
    putTag(bytes, 8, "WAVE");
    addChunks(bytes);
    // The size is written last, once every chunk is in; the canonical file is 60 bytes, so it
    // reads 52.
    putU32(bytes, 4, static_cast<std::uint32_t>(bytes.size() - 8));
    return bytes;
}

// Eight 16-bit samples, two to a frame.
const ByteString kSamples = {1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 7, 0, 8, 0};  // four stereo frames

// The canonical layout: "fmt " at 12, "data" at 36, samples from 44.
ByteString canonicalWav() {
    // Header at 0, fmt header at 12 with its size at 16 and body at 20 to 35, data header at 36
    // with its size at 40, samples at 44.
    return riffFile([](ByteString& b) {
        appendChunk(b, "fmt ", formatBody(44100, 2, 16));
        appendChunk(b, "data", kSamples);
    });
}

// Only meaningful when part points into bytes; the tests use it to check that the samples are read
// where they lie in the input.
std::size_t offsetIn(const ByteString& bytes, std::span<const std::uint8_t> part) {
    return static_cast<std::size_t>(part.data() - bytes.data());
}

TEST(ParseWav, ReadsTheFormatAndSamplesOfACanonicalFile) {
    const ByteString bytes = canonicalWav();
    ASSERT_EQ(bytes.size(), 44u + kSamples.size());
    const auto wav = parseWav(bytes);
    ASSERT_TRUE(wav.has_value());
    EXPECT_EQ(wav->format.encoding, 1);
    EXPECT_EQ(wav->format.channels, 2);
    EXPECT_EQ(wav->format.sampleRate, 44100u);
    EXPECT_EQ(wav->format.byteRate, 176400u);
    EXPECT_EQ(wav->format.blockAlign, 4);
    EXPECT_EQ(wav->format.bitsPerSample, 16);
    EXPECT_EQ(offsetIn(bytes, wav->samples), 44u);
    EXPECT_EQ(wav->samples.size(), kSamples.size());
}

struct RefusalCase {
    const char* what;
    std::function<ByteString()> make;
};

// Takes bytes by value, so each case changes its own fresh file.
ByteString withU32(ByteString bytes, std::size_t at, std::uint32_t value) {
    putU32(bytes, at, value);
    return bytes;
}

ByteString withTag(ByteString bytes, std::size_t at, const char* tag) {
    putTag(bytes, at, tag);
    return bytes;
}

// Offsets refer to canonicalWav: 4 is the RIFF size, 12 and 36 the chunk tags, 16 and 40 their
// sizes; a RIFF size of 24 ends the walk at 8 + 24 = 32, before the data header at 36.
const RefusalCase kRefusals[] = {
    {"empty", [] { return ByteString{}; }},
    {"35 bytes", [] { return withLength(canonicalWav(), 35); }},
    {"not RIFF", [] { return withTag(canonicalWav(), 0, "RIFX"); }},
    {"not WAVE", [] { return withTag(canonicalWav(), 8, "AVI "); }},
    {"no data chunk", [] { return withTag(canonicalWav(), 36, "date"); }},
    {"no fmt chunk", [] { return withTag(canonicalWav(), 12, "fmt_"); }},
    {"data chunk declared empty", [] { return withU32(canonicalWav(), 40, 0); }},
    {"data chunk with no bytes left", [] { return withLength(canonicalWav(), 44); }},
    {"RIFF size ending the walk before the data chunk", [] { return withU32(canonicalWav(), 4, 24); }},
    {"RIFF size of zero", [] { return withU32(canonicalWav(), 4, 0); }},
    // 12 + 8 + 0xFFFFFFF8 wraps to 12 in 32 bits: the walk must not come back.
    {"chunk size that wraps around",
     [] {
         return riffFile([](ByteString& b) {
             appendChunk(b, "LIST", ByteString(24));
             // The LIST header sits at 12, so its size field is at 16; 0xFFFFFFF8 overwrites the
             // 24 appendChunk wrote.
             putU32(b, 16, 0xFFFFFFF8u);
             appendChunk(b, "fmt ", formatBody(44100, 2, 16));
             appendChunk(b, "data", kSamples);
         });
     }},
    {"fmt chunk claiming 4 GB", [] { return withU32(canonicalWav(), 16, 0xFFFFFFFFu); }},
};

TEST(ParseWav, RefusesWhatIsNotAPlayableWavFile) {
    for (const auto& c : kRefusals) EXPECT_FALSE(parseWav(c.make()).has_value()) << c.what;
}

TEST(ParseWav, CutsADataChunkThatRunsPastTheEnd) {
    // The data size claims 0xFFFFFFFF, and the samples are expected cut to the 16 bytes that are
    // really there.
    const ByteString bytes = withU32(canonicalWav(), 40, 0xFFFFFFFFu);
    const auto wav = parseWav(bytes);
    ASSERT_TRUE(wav.has_value());
    EXPECT_EQ(offsetIn(bytes, wav->samples), 44u);
    EXPECT_EQ(wav->samples.size(), kSamples.size());
}

TEST(ParseWav, WalksOtherChunksWithoutPadBytes) {
    const ByteString bytes = riffFile([](ByteString& b) {
        // LIST occupies 12 to 22, so the data header is at 23 and its samples at 31; fmt after
        // data is still found.
        appendChunk(b, "LIST", {'a', 'b', 'c'});  // odd: the next chunk follows at once
        appendChunk(b, "data", kSamples);
        appendChunk(b, "fmt ", formatBody(22050, 1, 8));
    });
    const auto wav = parseWav(bytes);
    ASSERT_TRUE(wav.has_value());
    EXPECT_EQ(wav->format.sampleRate, 22050u);
    EXPECT_EQ(wav->format.channels, 1);
    EXPECT_EQ(offsetIn(bytes, wav->samples), 12u + 11u + 8u);
}

TEST(ParseWav, AcceptsARiffSizeLargerThanTheFile) {
    // A RIFF size of 0xFFFFFFFF claims more than the 60 bytes there are, and the file is still
    // accepted.
    EXPECT_TRUE(parseWav(withU32(canonicalWav(), 4, 0xFFFFFFFFu)).has_value());
}

TEST(ParseWav, StopsWalkingOnceBothChunksAreSeen) {
    ByteString bytes = canonicalWav();
    // A chunk header claiming 0xFFFFFFFF bytes after data; acceptance shows it is never looked at.
    const ByteString trailer = {'j', 'u', 'n', 'k', 0xFF, 0xFF, 0xFF, 0xFF};
    bytes.insert(bytes.end(), trailer.begin(), trailer.end());
    const auto wav = parseWav(bytes);
    ASSERT_TRUE(wav.has_value());
    EXPECT_EQ(wav->samples.size(), kSamples.size());
}

}  // namespace
