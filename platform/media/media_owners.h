// One owner per handle of the C libraries under the window-less services:
// SDL surfaces and SDL_ttf fonts. Included by .cpp files
// only, so that no other part of the program sees an SDL header.
#pragma once

#include <memory>

#include <SDL.h>
#include <SDL_ttf.h>

// Releases a handle with the library's own destroy function.
template <auto Destroy> struct SdlDeleter {
    template <class T> void operator()(T* p) const noexcept { Destroy(p); }
};

using SurfacePtr   = std::unique_ptr<SDL_Surface, SdlDeleter<SDL_FreeSurface>>;
using FontPtr      = std::unique_ptr<TTF_Font,    SdlDeleter<TTF_CloseFont>>;
