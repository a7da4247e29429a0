#include "platform/media/ttf_text_renderer.h"

#include <map>
#include <optional>

#include "platform/media/font_finder.h"
#include "platform/media/media_owners.h"
#include "platform/media/surface_pixels.h"

namespace {
constexpr unsigned kPointsPerInch = 72;  // so that points are pixels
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
};

TtfTextRenderer::TtfTextRenderer() : library_(std::make_unique<Library>()) { fonts(TextFace::Heavy); }

TtfTextRenderer::~TtfTextRenderer() {
    for (auto& face : faces_) face.reset();  // every font closes before SDL_ttf
}

TtfTextRenderer::Fonts& TtfTextRenderer::fonts(TextFace face) {
    auto& slot = faces_[static_cast<std::size_t>(face)];
    if (!slot) slot = std::make_unique<Fonts>(Fonts{findFont(face).value_or(builtInFont(face)), {}});
    return *slot;
}

std::string TtfTextRenderer::wanted(TextFace face) { return wantedFont(face); }

std::string TtfTextRenderer::fontPath(TextFace face) { return fonts(face).file.path; }

std::string TtfTextRenderer::fontFamily(TextFace face) { return fonts(face).file.family; }

bool TtfTextRenderer::drawsBuiltInFace(TextFace face) { return fonts(face).file.path.empty(); }

Image TtfTextRenderer::render(std::string_view utf8, int pixelHeight, std::uint32_t colour, TextFace face) {
    if (utf8.empty() || pixelHeight <= 0) return {};
    Fonts& set = fonts(face);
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
    if (!font) return {};
    SDL_Color ink{static_cast<Uint8>(colour >> 16), static_cast<Uint8>(colour >> 8), static_cast<Uint8>(colour),
                  SDL_ALPHA_OPAQUE};
    SurfacePtr surface(TTF_RenderUTF8_Blended(font.get(), std::string(utf8).c_str(), ink));
    return imageFromSurface(surface.get()).value_or(Image{});
}
