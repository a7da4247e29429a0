// Windows wakes SDL's event wait with a message posted to the window, which
// is dropped quietly when the window is gone: there is nothing to filter.
#include "platform/desktop/wakeup_error_filter.h"

void filterWakeupErrors() {}
