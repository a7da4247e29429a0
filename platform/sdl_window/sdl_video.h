// SDL's video subsystem, held for a platform's life: started with the
// platform's own hints, stopped (and SDL with it, when nothing else of SDL
// runs) when it goes. The desktop and the browser each hold one.
#pragma once

#include <initializer_list>

class SdlVideo {
public:
    struct Hint {
        const char* name;
        const char* value;
    };

    // Sets the hints, then starts video. Throws PlatformError("cannot open
    // <what>: <SDL's reason>").
    SdlVideo(std::initializer_list<Hint> hints, const char* what);
    ~SdlVideo();
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;
};
