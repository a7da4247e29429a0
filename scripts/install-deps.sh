#!/usr/bin/env bash
# Installs the Debian packages that are missing. Without an option: those to
# build and play the game on Linux. --web: those that build it for the
# browser (scripts/web.sh); --windows: those that cross-build it for Windows
# (scripts/windows.sh); --tests: all of these and what the tests use (Xvfb,
# Chromium, Wine, ...); --bench: those and what the benchmarks use too.
# Quick when all are there: it asks dpkg first and calls apt-get only for
# what is missing.
set -euo pipefail

what=${1:-}
case "$what" in
  "" | --web | --windows | --tests | --bench) ;;
  *) echo "usage: $0 [--web|--windows|--tests|--bench]" >&2; exit 2 ;;
esac
with() {  # with GROUP: whether the option asks for that group
  case "$1" in
    tests) [[ $what == --tests || $what == --bench ]] ;;
    *) [[ $what == "--$1" || $what == --tests || $what == --bench ]] ;;
  esac
}

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libfontconfig-dev libx11-dev
  fonts-roboto-unhinted fonts-wqy-zenhei
)
# Both other platforms build SDL2 and its libraries from Debian's source
# packages (dpkg-dev unpacks them).
if with web || with windows; then
  packages+=(dpkg-dev python3)
fi
# The site's brotli copies are made with Debian's Python module.
if with web; then
  packages+=(emscripten python3-brotli)
fi
# The Windows build: the MinGW-w64 compilers, GoogleTest's sources and NSIS
# for its installer.
if with windows; then
  packages+=(g++-mingw-w64-x86-64-posix googletest nsis)
fi
if with tests; then
  packages+=(
    libgtest-dev libgmock-dev googletest libbenchmark-dev
    python3 xvfb xserver-xephyr xauth xdotool x11-utils x11-xserver-utils imagemagick sox openbox
    pulseaudio pulseaudio-utils python3-numpy tesseract-ocr
    clang libclang-rt-dev valgrind dpkg-dev file fonts-dejavu-core fonttools
    lintian appstream desktop-file-utils piuparts debootstrap
    chromium nodejs wine64 wine
  )
  # The browser test's puppeteer-core comes through npm, which some builds
  # of nodejs carry inside (and then Debian's npm would conflict with them).
  command -v npm >/dev/null || packages+=(npm)
fi
if [[ $what == --bench ]]; then
  # The loudness meter and the plots of the rendered game's sound.
  packages+=(ffmpeg python3-matplotlib)
fi

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
source "$(dirname "$0")/apt-get.sh"
apt_get update -qq
apt_get install -y -qq --no-install-recommends "${missing[@]}"
