#include "window/display_lost.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <utility>

namespace {

std::function<int()> g_end_run;
std::atomic<bool> g_ending{false};

// Xlib's I/O error handler must not return (Xlib would exit at once): the
// run is ended here, on the thread that found the connection dead.
extern "C" int end_run_on_lost_display(::Display* display) {
    // The signal watcher's thread may find the connection dead at the same
    // moment as the main thread: only the first ends the run, the other
    // sleeps until the process is gone. (The watcher talks to X only to wake
    // the main thread while it waits inside SDL, so the program state is
    // not being changed then.)
    if (g_ending.exchange(true))
        for (;;) ::pause();
    int status = 1;
    try {
        if (g_end_run) status = g_end_run();
    } catch (...) {
        // Nothing more can be done without a display; the status stays 1.
    }
    const char* name = display ? DisplayString(display) : "";
    std::fprintf(stderr, "sid-analysis: the connection to the display %s was lost\n", name);
    // No destructors: they would talk to the dead display.
    ::_exit(status);
}

}  // namespace

void end_run_when_display_is_lost(std::function<int()> end_run) {
    g_end_run = std::move(end_run);
    XSetIOErrorHandler(end_run_on_lost_display);
}
