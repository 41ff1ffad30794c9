#include "window/close_signals.h"

#include <SDL.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

namespace {

sigset_t close_signal_set() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGHUP);
    return set;
}

}  // namespace

void block_close_signals() {
    sigset_t set = close_signal_set();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

std::unique_ptr<CloseSignalWatcher> CloseSignalWatcher::start(uint32_t event_type,
                                                              std::string& error) {
    std::unique_ptr<CloseSignalWatcher> w(new CloseSignalWatcher());
    w->event_type_ = event_type;
    sigset_t set = close_signal_set();
    w->signal_fd_ = signalfd(-1, &set, SFD_CLOEXEC);
    w->stop_fd_ = eventfd(0, EFD_CLOEXEC);
    if (w->signal_fd_ < 0 || w->stop_fd_ < 0) {
        error = std::string("cannot watch for the close signals: ") + std::strerror(errno);
        return nullptr;
    }
    w->thread_ = std::thread(&CloseSignalWatcher::watch, w.get());
    return w;
}

CloseSignalWatcher::~CloseSignalWatcher() {
    if (thread_.joinable()) {
        uint64_t one = 1;
        while (::write(stop_fd_, &one, sizeof one) < 0 && errno == EINTR) {
        }
        thread_.join();
    }
    if (signal_fd_ >= 0) ::close(signal_fd_);
    if (stop_fd_ >= 0) ::close(stop_fd_);
}

void CloseSignalWatcher::watch() {
    for (;;) {
        pollfd fds[2] = {{signal_fd_, POLLIN, 0}, {stop_fd_, POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        if (fds[1].revents) return;
        if (!fds[0].revents) continue;
        signalfd_siginfo info;
        if (::read(signal_fd_, &info, sizeof info) != static_cast<ssize_t>(sizeof info)) continue;
        received_.store(true, std::memory_order_relaxed);
        // SDL's queue may be used from any thread; pushing wakes SDL_WaitEvent.
        SDL_Event event{};
        event.type = event_type_;
        SDL_PushEvent(&event);
    }
}
