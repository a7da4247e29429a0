// The desktop platform's services that need no display: picture decoding,
// text drawing and the audio device (on SDL's disk and dummy drivers).
#include <gtest/gtest.h>

#ifdef _WIN32
#include <process.h>
#else
#include <unistd.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "assets/assets.h"
#include "audio/sound_player.h"
#include "platform/media/font_finder.h"
#include "platform/media/sdl_image_decoder.h"
#include "platform/media/ttf_text_renderer.h"
#include "platform/sdl_audio/sdl_audio_device.h"
#include "platform/system/program_file.h"
#include "platform/system/steady_clock.h"

namespace {

using namespace std::chrono_literals;

// A 3 x 2 GIF: palette red, blue, white, black; index 2 (white) is the
// transparent one. Row 0: white, red, white; row 1: white, white, blue.
constexpr std::uint8_t kTinyGif[] = {
    'G', 'I', 'F', '8', '9', 'a', 0x03, 0x00, 0x02, 0x00, 0xF1, 0x00, 0x00,  // screen, 4-colour table
    0xFF, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00,  // red, blue, white, black
    0x21, 0xF9, 0x04, 0x01, 0x00, 0x00, 0x02, 0x00,                          // transparent index 2
    0x2C, 0x00, 0x00, 0x00, 0x00, 0x03, 0x00, 0x02, 0x00, 0x00,              // the image
    0x02, 0x03, 0x14, 0x84, 0x51, 0x00,                                      // LZW data
    0x3B,
};

// The same picture with a damaged LZW stream: after the palette index 2
// comes code 7, beyond the next free table entry (6).
constexpr std::uint8_t kGifWithACodeBeyondTheTable[] = {
    'G', 'I', 'F', '8', '9', 'a', 0x03, 0x00, 0x02, 0x00, 0xF1, 0x00, 0x00,
    0xFF, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00,
    0x21, 0xF9, 0x04, 0x01, 0x00, 0x00, 0x02, 0x00,
    0x2C, 0x00, 0x00, 0x00, 0x00, 0x03, 0x00, 0x02, 0x00, 0x00,
    0x02, 0x02, 0xD4, 0x0B, 0x00,                                            // codes 4, 2, 7, 5
    0x3B,
};

constexpr std::uint32_t kOpaqueWhite = 0xFFFFFFFF;

void appendU16(std::vector<std::uint8_t>& b, std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}

void appendU32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    appendU16(b, static_cast<std::uint16_t>(v));
    appendU16(b, static_cast<std::uint16_t>(v >> 16));
}

// A 32-bit ICO image: header, BGRA rows bottom up, an all-zero AND mask.
std::vector<std::uint8_t> iconBitmap(int size, std::uint32_t argb) {
    std::vector<std::uint8_t> b;
    appendU32(b, 40);
    appendU32(b, size);
    appendU32(b, 2 * size);  // colour rows and mask rows
    appendU16(b, 1);
    appendU16(b, 32);
    for (int i = 0; i < 6; ++i) appendU32(b, 0);
    for (int i = 0; i < size * size; ++i) appendU32(b, argb);
    std::size_t maskRow = static_cast<std::size_t>((size + 31) / 32) * 4;
    b.insert(b.end(), maskRow * size, 0);
    return b;
}

// An ICO file holding one 32-bit image per size, in the order given.
std::vector<std::uint8_t> iconFile(const std::vector<std::pair<int, std::uint32_t>>& images) {
    std::vector<std::vector<std::uint8_t>> bitmaps;
    for (const auto& [size, colour] : images) bitmaps.push_back(iconBitmap(size, colour));
    std::vector<std::uint8_t> file;
    appendU16(file, 0);
    appendU16(file, 1);
    appendU16(file, static_cast<std::uint16_t>(images.size()));
    std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        file.push_back(static_cast<std::uint8_t>(images[i].first));
        file.push_back(static_cast<std::uint8_t>(images[i].first));
        file.push_back(0);
        file.push_back(0);
        appendU16(file, 1);
        appendU16(file, 32);
        appendU32(file, static_cast<std::uint32_t>(bitmaps[i].size()));
        appendU32(file, offset);
        offset += static_cast<std::uint32_t>(bitmaps[i].size());
    }
    for (const auto& bitmap : bitmaps) file.insert(file.end(), bitmap.begin(), bitmap.end());
    return file;
}

