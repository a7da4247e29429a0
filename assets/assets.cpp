/*
 * Looks files up by exact name in the embedded table and returns a span over an entry's bytes only
 * once its pack has arrived; otherwise it returns an empty span. The named getters are thin
 * wrappers over that lookup. sharpTwin finds which entry a span came from by size and content,
 * then looks up that name with _2x before the extension.
 */
#include "assets/assets.h"

#include <algorithm>
#include <string>

#include "assets/embedded.h"

namespace assets {

Bytes byName(std::string_view fileName) {
    for (std::size_t i = 0; i < embedded::kEntryCount; ++i) {
        const auto& entry = embedded::kEntries[i];
        // The first entry with the name decides; if its pack is absent the result is empty without
        // searching on.
        if (fileName == entry.name) return embedded::packArrived(entry.pack) ? Bytes{entry.data, entry.size} : Bytes{};
    }
    return {};
}

Bytes symbol(int slot) {
    // Slot 3, for example, looks up symbol3.gif.
    if (slot < 1 || slot > 9) return {};
    return byName("symbol" + std::to_string(slot) + ".gif");
}

Bytes plusPicture() { return byName("plus.gif"); }
Bytes plusHoverPicture() { return byName("plus_hover.gif"); }
Bytes minusPicture() { return byName("minus.gif"); }
Bytes minusHoverPicture() { return byName("minus_hover.gif"); }
Bytes goPicture() { return byName("go.gif"); }
Bytes goHoverPicture() { return byName("go_hover.gif"); }
Bytes centrePicture() { return byName("centre.jpg"); }
Bytes ringBackground() { return byName("ring_background.jpg"); }
Bytes windowBackground() { return byName("window_background.jpg"); }
Bytes portraitBackground() { return byName("portrait_background.jpg"); }
Bytes landscapeBackground() { return byName("landscape_background.jpg"); }
Bytes windowIcon() { return byName("icon.ico"); }
Bytes stepSound() { return byName("step.wav"); }
Bytes coinSound() { return byName("coin.wav"); }
Bytes heavyFont() { return byName("heavy.ttf"); }
Bytes chineseFont() { return byName("chinese.ttf"); }

Bytes sharpTwin(Bytes picture) {
    constexpr std::string_view kSuffix = "_2x";
    for (std::size_t i = 0; i < embedded::kEntryCount; ++i) {
        const auto& entry = embedded::kEntries[i];
        if (entry.size != picture.size() || !embedded::packArrived(entry.pack) ||
            !std::equal(picture.begin(), picture.end(), entry.data))
            continue;
        const std::string name = entry.name;
        const std::size_t dot = name.rfind('.');
        if (dot == std::string::npos) return {};
        const std::string stem = name.substr(0, dot);
        // Bytes that are already a twin give an empty span instead of a lookup with the suffix
        // doubled.
        if (stem.ends_with(kSuffix)) return {};
        return byName(stem + std::string(kSuffix) + name.substr(dot));
    }
    return {};
}

std::vector<Bytes> windowIconImages() {
    std::vector<Bytes> images;
    for (int size : {24, 48, 64, 128, 256})
        if (Bytes png = byName("icon_" + std::to_string(size) + ".png"); !png.empty()) images.push_back(png);
    return images;
}

}  // namespace assets
