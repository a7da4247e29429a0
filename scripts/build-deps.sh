#!/usr/bin/env bash
# Builds SDL2, SDL2_image, SDL2_ttf and FreeType for the browser (web) or for
# 64-bit Windows (windows) from Debian's source packages, at the versions in
# scripts/dependencies.pin, as static libraries with their headers and
# pkg-config files, and prints the folder they are installed in as its last
# line.
#
#   scripts/build-deps.sh [--record-answers] web|windows
#
# SDL2's configure step runs some 160 checks, each a compile and a link; for
# the browser each starts emcc twice, and the step takes five minutes of one
# core. Their answers for each target are kept in
# cmake/configure-answers/libsdl2-TARGET.cmake, with the compiler and the
# package version they were found with, and given to the configure step, which
# then checks nothing it already knows. With another compiler or version the
# checks run as usual. --record-answers runs them, writes the file afresh and
# configures once more with it, to make sure that SDL's generated
# configuration comes out the same; it builds nothing.
#
# The result is kept in ${LUMEKO_DEPS_CACHE:-~/.cache/lumeko-deps}, in a
# folder named after the target and a hash of the pins, this script, the
# toolchain and the compiler's version: a second build with the same inputs
# prints that folder at once, and a change to any of them builds anew.
# Nothing is downloaded but Debian's own source packages, through apt-get
# (a deb-src entry for the machine's Debian archive is added when missing).
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD

record_answers=false
if [[ ${1:-} == --record-answers ]]; then
  record_answers=true
  shift
fi
target=${1:-}
case "$target" in
  web | windows) ;;
  *) echo "usage: $0 [--record-answers] web|windows" >&2; exit 2 ;;
esac

sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
source scripts/apt-get.sh

log() { echo "build-deps: $*" >&2; }

# The first line a command prints. The whole output is read before it is cut:
# a reader that stops early (head) can end a writer that prints its lines one
# by one (emcc does where PYTHONUNBUFFERED is set) with a broken pipe, and
# pipefail would then fail the probe by chance.
first_line() { local out; out=$("$@"); printf '%s\n' "${out%%$'\n'*}"; }

# Debian's emscripten runs its JavaScript tools with whatever node is first
# on the PATH; Debian's own modules (acorn among them) live here.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

case "$target" in
  web)
    compiler_version=$(first_line emcc --version)
    configure=(emcmake cmake)
    toolchain_args=()
    ;;
  windows)
    compiler_version=$(first_line x86_64-w64-mingw32-g++-posix --version)
    configure=(cmake)
    toolchain_args=(-DCMAKE_TOOLCHAIN_FILE="$repo/cmake/toolchains/mingw-w64-x86_64.cmake")
    ;;
esac

