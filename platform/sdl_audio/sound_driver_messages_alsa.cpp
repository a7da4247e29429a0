#include "platform/sdl_audio/sound_driver_messages.h"

#include <dlfcn.h>

#include <cstdarg>

namespace {

// The signature of ALSA's error handler (snd_lib_error_handler_t).
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error, const char* format,
                                  ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler);

extern "C" void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

// SDL opens ALSA's library itself when it tries its ALSA driver; the handler
// is set in the same library, which is opened here first and kept open, so
// that it is the same one SDL finds. Without ALSA there is nothing to quiet.
void keepSoundDriverMessagesQuiet() {
    static const bool quiet = [] {
        void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
        if (!alsa) return false;
        auto setHandler = reinterpret_cast<SetAlsaErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
        return setHandler && setHandler(ignoreAlsaError) == 0;
    }();
    (void)quiet;
}
