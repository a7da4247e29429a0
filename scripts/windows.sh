#!/usr/bin/env bash
# Cross-builds the game for 64-bit Windows on Debian: the program
# (build-windows/lumeko.exe, with its icon and version in it, needing no DLL
# but Windows' own), its tests (unit_tests.exe, scenario_tests.exe), and
# its two packages:
#   build-windows/lumeko-<version>-windows-x64.zip   the program folder to unpack anywhere
#   build-windows/lumeko-<version>-windows-x64.exe   the installer (Start-menu entry, uninstaller)
#
#   scripts/windows.sh [CMAKE-ARGUMENTS...]
#
# SDL2, SDL2_image, SDL2_ttf and FreeType are built once from Debian's
# sources and cached (scripts/build-deps.sh); missing Debian packages are
# installed first. The packages' paths are the last two lines of output.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --windows
prefix=$(scripts/build-deps.sh windows | tail -n 1)

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# The libraries' package folders are found again at every configure: a tree
# kept from before scripts/build-deps.sh made them anew would otherwise go
# on linking the old ones.
cmake -S . -B build-windows \
  -USDL2_DIR -USDL2_image_DIR -USDL2_ttf_DIR -Ufreetype_DIR '-UFREETYPE_*' -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mingw-w64-x86_64.cmake \
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DLUMEKO_BENCH=OFF "${launcher[@]}" "$@" >/dev/null
cmake --build build-windows -j"$(nproc)"
(cd build-windows && cpack >/dev/null)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build-windows/CMakeCache.txt)
for package in build-windows/lumeko-"$version"-windows-x64.{zip,exe}; do
  [[ -f "$package" ]] || { echo "windows.sh: $package was not made" >&2; exit 1; }
  echo "$PWD/$package"
done
