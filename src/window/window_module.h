// The window back end is a module of its own (sid-analysis-window.so) that
// the program opens with dlopen only when it shows a window, so that SDL and
// the display libraries it brings are never loaded by a run without one.
// This header is the whole interface between the two; it names no SDL type.
#pragma once

#include <functional>
#include <string>

#include "screen/backend.h"

// What the program gives the window when it opens it.
struct WindowRequest {
    // Called when the connection to the display has been lost for good (the
    // X server ended, or it dropped this client). It ends the run as Q would
    // without touching the display and returns the exit status; the window
    // then says why on stderr and ends the process with that status.
    std::function<int()> end_run_after_display_lost;
};

// The module's one exported function: opens the window, or returns null and
// says why in `error`. The caller owns the back end and deletes it before
// the process ends.
using OpenWindowFunction = DisplayBackend* (*)(const WindowRequest& request, std::string& error);

// The name under which the module exports its OpenWindowFunction.
constexpr const char* kOpenWindowSymbol = "sid_open_window";
