// Where the program file itself is, as the system says: the program makes
// its folder the current folder at start, and on Windows finds the fonts it
// carries beside it. program_file_posix.cpp reads /proc/self/exe;
// program_file_windows.cpp asks Windows.
#pragma once

#include <filesystem>

// The program file's full path; empty when the system does not say.
std::filesystem::path programFile();
