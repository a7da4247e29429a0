// Keeps SDL's wake-up of its event wait from ending the game on its way out.
//
// On X11 (wakeup_error_filter_x11.cpp) SDL wakes its event wait from another thread (a sound device coming or
// going, an event pushed by another thread) by sending a message to the
// window over a second X connection. When the window is destroyed first,
// the X server answers that message with BadWindow, and Xlib's default
// handler ends the program with 1. This filter drops exactly that error (a
// BadWindow for a SendEvent request) and hands every other error on to the
// handler that was there before.
//
// Install it before SDL starts its video: SDL keeps the handler it finds
// and puts it back before it closes its connections, which is when the
// BadWindow arrives. Windows has no such error (wakeup_error_filter_windows.cpp).
#pragma once

void filterWakeupErrors();
