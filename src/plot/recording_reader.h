// Reading a recording file into the sample table, one pass over the file for
// the choice of format and one for the samples.
#pragma once

#include <cstdint>
#include <string>

#include "control/state.h"
#include "plot/recording_formats.h"

// What the first look at a file finds.
enum class FileLook { not_opened, no_data, read_failed, clock_time, number_pair };

// Opens the file, tells whether its data end at once and, when they do not,
// which format its first line chooses; closes it again.
FileLook look_at_recording(const std::string& file_name);

struct RecordingRead {
    bool opened = false;
    int kept = 0;                 // samples stored at indices 0 to kept - 1
    int64_t samples_in_file = 0;  // complete samples the data hold, kept or not
    float max_level = 0.0f;       // largest level of the kept samples, from sample 0
    bool all_finite = true;       // every kept time and level is a finite number
    bool incomplete_end = false;  // the data ended inside a sample, which was dropped
    int read_error = 0;           // errno when a read failed; the samples are then unusable
};

// Reads the file from its start in the given format. The first 8001 samples
// go to the table in file order; later ones are only counted. A number-pair
// sample whose level (or time) is missing at the end of the data is dropped.
// The levels are stored as read, not yet scaled.
RecordingRead read_recording(const std::string& file_name, RecordingFormat format,
                             SampleTable& table);
