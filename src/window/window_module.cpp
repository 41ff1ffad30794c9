#include "window/window_module.h"

#include <memory>

#include "window/sdl_window.h"

// Everything else in the module is hidden (built with hidden visibility, the
// core's routines it uses linked in privately): this is its only symbol.
extern "C" __attribute__((visibility("default"))) DisplayBackend* sid_open_window(
    const WindowRequest& request, std::string& error) {
    return SdlWindow::open(request, error).release();
}

// The exported function has the type the program expects.
static_assert(std::is_same_v<decltype(&sid_open_window), OpenWindowFunction>);
