# The build for 64-bit Windows, cross-compiled with MinGW-w64
# (cmake/toolchains/mingw-w64-x86_64.cmake) against the libraries that
# scripts/build-deps.sh builds. Included by the root CMakeLists.txt before the
# libraries are made; platform/windows/CMakeLists.txt then adds the Windows
# implementations, the program's resources and the packages.

# Their Windows twins are in platform/windows/.
list(APPEND LUMEKO_LEFT_OUT_SOURCES
     platform/system/steady_clock.cpp     # steady_clock.cpp
     platform/system/program_file.cpp     # program_file.cpp
     platform/sdl/x11_image_sink.cpp      # no_x11_image_sink.cpp
     platform/sdl/x11_window_hints.cpp    # window_frame.cpp
     platform/sdl/x11_desktop_dpi.cpp     # desktop_dpi.cpp
     platform/sdl/x11_screen_watch.cpp    # screen_watch.cpp
     app/standard_streams.cpp)            # standard_streams.cpp

# Every program stands on its own: the C and C++ runtimes and the thread
# library are linked in, so that nothing but Windows' own DLLs is needed.
add_link_options(-static -static-libgcc -static-libstdc++)

# The tests are cross-built from Debian's GoogleTest sources
# (googletest), as Debian builds no Windows libraries of it.
set(LUMEKO_GOOGLETEST_SOURCES /usr/src/googletest CACHE PATH "GoogleTest's sources, for the Windows tests")

# The program's resources (platform/windows/lumeko.rc) go through windres.
enable_language(RC)

# Every program of the build sits in the build folder.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
