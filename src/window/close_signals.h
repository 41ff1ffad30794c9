// SIGTERM, SIGINT and SIGHUP ask the program to close, as closing the window
// does. They are blocked in every thread and taken by one thread of its own
// that sleeps until one arrives and then wakes the window's event wait with
// an SDL event: nothing polls for them, so an idle window never wakes up.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

// Blocks the three signals in the calling thread and in every thread it
// starts from now on, so that only the watcher takes them. Must be called
// before SDL starts a thread of its own.
void block_close_signals();

class CloseSignalWatcher {
public:
    // Starts the thread that takes the blocked signals; each one is noted and
    // turned into an SDL event of `event_type` pushed onto SDL's queue.
    // Returns nothing and says why in `error` when it cannot be started.
    static std::unique_ptr<CloseSignalWatcher> start(uint32_t event_type, std::string& error);

    // Stops and joins the thread; call it while SDL is still running.
    ~CloseSignalWatcher();

    // True once one of the signals has arrived. Cheap: one atomic load.
    bool received() const { return received_.load(std::memory_order_relaxed); }

    CloseSignalWatcher(const CloseSignalWatcher&) = delete;
    CloseSignalWatcher& operator=(const CloseSignalWatcher&) = delete;

private:
    CloseSignalWatcher() = default;
    void watch();

    int signal_fd_ = -1;  // the blocked signals, read as records
    int stop_fd_ = -1;    // an eventfd written by the destructor
    uint32_t event_type_ = 0;
    std::atomic<bool> received_{false};
    std::thread thread_;
};
