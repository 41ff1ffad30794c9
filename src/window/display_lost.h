// What happens when the connection to the X display dies (the server ended or
// dropped this client): Xlib calls its I/O error handler and ends the
// process, by default with status 1 and nothing written. Ours ends the run as
// Q does first, so that the report gets its end marker.
#pragma once

#include <functional>

// From now on a lost X connection calls `end_run` (which must not use the
// display), then writes one line on stderr naming the display and ends the
// process with the status `end_run` returns. The handler is process-wide,
// as Xlib's is.
void end_run_when_display_is_lost(std::function<int()> end_run);
