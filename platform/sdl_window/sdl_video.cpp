#include "platform/sdl_window/sdl_video.h"

#include <string>

#include <SDL.h>

#include "platform/platform.h"

SdlVideo::SdlVideo(std::initializer_list<Hint> hints, const char* what) {
    // Where the window surface is used (not on X11, where the presenter puts
    // the pixels itself), the framebuffer is copied to it as it is; a
    // renderer behind the surface would only make SDL recreate the window.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    for (const Hint& hint : hints) SDL_SetHint(hint.name, hint.value);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw PlatformError(std::string("cannot open ") + what + ": " + SDL_GetError());
}

SdlVideo::~SdlVideo() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}
