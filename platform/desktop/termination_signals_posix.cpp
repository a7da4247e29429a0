#include "platform/desktop/termination_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>

#include <SDL.h>

namespace {

constexpr std::array kEndingSignals{SIGTERM, SIGINT, SIGHUP};
constexpr char kSignalled = 's', kStop = 'q';
int wakePipe[2] = {-1, -1};  // read end, write end

extern "C" void onEndingSignal(int) {
    const int saved = errno;
    const char byte = kSignalled;
    [[maybe_unused]] ssize_t written = write(wakePipe[1], &byte, 1);  // full pipe: one is waiting already
    errno = saved;
}

void setHandler(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, nullptr);
}

}  // namespace

TerminationSignals::TerminationSignals(std::uint32_t eventType) {
    setHandler(SIGPIPE, SIG_IGN);
    if (pipe2(wakePipe, O_CLOEXEC) != 0) return;  // the signals then end the game as they always do
    fcntl(wakePipe[1], F_SETFL, O_NONBLOCK);
    // The watcher takes none of the signals itself: they interrupt the
    // thread that waits for events, if any.
    sigset_t ending, previous;
    sigemptyset(&ending);
    for (int signal : kEndingSignals) sigaddset(&ending, signal);
    pthread_sigmask(SIG_BLOCK, &ending, &previous);
    watcher_ = std::thread([eventType] {
        for (;;) {
            char byte = 0;
            const ssize_t got = read(wakePipe[0], &byte, 1);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0 || byte == kStop) return;
            SDL_Event event{};
            event.type = eventType;
            SDL_PushEvent(&event);
        }
    });
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    for (int signal : kEndingSignals) setHandler(signal, onEndingSignal);
}

TerminationSignals::~TerminationSignals() {
    if (!watcher_.joinable()) return;
    for (int signal : kEndingSignals) setHandler(signal, SIG_DFL);
    const char byte = kStop;
    while (write(wakePipe[1], &byte, 1) < 0 && errno == EINTR) {
    }
    watcher_.join();
    close(wakePipe[0]);
    close(wakePipe[1]);
    wakePipe[0] = wakePipe[1] = -1;
}
