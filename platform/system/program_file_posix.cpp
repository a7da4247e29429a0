/*
 * Reads the /proc/self/exe link for the program's path, giving an empty path when reading fails.
 */
#include "platform/system/program_file.h"

#include <system_error>

std::filesystem::path programFile() {
    std::error_code error;
    std::filesystem::path file = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : file;
}
