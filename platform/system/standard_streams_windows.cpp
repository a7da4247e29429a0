// Windows' standard streams. A program with a window of its own has no
// console: started from Explorer, its standard output and error lead
// nowhere, which is what it wants, and no file can take their place as on
// Linux. Started from a console window, though, the player expects the
// usage and the messages there; so where a stream is not already led
// somewhere (redirected, or inherited as under Wine), it is led to the
// console the program was started from, if any.
#include "platform/system/standard_streams.h"

#include <windows.h>

#include <cstdio>

namespace {

bool isLedSomewhere(DWORD which) {
    HANDLE handle = GetStdHandle(which);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

}  // namespace

void openClosedStandardStreams() {
    const bool output = isLedSomewhere(STD_OUTPUT_HANDLE), error = isLedSomewhere(STD_ERROR_HANDLE);
    if ((output && error) || !AttachConsole(ATTACH_PARENT_PROCESS)) return;
    if (!output) std::freopen("CONOUT$", "w", stdout);
    if (!error) std::freopen("CONOUT$", "w", stderr);
}