// A WAV file of one steady level on both channels, 16-bit at 44,100 Hz.
std::vector<std::uint8_t> steadyWav(int frames, std::int16_t level) {
    std::uint32_t dataSize = static_cast<std::uint32_t>(frames) * 4;
    std::vector<std::uint8_t> b{'R', 'I', 'F', 'F'};
    appendU32(b, 36 + dataSize);
    for (char c : std::string("WAVEfmt ")) b.push_back(static_cast<std::uint8_t>(c));
    appendU32(b, 16);
    appendU16(b, 1);      // PCM
    appendU16(b, 2);      // stereo
    appendU32(b, kMixRate);
    appendU32(b, kMixRate * 4);
    appendU16(b, 4);      // bytes per frame
    appendU16(b, 16);     // bits per sample
    for (char c : std::string("data")) b.push_back(static_cast<std::uint8_t>(c));
    appendU32(b, dataSize);
    for (int i = 0; i < 2 * frames; ++i) appendU16(b, static_cast<std::uint16_t>(level));
    return b;
}

std::vector<std::int16_t> readSamples(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
}

bool hasInk(const Image& image) {
    for (std::uint32_t p : image.pixels)
        if (p >> 24) return true;
    return false;
}

#ifdef _WIN32
// The C library's own calls, which change Windows' copy too, where SDL reads.
void setVariable(const char* name, const char* value) { _putenv_s(name, value); }
void unsetVariable(const char* name) { _putenv_s(name, ""); }
int processId() { return _getpid(); }
#else
void setVariable(const char* name, const char* value) { setenv(name, value, 1); }
void unsetVariable(const char* name) { unsetenv(name); }
int processId() { return getpid(); }
#endif

// Sets an environment variable for one test and restores it after.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setVariable(name, value.c_str());
    }
    ~ScopedEnv() {
        if (old_) setVariable(name_, old_->c_str());
        else unsetVariable(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

}  // namespace

// ---- SdlImageDecoder --------------------------------------------------------

TEST(SdlImageDecoder, DrawsTheTransparentIndexOfAGifAsOpaqueWhite) {
    SdlImageDecoder decoder;
    auto image = decoder.decode(kTinyGif);
    ASSERT_TRUE(image) << "expected the GIF to decode";
    ASSERT_EQ(image->width, 3);
    ASSERT_EQ(image->height, 2);
    EXPECT_EQ(image->at(0, 0), kOpaqueWhite) << std::hex << "got " << image->at(0, 0);
    EXPECT_EQ(image->at(1, 0), rgb(255, 0, 0)) << std::hex << "got " << image->at(1, 0);
    EXPECT_EQ(image->at(1, 1), kOpaqueWhite) << std::hex << "got " << image->at(1, 1);
    EXPECT_EQ(image->at(2, 1), rgb(0, 0, 255)) << std::hex << "got " << image->at(2, 1);
}

TEST(SdlImageDecoder, DecodesTheFirstSymbolAsAnOpaqueFigureOnWhite) {
    auto bytes = assets::symbol(1);
    if (bytes.empty()) GTEST_SKIP() << "symbol1.gif is not built in yet";
    auto image = SdlImageDecoder().decode(bytes);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 80);
    EXPECT_EQ(image->height, 80);
    EXPECT_EQ(image->at(0, 0), kOpaqueWhite) << std::hex << "got " << image->at(0, 0);
    for (std::uint32_t p : image->pixels) ASSERT_EQ(p >> 24, 0xFFu) << "expected every pixel opaque";
}

TEST(SdlImageDecoder, DecodesJpegFromMemory) {
    auto bytes = assets::centrePicture();
    if (bytes.empty()) GTEST_SKIP() << "centre.jpg is not built in yet";
    auto image = SdlImageDecoder().decode(bytes);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 255);
    EXPECT_EQ(image->height, 170);
}

