#include "platform/desktop/termination_signals.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <system_error>

#include <SDL.h>

namespace {

constexpr std::array kEndingSignals{SIGTERM, SIGINT, SIGHUP};
constexpr char kSignalled = 's', kStop = 'q';
int wakePipe[2] = {-1, -1};          // read end, write end; open for the program's life
volatile sig_atomic_t endAtOnce = 0;  // no watcher: the handler ends the game itself

extern "C" void onEndingSignal(int) {
    if (endAtOnce) _exit(0);
    const int saved = errno;
    const char byte = kSignalled;
    [[maybe_unused]] ssize_t written = write(wakePipe[1], &byte, 1);  // full pipe: one is waiting already
    errno = saved;
}

void setHandler(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    for (int ending : kEndingSignals) sigaddset(&action.sa_mask, ending);
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, nullptr);
}

sigset_t endingSignals() {
    sigset_t ending;
    sigemptyset(&ending);
    for (int signal : kEndingSignals) sigaddset(&ending, signal);
    return ending;
}

// Whether a signal's byte waits in the pipe; takes it.
bool signalWaiting() {
    pollfd ready{wakePipe[0], POLLIN, 0};
    char byte = 0;
    return poll(&ready, 1, 0) == 1 && read(wakePipe[0], &byte, 1) == 1 && byte == kSignalled;
}

}  // namespace

void holdTerminationSignals() {
    const sigset_t ending = endingSignals();
    sigprocmask(SIG_BLOCK, &ending, nullptr);
}

void catchTerminationSignals() {
    const sigset_t ending = endingSignals();
    sigprocmask(SIG_BLOCK, &ending, nullptr);
    if (wakePipe[0] < 0) {
        if (pipe2(wakePipe, O_CLOEXEC) == 0) fcntl(wakePipe[1], F_SETFL, O_NONBLOCK);
        else endAtOnce = 1;  // nowhere to note a signal: it ends the game itself
        setHandler(SIGPIPE, SIG_IGN);
        for (int signal : kEndingSignals) setHandler(signal, onEndingSignal);
    }
    sigprocmask(SIG_UNBLOCK, &ending, nullptr);
}

TerminationSignals::TerminationSignals(std::uint32_t eventType) {
    catchTerminationSignals();  // main() did already; a second call changes nothing
    if (endAtOnce) return;
    // The watcher takes none of the signals itself: they interrupt the
    // thread that waits for events, if any.
    const sigset_t ending = endingSignals();
    sigset_t previous;
    pthread_sigmask(SIG_BLOCK, &ending, &previous);
    try {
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
    } catch (const std::system_error& error) {
        std::fprintf(stderr, "lumeko: cannot start a thread to watch for SIGTERM, SIGINT and SIGHUP (%s); "
                             "they end the game at once\n", error.what());
        endAtOnce = 1;
        // A signal that came before the handler knew.
        if (signalWaiting()) {
            SDL_Event event{};
            event.type = eventType;
            SDL_PushEvent(&event);
        }
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

TerminationSignals::~TerminationSignals() {
    if (!watcher_.joinable()) return;
    const char byte = kStop;
    while (write(wakePipe[1], &byte, 1) < 0 && errno == EINTR) {
    }
    watcher_.join();
    // From now on nothing pushes the signal's event: the game is on its way
    // out, and a signal only ends it sooner, with 0.
    endAtOnce = 1;
}
