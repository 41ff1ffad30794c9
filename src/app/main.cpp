// sid-analysis: opens the window and runs the program in it.
#include <cstdio>
#include <string>

#include "control/control.h"
#include "window/close_signals.h"
#include "window/sdl_window.h"

int main() {
    install_close_signal_handlers();
    std::string error;
    std::unique_ptr<SdlWindow> window = SdlWindow::open(error);
    if (!window) {
        std::fprintf(stderr, "sid-analysis: %s\n", error.c_str());
        return kExitNoDisplay;
    }
    Display display(*window);
    return run_program(display);
}
