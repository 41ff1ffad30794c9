// The one way a recording file becomes a usable sample table: read it in the
// format its content chooses, refuse what the plot could not show, scale the
// levels and place the cursor. It says what happened as an outcome, a
// reason and counts; session/load_message.h makes the sentences.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "recording/level_facts.h"
#include "recording/recording_header.h"
#include "recording/recording_read.h"

// Why samples that were read cannot be plotted.
enum class LoadRefusal {
    none,
    no_complete_sample,  // a clock-time or number-pair file without one sample
    untimed_values,      // a dated file of levels without the header's start and interval
    no_usable_sample,    // a dated file without one sample of the series (broken_lines says why)
    not_finite,          // a time or level too large to use
    zero_largest_level,  // the levels cannot be scaled
    equal_times,         // no time range to plot
    scaled_not_finite,   // a huge level over a tiny largest one
    not_a_recording,     // a flux or flare list, a picture, ... (read.not_recording says which)
};

struct RecordingLoad {
    RecordingOutcome outcome = RecordingOutcome::not_found;
    LoadRefusal refusal = LoadRefusal::none;  // refused: why
    RecordingRead read;                       // the format, what was counted, why it failed
    RecordingHeader header;                   // loaded: the date, station and frequency it names
    LevelFacts levels;                        // loaded: additive or not, and clipped where
    bool table_untouched = false;             // refused before anything was put in the table
};

// Loads the named file into the table. last_index is 0 unless the outcome is
// loaded; then it is the index of the last sample kept, the levels are scaled
// so that the largest is 4.9 and cursor_index is floor(last_index / 2). A
// recording is refused when it holds no complete sample, a time or level
// that is not finite (also after scaling), a largest level of 0, or equal
// first and last times. A clock-time or number-pair file of more than 8001
// samples keeps the first 8001 and counts the rest. A dated file keeps the
// first 24 hours of the series whose station is station_id (else its first),
// averaged to fit the table; a refused dated file leaves the table's samples
// as they were (table_untouched). cursor_index changes only when the outcome
// is loaded. `stop_requested` is asked before each block of the file is
// read; when it says yes the load ends at once, stopped, with nothing loaded.
RecordingLoad load_recording_file(const std::string& file_name, SampleTable& table,
                                  std::string_view station_id = {},
                                  const std::function<bool()>& stop_requested = {});

// The same for a file named as the file system spells it (read_recording_path).
RecordingLoad load_recording_path(const std::string& path, SampleTable& table,
                                  std::string_view station_id = {},
                                  const std::function<bool()>& stop_requested = {});

// The same over bytes in memory (read_recording_bytes).
RecordingLoad load_recording_bytes(std::string_view bytes, SampleTable& table,
                                   std::string_view station_id = {});

// The samples read into the table, as load_recording_file does once the file
// is read: refused, or scaled, placed and loaded.
RecordingLoad load_read_series(RecordingRead read, SampleTable& table);
