// The program file on Windows: the path of the module that started the
// process, however long it is.
#include "platform/system/program_file.h"

#include <windows.h>

#include <string>

std::filesystem::path programFile() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        if (length < path.size()) return std::filesystem::path(path.substr(0, length));
        path.resize(path.size() * 2);  // cut short: try again with more room
    }
}
