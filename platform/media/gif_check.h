// A structural check of a GIF file, made before SDL_image decodes it.
//
// SDL_image's GIF decoder trusts the LZW codes it reads: a code beyond the
// next free table entry sends it through entries that were never filled,
// and a damaged file can crash the program. The check walks the file's
// blocks up to the first image and replays that image's LZW code stream
// (without producing pixels), accepting only codes a decoder can follow.
#pragma once

#include <cstdint>
#include <span>

// True when the bytes start a GIF whose first image SDL_image can decode
// safely: every block within the bytes, a sane image size, and an LZW
// stream with no code beyond the table.
bool isWellFormedGif(std::span<const std::uint8_t> bytes);

// True when the bytes carry the GIF signature, well formed or not.
bool looksLikeGif(std::span<const std::uint8_t> bytes);
