// Finds the faces on Windows: the fonts the game names, where Windows keeps
// them (%WINDIR%\Fonts), then the two fonts that ship beside the program
// (heavy.ttf and chinese.ttf, cut down to the characters the game shows).
#include "platform/media/font_finder.h"

#include <windows.h>

#include <algorithm>
#include <span>
#include <string>

#include "platform/system/program_file.h"

namespace {

enum class Folder { WindowsFonts, Program };

struct FontPlace {
    Folder folder;
    const wchar_t* file;
    int index;  // the face inside a collection file
    const char* family;
};

// Arial Black carries "×"; so does Roboto Black.
constexpr FontPlace kHeavyPlaces[] = {
    {Folder::WindowsFonts, L"ariblk.ttf", 0, "Arial Black"},
    {Folder::Program, L"heavy.ttf", 0, "Roboto Black"},
};

// Every Chinese Windows has one of the first three; the last ships with the game.
constexpr FontPlace kChinesePlaces[] = {
    {Folder::WindowsFonts, L"msyh.ttc", 0, "Microsoft YaHei"},
    {Folder::WindowsFonts, L"simhei.ttf", 0, "SimHei"},
    {Folder::WindowsFonts, L"simsun.ttc", 0, "SimSun"},
    {Folder::Program, L"chinese.ttf", 0, "WenQuanYi Zen Hei"},
};

std::span<const FontPlace> placesFor(TextFace face) {
    return face == TextFace::Heavy ? std::span<const FontPlace>(kHeavyPlaces)
                                   : std::span<const FontPlace>(kChinesePlaces);
}

// The folder with a closing backslash; empty when Windows does not say.
std::wstring folderPath(Folder folder) {
    wchar_t path[MAX_PATH];
    if (folder == Folder::WindowsFonts) {
        const UINT length = GetWindowsDirectoryW(path, MAX_PATH);
        if (length == 0 || length >= MAX_PATH) return {};
        return std::wstring(path, length) + L"\\Fonts\\";
    }
    const std::filesystem::path program = programFile();
    return program.empty() ? std::wstring() : program.parent_path().wstring() + L"\\";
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
    for (const FontPlace& place : placesFor(face)) {
        const std::wstring folder = folderPath(place.folder);
        if (folder.empty() || !isFile(folder + place.file)) continue;
        return FontFile{toUtf8(folder + place.file), place.index, place.family};
    }
    return std::nullopt;
}

std::string wantedFont(TextFace face) {
    std::string words;
    for (const FontPlace& place : placesFor(face)) {
        if (!words.empty()) words += ", ";
        words += place.folder == Folder::WindowsFonts ? "%WINDIR%\\Fonts\\" : "beside the program: ";
        words += toUtf8(place.file);
    }
    return words;
}
