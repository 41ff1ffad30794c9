#include "app/window_run.h"

#include <cstdio>
#include <memory>

#include "control/control.h"
#include "window/close_signals.h"
#include "window/sdl_window.h"

int run_in_window(const std::string& recording_name) {
    install_close_signal_handlers();
    std::string error;
    std::unique_ptr<SdlWindow> window = SdlWindow::open(error);
    if (!window) {
        std::fprintf(stderr, "sid-analysis: %s\n", error.c_str());
        return kExitNoDisplay;
    }
    Display display(*window);
    return run_program(display, RunRequest{recording_name});
}
