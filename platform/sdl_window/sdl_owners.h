// One owner per handle of the desktop's windowing side: the window and the
// system pointers. The window-less handles are in media_owners.h. Included
// by the platform's .cpp files only.
#pragma once

#include "platform/media/media_owners.h"

using WindowPtr = std::unique_ptr<SDL_Window, SdlDeleter<SDL_DestroyWindow>>;
using CursorPtr = std::unique_ptr<SDL_Cursor, SdlDeleter<SDL_FreeCursor>>;
