// Environment variables for SDL to read, set the same way on Linux and on
// Windows (where the C library's _putenv_s also changes Windows' own copy,
// which SDL reads there).
#pragma once

#include <cstdlib>

inline void setEnvironment(const char* name, const char* value) {
#ifdef _WIN32
    _putenv_s(name, value);
#else
    setenv(name, value, 1);
#endif
}

// The file that swallows whatever is written to it.
#ifdef _WIN32
constexpr const char* kNullDevice = "NUL";
#else
constexpr const char* kNullDevice = "/dev/null";
#endif
