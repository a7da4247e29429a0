// Finds the faces with fontconfig: "Arial Black" where it is installed, then
// Roboto Black, DejaVu Sans Bold and whatever sans fontconfig offers; for
// Chinese, any face fontconfig matches for simplified Chinese.
#include "platform/media/font_finder.h"

#include <memory>
#include <span>

#include <fontconfig/fontconfig.h>

namespace {

// Releases a fontconfig pattern.
struct PatternDeleter {
    void operator()(FcPattern* pattern) const noexcept { FcPatternDestroy(pattern); }
};
using FcPatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

constexpr FcChar32 kMultiplicationSign = 0x00D7;  // "×"
constexpr FcChar32 kChineseProbe = 0x786E;        // "确", on the message box's button

// What to ask fontconfig for, and what its answer must have to be taken.
struct FontWish {
    const char* family;
    int weight;
    const char* lang;         // or null
    FcChar32 mustCover;
    bool familyMustMatch;
    int minimumWeight;
};

// Debian's fonts-roboto-unhinted provides Roboto Black; DejaVu is on almost
// every Linux desktop.
constexpr FontWish kHeavyWishes[] = {
    {"Arial Black", FC_WEIGHT_BLACK, nullptr, kMultiplicationSign, true, 0},
    {"Roboto", FC_WEIGHT_BLACK, nullptr, kMultiplicationSign, true, FC_WEIGHT_BLACK},
    {"DejaVu Sans", FC_WEIGHT_BOLD, nullptr, kMultiplicationSign, true, FC_WEIGHT_BOLD},
    {"sans-serif", FC_WEIGHT_BLACK, nullptr, kMultiplicationSign, false, 0},
};

constexpr FontWish kChineseWishes[] = {
    {"sans-serif", FC_WEIGHT_REGULAR, "zh-cn", kChineseProbe, false, 0},
};

FcPatternPtr makePattern(const FontWish& wish) {
    FcPatternPtr pattern(FcPatternCreate());
    if (!pattern) return nullptr;
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(wish.family));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, wish.weight);
    FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    if (wish.lang) {
        FcLangSet* langs = FcLangSetCreate();
        FcLangSetAdd(langs, reinterpret_cast<const FcChar8*>(wish.lang));
        FcPatternAddLangSet(pattern.get(), FC_LANG, langs);  // copies the set
        FcLangSetDestroy(langs);
    }
    FcCharSet* chars = FcCharSetCreate();
    FcCharSetAddChar(chars, wish.mustCover);
    FcPatternAddCharSet(pattern.get(), FC_CHARSET, chars);  // copies the set
    FcCharSetDestroy(chars);
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    return pattern;
}

bool hasFamily(FcPattern* match, const char* family) {
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i)
        if (FcStrCmpIgnoreCase(name, reinterpret_cast<const FcChar8*>(family)) == 0) return true;
    return false;
}

bool covers(FcPattern* match, FcChar32 character) {
    FcCharSet* chars = nullptr;
    return FcPatternGetCharSet(match, FC_CHARSET, 0, &chars) == FcResultMatch && FcCharSetHasChar(chars, character);
}

int weightOf(FcPattern* match) {
    int weight = 0;
    return FcPatternGetInteger(match, FC_WEIGHT, 0, &weight) == FcResultMatch ? weight : 0;
}

// The font fontconfig matches for the wish, if it fits; with strict false,
// whatever font it returns.
std::optional<FontFile> matchFont(const FontWish& wish, bool strict) {
    FcPatternPtr pattern = makePattern(wish);
    if (!pattern) return std::nullopt;
    FcResult result = FcResultNoMatch;
    FcPatternPtr match(FcFontMatch(nullptr, pattern.get(), &result));
    FcChar8* file = nullptr;
    if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) return std::nullopt;
    if (strict && ((wish.familyMustMatch && !hasFamily(match.get(), wish.family)) ||
                   weightOf(match.get()) < wish.minimumWeight || !covers(match.get(), wish.mustCover)))
        return std::nullopt;
    FontFile font{reinterpret_cast<const char*>(file), 0, {}, {}};
    FcPatternGetInteger(match.get(), FC_INDEX, 0, &font.index);
    FcChar8* family = nullptr;
    if (FcPatternGetString(match.get(), FC_FAMILY, 0, &family) == FcResultMatch)
        font.family = reinterpret_cast<const char*>(family);
    return font;
}

std::span<const FontWish> wishesFor(TextFace face) {
    return face == TextFace::Heavy ? std::span<const FontWish>(kHeavyWishes)
                                   : std::span<const FontWish>(kChineseWishes);
}

}  // namespace

std::optional<FontFile> findFont(TextFace face) {
    std::span<const FontWish> wishes = wishesFor(face);
    for (const FontWish& wish : wishes)
        if (auto font = matchFont(wish, true)) return font;
    return matchFont(wishes.back(), false);
}

std::string wantedFont(TextFace face) {
    std::string words;
    for (const FontWish& wish : wishesFor(face)) {
        if (!words.empty()) words += ", ";
        words += wish.family;
        if (wish.lang) words += std::string(" (") + wish.lang + ")";
    }
    return words;
}
