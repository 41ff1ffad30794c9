#include "window/close_signals.h"

#include <csignal>
#include <initializer_list>

namespace {

volatile std::sig_atomic_t g_close_requested = 0;

extern "C" void note_close_request(int) {
    g_close_requested = 1;
}

}  // namespace

void install_close_signal_handlers() {
    struct sigaction action = {};
    action.sa_handler = note_close_request;
    sigemptyset(&action.sa_mask);
    for (int signal_number : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal_number, &action, nullptr);
}

bool close_requested_by_signal() {
    return g_close_requested != 0;
}
