// The timestamped text of command-line VLF loggers: one line per sample,
// "YYYY-MM-DD_HH:MM:SS.ffff amplitude [phase …]", or the same with the time
// as Unix epoch seconds ("1414368000.0000 amplitude …"), fields separated by
// blanks, optionally after one heading line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "recording/byte_stream.h"
#include "recording/day_series.h"

// True when the first line, or the line after a first heading line, begins
// with "YYYY-MM-DD_", or when most of the opening lines after a heading begin
// with epoch seconds of ten digits followed by a blank.
bool opens_as_stamped_text(const std::vector<std::string>& first_lines);

// The epoch form's part of that test (most opening data lines begin with
// epoch seconds), which the unnamed columns' format narrows.
bool opens_as_epoch_text(const std::vector<std::string>& first_lines);

// Reads the whole file from the stream's start; the level is the first
// number after the time, the rest of the line is not read. A first line
// without a time is a heading; any later line without a time and a number
// after it is skipped and counted.
void read_stamped_text_samples(RecordingStream& stream, std::string_view station_id,
                               SeriesRead& read, const DayLimits& limits = {});