TEST(SdlImageDecoder, GivesNothingForBytesThatAreNoPicture) {
    SdlImageDecoder decoder;
    const std::vector<std::vector<std::uint8_t>> cases = {
        {},
        {'h', 'e', 'l', 'l', 'o'},
        {'G', 'I', 'F', '8', '9', 'a', 0xFF, 0xFF, 0xFF, 0xFF},  // a GIF header and nothing else
        {0xFF, 0xD8, 0xFF, 0xE0, 0x00},                          // a JPEG that breaks off
        {0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x20},              // an ICO that breaks off
        {std::begin(kGifWithACodeBeyondTheTable), std::end(kGifWithACodeBeyondTheTable)},
    };
    for (const auto& bytes : cases) {
        EXPECT_FALSE(decoder.decode(bytes)) << "expected nothing for " << bytes.size() << " bytes";
        EXPECT_TRUE(decoder.decodeIcons(bytes).empty()) << "expected no icons for " << bytes.size() << " bytes";
    }
}

TEST(SdlImageDecoder, SurvivesEveryCutOfAGif) {
    SdlImageDecoder decoder;
    std::span<const std::uint8_t> gif(kTinyGif);
    for (std::size_t n = 0; n < gif.size(); ++n) decoder.decode(gif.first(n));
    std::vector<std::uint8_t> scrambled(std::begin(kTinyGif), std::end(kTinyGif));
    for (std::size_t i = 6; i < scrambled.size(); ++i) {
        scrambled[i] ^= 0xA5;
        decoder.decode(scrambled);
    }
}

// SDL_image's own GIF decoder crashes on some damaged LZW streams; the
// decoder must refuse them instead.
TEST(SdlImageDecoder, SurvivesDamagedCopiesOfTheBuiltInPictures) {
    const std::vector<assets::Bytes> originals = {assets::symbol(1), assets::goPicture(), assets::windowIcon(),
                                                  assets::centrePicture()};
    for (const auto& original : originals)
        if (original.empty()) GTEST_SKIP() << "the pictures are not built in yet";
    constexpr unsigned kSeed = 12345;
    SCOPED_TRACE(testing::Message() << "seed " << kSeed);
    std::mt19937 random(kSeed);
    SdlImageDecoder decoder;
    for (int round = 0; round < 400; ++round) {
        const auto& original = originals[round % originals.size()];
        std::vector<std::uint8_t> bytes(original.begin(), original.end());
        for (int flips = 1 + random() % 8; flips > 0; --flips) bytes[random() % bytes.size()] = static_cast<std::uint8_t>(random());
        if (random() % 3 == 0) bytes.resize(random() % bytes.size());
        decoder.decode(bytes);
        decoder.decodeIcons(bytes);
    }
}

TEST(SdlImageDecoder, GivesEveryImageOfAnIconLargestFirst) {
    auto icons = SdlImageDecoder().decodeIcons(iconFile({{16, 0xFF102030}, {32, 0x80405060}}));
    ASSERT_EQ(icons.size(), 2u);
    EXPECT_EQ(icons[0].width, 32);
    EXPECT_EQ(icons[1].width, 16);
    EXPECT_EQ(icons[0].at(5, 5), 0x80405060u) << std::hex << "got " << icons[0].at(5, 5);
    EXPECT_EQ(icons[1].at(5, 5), 0xFF102030u) << std::hex << "got " << icons[1].at(5, 5);
}

