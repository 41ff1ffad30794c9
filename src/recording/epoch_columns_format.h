// Loggers that write several transmitters' levels on one line after a Unix
// time, without a header to name them: "1476085755.041 16.6 18.6 10.3 12.7".
// Each column after the time is a series, named by its number.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "recording/byte_stream.h"
#include "recording/day_series.h"

// True when the timestamped text's epoch form would take the opening lines
// (most data lines begin with epoch seconds of ten digits), no heading line
// stands before them, and the first of them holds two or more numbers after
// its time.
bool opens_as_epoch_columns(const std::vector<std::string>& first_lines);

// Reads the whole file from the stream's start: the series "1", "2", ... of
// the columns after the time, as many as the first sample line holds; the
// first unless another is asked for by its number (series_choice.h). The
// first column reads exactly as the timestamped text reads its one level. A
// line without a number in the loaded column is skipped and counted.
void read_epoch_columns_samples(RecordingStream& stream, std::string_view station_id,
                                SeriesRead& read, const DayLimits& limits = {});
