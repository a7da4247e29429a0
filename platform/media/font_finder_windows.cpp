// Finds the faces on Windows: the fonts the game names, where Windows keeps
// them (%WINDIR%\Fonts). Where none is there, the game draws with the faces
// built into it.
#include "platform/media/font_finder.h"

#include <windows.h>

#include <algorithm>
#include <span>
#include <string>

namespace {

struct FontPlace {
    const wchar_t* file;
    int index;  // the face inside a collection file
    const char* family;
};

// Arial Black carries "×".
constexpr FontPlace kHeavyPlaces[] = {
    {L"ariblk.ttf", 0, "Arial Black"},
};

// Every Chinese Windows has one of these.
constexpr FontPlace kChinesePlaces[] = {
    {L"msyh.ttc", 0, "Microsoft YaHei"},
    {L"simhei.ttf", 0, "SimHei"},
    {L"simsun.ttc", 0, "SimSun"},
};

std::span<const FontPlace> placesFor(TextFace face) {
    return face == TextFace::Heavy ? std::span<const FontPlace>(kHeavyPlaces)
                                   : std::span<const FontPlace>(kChinesePlaces);
}

// Windows' font folder with a closing backslash; empty when Windows does not say.
std::wstring fontFolder() {
    wchar_t path[MAX_PATH];
    const UINT length = GetWindowsDirectoryW(path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return {};
    return std::wstring(path, length) + L"\\Fonts\\";
}

// SDL opens files by UTF-8 names.
std::string toUtf8(const std::wstring& wide) {
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                                           nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(std::max(length, 0)), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), length, nullptr,
                        nullptr);
    return utf8;
}

bool isFile(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

std::optional<FontFile> findFont(TextFace face) {
    const std::wstring folder = fontFolder();
    if (folder.empty()) return std::nullopt;
    for (const FontPlace& place : placesFor(face))
        if (isFile(folder + place.file)) return FontFile{toUtf8(folder + place.file), place.index, place.family, {}};
    return std::nullopt;
}

std::string wantedFont(TextFace face) {
    std::string words;
    for (const FontPlace& place : placesFor(face)) {
        if (!words.empty()) words += ", ";
        words += "%WINDIR%\\Fonts\\" + toUtf8(place.file);
    }
    return words;
}