TEST(SdlImageDecoder, DecodesAllSixImagesOfTheWindowIcon) {
    auto bytes = assets::windowIcon();
    if (bytes.empty()) GTEST_SKIP() << "icon.ico is not built in yet";
    auto icons = SdlImageDecoder().decodeIcons(bytes);
    ASSERT_EQ(icons.size(), 6u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(icons[i].width, 32) << "image " << i;
    for (int i = 3; i < 6; ++i) EXPECT_EQ(icons[i].width, 16) << "image " << i;
}

// ---- TtfTextRenderer --------------------------------------------------------

// The tests' Linux machine has Roboto Black (scripts/install-deps.sh), which
// fontconfig must find. On Windows Arial Black is taken where it is installed;
// the Windows tests run in a Wine of their own with no fonts at all, where the
// built-in face takes its place.
TEST(TtfTextRenderer, FindsAHeavyFontOrTakesTheBuiltInOne) {
    TtfTextRenderer text;
#ifndef _WIN32
    ASSERT_FALSE(text.drawsBuiltInFace(TextFace::Heavy));
#endif
    if (text.drawsBuiltInFace(TextFace::Heavy)) {
        EXPECT_TRUE(text.fontPath().empty()) << text.fontPath();
        EXPECT_FALSE(text.fontFamily(TextFace::Heavy).empty());
    } else {
        EXPECT_TRUE(std::filesystem::exists(text.fontPath())) << text.fontPath();
    }
}

TEST(TtfTextRenderer, RendersAHundredAtFortyEightPixels) {
    TtfTextRenderer text;
    Image image = text.render("100", 48, rgb(255, 255, 0), TextFace::Heavy);
    ASSERT_FALSE(image.empty()) << "font " << text.fontPath();
    // The em is 48 pixels; the line adds the ascent above the digits and the
    // descent below them.
    EXPECT_GE(image.height, 48);
    EXPECT_LE(image.height, 72);
    EXPECT_GT(image.width, 48);
    EXPECT_LT(image.width, 3 * 48);
    ASSERT_TRUE(hasInk(image));
    for (std::uint32_t p : image.pixels)
        if (p >> 24 == 0xFF) {
            ASSERT_EQ(p, rgb(255, 255, 0)) << std::hex << "expected the ink colour, got " << p;
        }
}

TEST(TtfTextRenderer, MakesTheDigitsTallerAtALargerHeight) {
    TtfTextRenderer text;
    Image small = text.render("×50", 12, rgb(0, 0, 0), TextFace::Heavy);
    Image large = text.render("×50", 24, rgb(0, 0, 0), TextFace::Heavy);
    ASSERT_FALSE(small.empty());
    EXPECT_NEAR(large.height, 2 * small.height, 3);
}

TEST(TtfTextRenderer, RendersNothingForAnEmptyText) {
    TtfTextRenderer text;
    EXPECT_TRUE(text.render("", 20, rgb(0, 0, 0), TextFace::Heavy).empty());
    EXPECT_TRUE(text.render("1", 0, rgb(0, 0, 0), TextFace::Heavy).empty());
}

TEST(TtfTextRenderer, TheChineseFaceDrawsTheMessageBoxText) {
    TtfTextRenderer text;
    Image image = text.render("你没有游戏币了，确定后送你100个游戏币！。", 14, rgb(0, 0, 0), TextFace::Chinese);
    ASSERT_FALSE(image.empty()) << "font " << text.fontPath();
    EXPECT_TRUE(hasInk(image));
    EXPECT_GT(image.width, 20 * 10);
}

// A font file of the machine that cannot draw the box's text: gone, noise,
// or a face without its characters. The face built into the program draws
// the text instead, the same pixels as where it is the only face, and one
// line on the standard error says so however often it is drawn.
TEST(TtfTextRenderer, DrawsWithTheBuiltInFaceWhereTheMachinesFontFails) {
    const auto folder = std::filesystem::temp_directory_path() / ("lumeko_fonts_" + std::to_string(processId()));
    std::filesystem::create_directories(folder);
    const auto write = [&](const char* name, std::span<const std::uint8_t> bytes) {
        std::ofstream(folder / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return (folder / name).string();
    };
    std::vector<std::uint8_t> noise(4096);
    std::mt19937 random(7);
    std::generate(noise.begin(), noise.end(), [&] { return static_cast<std::uint8_t>(random()); });
    const FontFile heavy = builtInFont(TextFace::Heavy), chinese = builtInFont(TextFace::Chinese);
    struct Case {
        const char* what;
        std::string path;
    };
    const Case cases[] = {
        {"a file that is gone", (folder / "gone.ttf").string()},
        {"noise", write("noise.ttf", noise)},
        {"a face without the characters", write("latin.ttf", heavy.builtIn)},
    };
    const char* text = "确定";
    TtfTextRenderer builtIn(FontNotes::Quiet, {heavy, chinese});
    const Image expected = builtIn.render(text, 14, rgb(255, 255, 255), TextFace::Chinese);
    ASSERT_TRUE(hasInk(expected));
    for (const Case& c : cases) {
        TtfTextRenderer renderer(FontNotes::Quiet, {heavy, FontFile{c.path, 0, "Machine", {}}});
        testing::internal::CaptureStderr();
        const Image first = renderer.render(text, 14, rgb(255, 255, 255), TextFace::Chinese);
        const Image again = renderer.render(text, 16, rgb(255, 255, 255), TextFace::Chinese);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(first.width, expected.width) << c.what;
        EXPECT_EQ(first.height, expected.height) << c.what;
        EXPECT_TRUE(first.pixels == expected.pixels) << c.what << ": not the built-in face's pixels";
        EXPECT_TRUE(hasInk(again)) << c.what;
        EXPECT_TRUE(renderer.drawsBuiltInFace(TextFace::Chinese)) << c.what;
        const std::string line = "the message box is drawn in the built-in WenQuanYi Zen Hei";
        EXPECT_NE(said.find(line), std::string::npos) << c.what << ": " << said;
        EXPECT_EQ(said.find(line), said.rfind(line)) << c.what << ": said more than once: " << said;
        EXPECT_NE(said.find(c.path), std::string::npos) << c.what << ": the file is not named: " << said;
    }
    std::filesystem::remove_all(folder);
}

// ---- SdlAudioDevice ---------------------------------------------------------

TEST(SdlAudioDevice, WritesWhatTheMixerPlaysToTheDiskDriver) {
    auto file = std::filesystem::temp_directory_path() / ("lumeko_disk_audio_" + std::to_string(processId()) + ".raw");
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv output("SDL_DISKAUDIOFILE", file.string());
    constexpr std::int16_t kLevel = 8192;  // a quarter of full scale, below the limiter's ceiling
    SdlAudioDevice device;
    std::vector<std::int16_t> samples;
    {
        SoundPlayer player(&device);
        ASSERT_TRUE(player.hasDevice()) << "expected the disk driver to open";
        ASSERT_TRUE(player.playSound(steadyWav(kMixRate, kLevel)));
        // The driver writes in real time, one block of 2 KiB about every
        // 12 ms, silence until the sound starts. On a loaded machine (a
        // sanitizer's tree beside other work) its thread can start the
        // sound a good part of a second late: the file is read once it
        // holds a second, the length of the sound itself.
        constexpr std::uintmax_t kWanted = std::uintmax_t{kMixRate} * 4;
        auto giveUp = std::chrono::steady_clock::now() + 5s;
        while (!(std::filesystem::exists(file) && std::filesystem::file_size(file) >= kWanted) &&
               std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(5ms);
    }
    EXPECT_FALSE(device.isOpen()) << "expected the player to close the device";
    // Read once the driver has closed it: on Windows SDL writes the file
    // without sharing it.
    samples = readSamples(file);
    std::filesystem::remove(file);

    auto first = std::find_if(samples.begin(), samples.end(), [](std::int16_t s) { return s != 0; });
    ASSERT_GE(samples.end() - first, 2 * 2048) << "expected 2048 frames of sound, got " << (samples.end() - first) / 2;
    for (auto s = first; s != first + 2 * 2048; ++s)
        ASSERT_NEAR(*s, kLevel * kMasterGain, 2) << "sample " << (s - samples.begin());
}

TEST(SdlAudioDevice, OpensAndClosesTwiceOnTheDummyDriver) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    Mixer mixer;
    SdlAudioDevice device;
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(device.open(mixer)) << "round " << round;
        EXPECT_TRUE(device.isOpen());
        device.close();
        EXPECT_FALSE(device.isOpen());
    }
}

TEST(SdlAudioDevice, ReportsNoDeviceWhenTheDriverDoesNotExist) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    Mixer mixer;
    SdlAudioDevice device;
    EXPECT_FALSE(device.open(mixer));
    EXPECT_FALSE(device.isOpen());
}

// ---- SteadyClock --------------------------------------------------------------

TEST(SteadyClock, NeverGoesBack) {
    SteadyClock clock;
    auto first = clock.now();
    EXPECT_GE(clock.now(), first);
    EXPECT_GT(first, 0ns);
}

// However the system rounds its timers, a sleep never ends before its moment.
TEST(SteadyClock, SleepsUntilTheMomentAndNeverWakesEarly) {
    SteadyClock clock;
    for (std::chrono::nanoseconds wait : {0ns, 1ns, 50000ns, 999000ns, 1000000ns, 1500000ns, 3000000ns}) {
        const auto until = clock.now() + wait;
        sleepUntil(until);
        EXPECT_GE(clock.now(), until) << "after a sleep of " << wait.count() << " ns";
    }
}

// ---- programFile --------------------------------------------------------------

TEST(ProgramFile, NamesThisTestProgram) {
    const std::filesystem::path file = programFile();
    EXPECT_TRUE(file.is_absolute()) << file;
    EXPECT_TRUE(std::filesystem::is_regular_file(file)) << file;
    EXPECT_EQ(file.stem(), "unit_tests") << file;
}
