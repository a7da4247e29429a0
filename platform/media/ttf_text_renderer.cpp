#include "platform/media/ttf_text_renderer.h"

#include <cstdio>
#include <map>
#include <optional>
#include <string_view>

#include "platform/media/font_finder.h"
#include "platform/media/media_owners.h"
#include "platform/media/surface_pixels.h"

namespace {

constexpr unsigned kPointsPerInch = 72;  // so that points are pixels

// The first character of a UTF-8 text that the font has no glyph for. A
// byte that starts no character well, and the replacement character a text
// that could not be converted shows, are left to SDL_ttf as they are.
std::optional<char32_t> firstMissing(TTF_Font* font, std::string_view utf8) {
    for (std::size_t at = 0; at < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[at]);
        const std::size_t length = lead < 0x80         ? 1
                                   : lead >> 5 == 0x6  ? 2
                                   : lead >> 4 == 0xE  ? 3
                                   : lead >> 3 == 0x1E ? 4
                                                       : 0;
        if (length == 0 || at + length > utf8.size()) return std::nullopt;
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t i = 1; i < length; ++i) code = code << 6 | (static_cast<unsigned char>(utf8[at + i]) & 0x3F);
        if (code > 0x20 && code != 0xFFFD && !TTF_GlyphIsProvided32(font, code)) return code;
        at += length;
    }
    return std::nullopt;
}

}  // namespace

// SDL_ttf stays open while a renderer lives; the library counts the calls.
struct TtfTextRenderer::Library {
    Library() {
        if (TTF_Init() != 0) throw PlatformError(std::string("cannot start SDL_ttf: ") + TTF_GetError());
    }
    ~Library() { TTF_Quit(); }
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;
};

struct TtfTextRenderer::Fonts {
    FontFile file;                     // an empty path: the built-in face
    std::map<int, FontPtr> byHeight;   // pixel height -> the font opened at it
    bool toldFailing = false;          // the built-in face failed, and the standard error was told
};

TtfTextRenderer::TtfTextRenderer(FontNotes notes) : notes_(notes), library_(std::make_unique<Library>()) {
    fonts(TextFace::Heavy);
}

TtfTextRenderer::TtfTextRenderer(FontNotes notes, const std::array<FontFile, 2>& files)
    : notes_(notes), library_(std::make_unique<Library>()) {
    for (std::size_t face = 0; face < files.size(); ++face)
        faces_[face] = std::make_unique<Fonts>(Fonts{files[face], {}});
}

TtfTextRenderer::~TtfTextRenderer() {
    for (auto& face : faces_) face.reset();  // every font closes before SDL_ttf
}

TtfTextRenderer::Fonts& TtfTextRenderer::fonts(TextFace face) {
    auto& slot = faces_[static_cast<std::size_t>(face)];
    if (slot) return *slot;
    slot = std::make_unique<Fonts>(Fonts{findFont(face).value_or(builtInFont(face)), {}});
    if (notes_ == FontNotes::OnStandardError && slot->file.path.empty())
        std::fprintf(stderr, "lumeko: no %sfont found (looked for: %s); the %s drawn in the built-in %s\n",
                     face == TextFace::Heavy ? "" : "Chinese ", wantedFont(face).c_str(),
                     face == TextFace::Heavy ? "labels are" : "message box is", slot->file.family.c_str());
    return *slot;
}

std::string TtfTextRenderer::wanted(TextFace face) { return wantedFont(face); }

std::string TtfTextRenderer::fontPath(TextFace face) { return fonts(face).file.path; }

std::string TtfTextRenderer::fontFamily(TextFace face) { return fonts(face).file.family; }

bool TtfTextRenderer::drawsBuiltInFace(TextFace face) { return fonts(face).file.path.empty(); }

Image TtfTextRenderer::render(std::string_view utf8, int pixelHeight, std::uint32_t colour, TextFace face) {
    if (utf8.empty() || pixelHeight <= 0) return {};
    Fonts& set = fonts(face);
    const std::string text(utf8);
    std::string failure;
    if (Image drawn = draw(set, face, text, pixelHeight, colour, failure); !drawn.empty() || failure.empty())
        return drawn;
    if (set.file.path.empty()) {  // even the built-in face failed (a damaged program): nothing more to try
        if (!set.toldFailing)
            std::fprintf(stderr, "lumeko: cannot draw with the built-in %s (%s)\n", set.file.family.c_str(),
                         failure.c_str());
        set.toldFailing = true;
        return {};
    }
    // The machine's font went away (deleted, or no file descriptor left to
    // read it with) or cannot draw this text: the face built into the
    // program draws it from now on, the same letters.
    std::fprintf(stderr, "lumeko: cannot draw with the font %s (%s); the %s drawn in the built-in %s from now on\n",
                 set.file.path.c_str(), failure.c_str(), face == TextFace::Heavy ? "labels are" : "message box is",
                 builtInFont(face).family.c_str());
    set = Fonts{builtInFont(face), {}};
    return draw(set, face, text, pixelHeight, colour, failure);
}

// The text in the set's face; empty with the reason in failure when the
// font cannot be opened at the height, lacks one of the text's characters
// or cannot render them.
Image TtfTextRenderer::draw(Fonts& set, TextFace face, const std::string& text, int pixelHeight, std::uint32_t colour,
                            std::string& failure) {
    FontPtr& font = set.byHeight[pixelHeight];
    if (!font) {
        if (!set.file.path.empty())
            font.reset(TTF_OpenFontIndexDPI(set.file.path.c_str(), pixelHeight, set.file.index, kPointsPerInch,
                                            kPointsPerInch));
        else  // SDL_ttf reads the bytes in place; they live as long as the program
            font.reset(TTF_OpenFontIndexDPIRW(SDL_RWFromConstMem(set.file.builtIn.data(),
                                                                 static_cast<int>(set.file.builtIn.size())),
                                              1, pixelHeight, set.file.index, kPointsPerInch, kPointsPerInch));
        // The Chinese faces at hand come in one regular weight; emboldened,
        // they match the game's heavy lettering.
        if (font && face == TextFace::Chinese) TTF_SetFontStyle(font.get(), TTF_STYLE_BOLD);
    }
    if (!font) {
        failure = TTF_GetError();
        set.byHeight.erase(pixelHeight);
        return {};
    }
    // The built-in faces carry every character the game shows; what they
    // lack, they draw as a box.
    const std::optional<char32_t> missing = set.file.path.empty() ? std::nullopt : firstMissing(font.get(), text);
    if (missing) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(*missing));
        failure = std::string("it has no ") + hex;
        return {};
    }
    SDL_Color ink{static_cast<Uint8>(colour >> 16), static_cast<Uint8>(colour >> 8), static_cast<Uint8>(colour),
                  SDL_ALPHA_OPAQUE};
    SurfacePtr surface(TTF_RenderUTF8_Blended(font.get(), text.c_str(), ink));
    if (!surface) {
        failure = TTF_GetError();
        return {};
    }
    return imageFromSurface(surface.get()).value_or(Image{});
}
