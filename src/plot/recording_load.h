// Turning a recording file into a usable sample table: reading it, refusing
// what the plot could not show, scaling the levels and placing the cursor.
#pragma once

#include <string>

#include "control/state.h"
#include "plot/recording_formats.h"

// The level the largest sample is scaled to: the single-precision 4.9
// (4.900000095367432), not 5.0, so the top sample sits just under the top edge.
constexpr float kTopLevel = 4.9f;

// level × 4.9 ÷ max_level, formed in double precision from the single
// operands and rounded once to single precision.
float normalised_level(float level, float max_level);

struct LoadResult {
    bool opened = false;  // false: the file could not be opened for the samples
    bool usable = false;  // the table holds a recording ready to plot
    std::string message;  // one line for row 24, empty when there is nothing to say
};

// Reads the file in the given format and makes the table ready to plot: on
// success last_index is the index of the last sample kept, the levels are
// scaled so that the largest is 4.9 and cursor_index is floor(last_index / 2).
// A recording is refused, with last_index 0 and a message saying why, when
// it holds no complete sample, a time or level that is not finite (also after
// scaling), a largest level of 0, or equal first and last times. A file of
// more than 8001 samples keeps the first 8001 and says how many it held.
// cursor_index changes only on success.
LoadResult load_recording(const std::string& file_name, RecordingFormat format, SampleTable& table);
