// No sound library here writes on the standard error of its own accord.
#include "platform/sdl_audio/sound_driver_messages.h"

void keepSoundDriverMessagesQuiet() {}
