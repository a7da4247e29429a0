#include "platform/web/browser_wait.h"

#include <emscripten/emscripten.h>

namespace {

// The page's input ends the wait that is current through Module.lumekoWake.
// It ends on a task of its own after the event, so that every handler of the
// event (SDL's among them, some on other targets) has queued its input first.
EM_JS(void, installWakeListeners, (), {
    const wake = () => setTimeout(() => { if (Module.lumekoWake) Module.lumekoWake(); }, 0);
    for (const type of ['mousedown', 'mouseup', 'mousemove', 'mouseleave', 'touchstart', 'touchend', 'touchmove',
                        'touchcancel', 'keydown', 'keyup', 'blur', 'focus'])
        window.addEventListener(type, wake, {capture: true, passive: true});
});

// milliseconds < 0: until input comes.
EM_ASYNC_JS(void, sleepUntilWoken, (double milliseconds), {
    await new Promise(resolve => {
        let timer = null;
        const done = () => {
            if (timer !== null) clearTimeout(timer);
            if (Module.lumekoWake === done) Module.lumekoWake = null;
            resolve();
        };
        Module.lumekoWake = done;
        if (milliseconds >= 0) timer = setTimeout(done, milliseconds);
    });
});

}  // namespace

void listenForWakingInput() { installWakeListeners(); }

// The browser's timers count whole milliseconds; the wait is rounded up, so
// that the timer the loop waits for is due when it returns.
void waitInBrowser(std::chrono::nanoseconds timeout) {
    using namespace std::chrono;
    if (timeout < nanoseconds::zero()) {
        sleepUntilWoken(-1);
        return;
    }
    sleepUntilWoken(static_cast<double>(ceil<milliseconds>(timeout).count()));
}
