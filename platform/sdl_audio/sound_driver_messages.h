// The sound library's own messages on the standard error.
//
// On Linux, where there is no sound server and no sound card, ALSA writes
// some ten lines of its configuration's errors while SDL looks for a device
// (sound_driver_messages_alsa.cpp). The game says in one line of its own
// that it plays silently instead, so ALSA is told to keep quiet. Windows'
// and the browser's sound say nothing of the kind, and nothing is done there.
#pragma once

// Before SDL's audio starts; any thread, any number of times.
void keepSoundDriverMessagesQuiet();
