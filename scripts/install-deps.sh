#!/usr/bin/env bash
# Installs the Debian packages that are missing: those to build and play the
# game, with --tests also those that the tests use, and with --bench those
# and what the benchmarks use too. Quick when all are there: it asks dpkg
# first and calls apt-get only for what is missing.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libfontconfig-dev libx11-dev
  fonts-roboto-unhinted fonts-wqy-zenhei
)
if [[ "${1:-}" == "--tests" || "${1:-}" == "--bench" ]]; then
  packages+=(
    libgtest-dev libgmock-dev googletest libbenchmark-dev
    python3 xvfb xauth xdotool x11-utils x11-xserver-utils imagemagick sox openbox
    pulseaudio pulseaudio-utils python3-numpy
    clang libclang-rt-dev valgrind dpkg-dev file fonts-dejavu-core
    lintian appstream desktop-file-utils piuparts debootstrap
    chromium nodejs
  )
  # The browser test's puppeteer-core comes through npm, which some builds
  # of nodejs carry inside (and then Debian's npm would conflict with them).
  command -v npm >/dev/null || packages+=(npm)
fi
if [[ "${1:-}" == "--bench" ]]; then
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
sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
