// One owner per handle of the SDL window's side: the window and the
// system pointers. The window-less handles are in media_owners.h. Included
// by .cpp files of the platforms, and by sdl_window.h, only.
#pragma once

#include "platform/media/media_owners.h"

using WindowPtr = std::unique_ptr<SDL_Window, SdlDeleter<SDL_DestroyWindow>>;
using CursorPtr = std::unique_ptr<SDL_Cursor, SdlDeleter<SDL_FreeCursor>>;
