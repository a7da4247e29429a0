# The build for 64-bit Windows, cross-compiled with MinGW-w64
# (cmake/toolchains/mingw-w64-x86_64.cmake) against the libraries that
# scripts/build-deps.sh builds. Included by the root CMakeLists.txt before the
# libraries are made; packaging/windows/CMakeLists.txt then adds the
# program's resources and the packages.

# Every program stands on its own: the C and C++ runtimes and the thread
# library are linked in, so that nothing but Windows' own DLLs is needed.
add_link_options(-static -static-libgcc -static-libstdc++)

# The tests are cross-built from Debian's GoogleTest sources
# (googletest), as Debian builds no Windows libraries of it.
set(LUMEKO_GOOGLETEST_SOURCES /usr/src/googletest CACHE PATH "GoogleTest's sources, for the Windows tests")

# The program's resources (packaging/windows/lumeko.rc.in) go through windres.
enable_language(RC)

# Every program of the build sits in the build folder.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
