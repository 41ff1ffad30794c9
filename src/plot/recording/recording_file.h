// The one way a recording file becomes a usable sample table: read it in the
// format its content chooses, refuse what the plot could not show, scale the
// levels and place the cursor.
#pragma once

#include <functional>
#include <string>

#include "plot/recording/recording_read.h"

struct RecordingLoad {
    RecordingOutcome outcome = RecordingOutcome::not_found;
    std::string message;  // one line for row 24, empty when there is nothing to say
};

// Loads the named file into the table. last_index is 0 unless the outcome is
// loaded; then it is the index of the last sample kept, the levels are scaled
// so that the largest is 4.9 and cursor_index is floor(last_index / 2). A
// recording is refused, with a message saying why, when it holds no complete
// sample, a time or level that is not finite (also after scaling), a largest
// level of 0, or equal first and last times. A file of more than 8001
// samples keeps the first 8001 and says how many it held. cursor_index
// changes only when the outcome is loaded. `stop_requested` is asked before
// each block of the file is read; when it says yes the load ends at once,
// stopped, with nothing loaded.
RecordingLoad load_recording_file(const std::string& file_name, SampleTable& table,
                                  const std::function<bool()>& stop_requested = {});