shopt -s nullglob
answer_files=(cmake/configure-answers/*.cmake)
shopt -u nullglob
key=$( (cat scripts/dependencies.pin scripts/build-deps.sh cmake/toolchains/mingw-w64-x86_64.cmake "${answer_files[@]}"
        echo "$compiler_version") | sha256sum | cut -c1-12)
cache=${LUMEKO_DEPS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/lumeko-deps}
prefix="$cache/$target-$key"
if [[ -f "$prefix/.complete" ]] && ! $record_answers; then
  echo "$prefix"
  exit 0
fi

# package version pairs, in build order (FreeType before SDL2_ttf).
mapfile -t pins < <(grep -v '^\s*#' scripts/dependencies.pin | awk 'NF == 2 { print $1 "=" $2 }')
[[ ${#pins[@]} -eq 4 ]] || { log "scripts/dependencies.pin should pin four packages"; exit 1; }

ensure_source_entries() {
  local known
  known=$(apt-cache showsrc libsdl2 2>/dev/null || true)
  if [[ $known == *$'\nPackage:'* || $known == Package:* ]]; then return; fi
  # The same archive and suites as the machine's binary entries.
  local list=/etc/apt/sources.list.d/lumeko-deb-src.sources
  local uri suites
  uri=$(awk '$1 == "URIs:" && !found { print $2; found = 1 }' /etc/apt/sources.list.d/debian.sources 2>/dev/null || true)
  suites=$(awk '$1 == "Suites:" && !found { $1 = ""; sub(/^ /, ""); print; found = 1 }' \
             /etc/apt/sources.list.d/debian.sources 2>/dev/null || true)
  if [[ -z "$uri" ]]; then
    uri=$(awk '$1 == "deb" { print $2; exit }' /etc/apt/sources.list 2>/dev/null || true)
    suites=$(awk '$1 == "deb" && $3 !~ /security/ { print $3 }' /etc/apt/sources.list 2>/dev/null | xargs || true)
  fi
  uri=${uri:-http://deb.debian.org/debian}
  suites=${suites:-bookworm bookworm-updates}
  log "adding Debian's source packages ($uri $suites) to apt"
  printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
    "$uri" "$suites" | "${sudo[@]}" tee "$list" >/dev/null
  apt_get update -qq
}

sources="$cache/sources"
mkdir -p "$sources"
# The two targets may build at the same time; they share the sources.
exec {sources_lock}>"$sources/.lock"
flock "$sources_lock"
fetch_sources() {
  local missing=()
  for pin in "${pins[@]}"; do
    local package=${pin%%=*} version=${pin#*=}
    [[ -f "$sources/${package}_${version#*:}.dsc" ]] || missing+=("$pin")
  done
  [[ ${#missing[@]} -eq 0 ]] && return
  ensure_source_entries
  log "fetching ${missing[*]}"
  # apt-get's sandbox user cannot write into a home folder; the files are
  # checked against the archive's signed lists either way.
  (cd "$sources" && apt-get source --download-only -qq "${missing[@]}" 2>&1 |
     grep -v 'unsandboxed as root' >&2) || true
  for pin in "${missing[@]}"; do
    local package=${pin%%=*} version=${pin#*=}
    if [[ ! -f "$sources/${package}_${version#*:}.dsc" ]]; then
      log "Debian's archive has no source of $package at $version; update scripts/dependencies.pin"
      exit 1
    fi
  done
}
fetch_sources
flock -u "$sources_lock"

work=$(mktemp -d "$cache/build-$target.XXXXXX")
trap 'rm -rf "$work"' EXIT
staging="$work/prefix"

source_tree() {  # package version -> prints the unpacked tree, Debian's patches applied
  local package=$1 version=$2
  dpkg-source --no-check -x "$sources/${package}_${version#*:}.dsc" "$work/src-$package" >/dev/null
  echo "$work/src-$package"
}

configure_package() {  # package tree build-folder cmake-arguments...
  local package=$1 tree=$2 folder=$3
  shift 3
  "${configure[@]}" -S "$tree" -B "$folder" -G "Unix Makefiles" \
    "${toolchain_args[@]}" \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$staging" \
    -DCMAKE_PREFIX_PATH="$staging" \
    -DCMAKE_FIND_ROOT_PATH="$staging" \
    -DBUILD_SHARED_LIBS=OFF \
    "$@" >"$folder.log" 2>&1 ||
    { cat "$folder.log" >&2; exit 1; }
}

# What the answers of a package's checks were found with: its version and the
# compiler's.
answers_origin() {  # package version
  printf '# %s %s\n# %s\n' "$1" "$2" "$compiler_version"
}

# The answers of the checks a configure step ran, from its cache: the entries
# that CMake's check_* commands leave ("Have ..." and "Test ...").
write_answers() {  # package version build-folder answers-file
  {
    answers_origin "$1" "$2"
    echo "# The answers of $1's configure checks for $target, written by"
    echo "# scripts/build-deps.sh --record-answers $target; used only with the package"
    echo "# and the compiler above."
    awk 'prev ~ /^\/\/(Have|Test) / && /^[A-Za-z0-9_]+:INTERNAL=[^"]*$/ {
           split($0, part, ":INTERNAL=")
           printf "set(%s \"%s\" CACHE INTERNAL \"%s\")\n", part[1], part[2], substr(prev, 3)
         }
         { prev = $0 }' "$3/CMakeCache.txt"
  } >"$4"
}

answers_file() { echo "$repo/cmake/configure-answers/$1-$target.cmake"; }

# Runs a package's checks, writes their answers, and configures once more
# with them: SDL's generated configuration must come out the same.
record_answers_of() {  # package version cmake-arguments...
  local package=$1 version=$2
  shift 2
  local tree folder="$work/build-$package" answers
  tree=$(source_tree "$package" "$version")
  answers=$(answers_file "$package")
  configure_package "$package" "$tree" "$folder" "$@"
  write_answers "$package" "$version" "$folder" "$answers"
  configure_package "$package" "$tree" "$folder-answered" -C "$answers" "$@"
  if ! cmp -s "$folder/include-config-release/SDL_config.h" "$folder-answered/include-config-release/SDL_config.h"; then
    rm -f "$answers"
    log "$package configured with the recorded answers differs from its own checks; nothing recorded"
    exit 1
  fi
  log "recorded the answers of $package's $(grep -c '^set(' "$answers") checks for $target in $answers"
}

build() {  # package version cmake-arguments...
  local package=$1 version=$2
  shift 2
  log "building $package $version for $target"
  local tree
  tree=$(source_tree "$package" "$version")
  [[ $package == freetype && $target == web ]] && freetype_modules_for_the_browser "$tree"
  local began=$SECONDS folder="$work/build-$package" answers
  answers=$(answers_file "$package")
  if [[ -f $answers && "$(head -n 2 "$answers")" == "$(answers_origin "$package" "$version")" ]]; then
    configure_package "$package" "$tree" "$folder" -C "$answers" "$@"
  else
    [[ -f $answers ]] && log "the answers in $answers were found with another version or compiler; checking anew"
    configure_package "$package" "$tree" "$folder" "$@"
  fi
  local configured=$SECONDS
  cmake --build "$folder" -j"$(nproc)" >"$folder-build.log" 2>&1 ||
    { tail -n 60 "$folder-build.log" >&2; exit 1; }
  cmake --install "$folder" >/dev/null
  log "$package: configured in $((configured - began)) s, built in $((SECONDS - configured)) s"
}

# The browser opens only the game's two built-in TrueType faces. Its
# FreeType keeps what loads and draws them as the desktop's FreeType does
# (the TrueType driver with its hinting, the auto-hinter, the smooth
# renderer) and leaves out the other font formats and their compression,
# a third of the program's code. (Windows may open any face of its Fonts
# folder, and keeps them all.)
freetype_modules_for_the_browser() {  # tree
  cat >"$1/include/freetype/config/ftmodule.h" <<'MODULES'
FT_USE_MODULE( FT_Module_Class, autofit_module_class )
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, psnames_module_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
MODULES
}

version_of() { local pin; for pin in "${pins[@]}"; do [[ ${pin%%=*} == "$1" ]] && echo "${pin#*=}"; done; }

# Only what the game uses: video, events, audio and timers from SDL; GIF,
# JPEG, PNG (inside icons) and ICO decoding from SDL_image, through its
# built-in decoders; TrueType outlines from FreeType, without the optional
# compression libraries.
sdl_args=(-DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=OFF
          -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_SENSOR=OFF -DSDL_HIDAPI=OFF -DSDL_POWER=OFF
          -DSDL_LOCALE=OFF -DSDL_MISC=OFF)
[[ $target == web ]] && sdl_args+=(-DSDL_THREADS=OFF -DSDL_PTHREADS=OFF)

if $record_answers; then
  record_answers_of libsdl2 "$(version_of libsdl2)" "${sdl_args[@]}"
  exit 0
fi

build freetype "$(version_of freetype)" \
  -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
build libsdl2 "$(version_of libsdl2)" "${sdl_args[@]}"
build libsdl2-image "$(version_of libsdl2-image)" \
  -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_BACKEND_IMAGEIO=OFF -DSDL2IMAGE_BACKEND_WIC=OFF \
  -DSDL2IMAGE_GIF=ON -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_BMP=ON \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
  -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF \
  -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
build libsdl2-ttf "$(version_of libsdl2-ttf)" \
  -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF

# The licences of what the game ships, for its notices.
mkdir -p "$staging/share/licenses"
for package in freetype libsdl2 libsdl2-image libsdl2-ttf; do
  cp "$work/src-$package/debian/copyright" "$staging/share/licenses/$package.copyright"
done
cp "$repo/scripts/dependencies.pin" "$staging/dependencies.pin"
touch "$staging/.complete"

rm -rf "$prefix"
mv "$staging" "$prefix"
log "installed in $prefix"
echo "$prefix"
