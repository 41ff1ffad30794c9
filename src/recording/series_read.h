// What one pass of a format reader over a file found: the one series type
// every reader returns, whatever its format.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "recording/recording_header.h"
#include "recording/sample_table.h"

// The names of other series that a load lists, at most.
constexpr std::size_t kMaxListedSeries = 8;

// The samples and the counts of a read. The samples are not in the table
// yet: the load puts them there only once it accepts the recording.
struct SeriesRead {
    std::vector<Sample> samples;  // at most kSampleCapacity, in file order, levels unscaled
    // The clock-time and number-pair formats, whose samples are kept as
    // they come:
    int64_t samples_in_file = 0;  // complete samples the data hold, kept or not
    bool incomplete_end = false;  // the data ended inside a sample, which was dropped
    // The dated formats, whose first day is fitted to the table:
    int64_t day_samples = 0;       // samples of the series within the day, before averaging
    int averaged_by = 1;           // each kept sample is the mean of this many (the last of fewer)
    int64_t broken_lines = 0;      // lines that are not a sample of the format, skipped
    int64_t outside_day = 0;       // samples before the first or 24 hours or more after it
    bool levels_in_db = false;     // the file's levels were dB and are now linear power
    bool additive_levels = false;  // the reader knows the levels to be additive (a phase, dB)
    bool dates_known = true;       // false when the times have no date (the header names none)
    bool untimed_values = false;   // lines of levels alone, without the header's start and interval
    std::string series;            // the loaded series' name, when the file has several
    int64_t series_number = 0;     // its place among the file's series, from 1; 0 with one series
    bool series_by_number = false;          // the series have no stations' names, only their places
    int64_t warning_lines = 0;              // a log's warning lines among the samples, passed over
    std::vector<std::string> other_series;  // the names of the others, at most kMaxListedSeries
    int64_t other_series_count = 0;         // how many others there are
    RecordingHeader header;                 // the date is that of the first sample
    // The receiver's position as the header writes it ("36.83", "10.14");
    // empty when it does not say. Read when the path's daylight is wanted.
    std::string receiver_latitude;
    std::string receiver_longitude;
};

// True once the table's room is taken: later samples are only counted.
inline bool table_full(const SeriesRead& read) {
    return read.samples.size() >= static_cast<std::size_t>(kSampleCapacity);
}

// Keeps the next sample of a clock-time or number-pair file. Only valid
// while the table has room. Inline: it is called for every sample kept.
inline void keep_sample(SeriesRead& read, Sample sample) {
    read.samples.push_back(sample);
    ++read.samples_in_file;
}
