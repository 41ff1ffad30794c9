// The text log of MSK receivers, which follow a transmitter's carrier in
// phase as well as in amplitude: "%" header lines ("% Date: 2014-06-02",
// "% Frequency: 23400.000062 Hz", "% Output Format: Cartesian", "% End"),
// then one line per time, the seconds of the header's UTC day and, for each
// channel, its in-phase and quadrature parts ("Output Format: Polar": its
// amplitude and phase), with "% Warning: ..." lines among the samples.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "recording/byte_stream.h"
#include "recording/day_series.h"

// True when the first line begins with "%" and the "%" lines at the top give
// a date ("Date: YYYY-MM-DD") and an output format ("Output Format:").
bool opens_as_msk_log(const std::vector<std::string>& first_lines);

// Reads the whole file from the stream's start. Each channel gives two
// series, its amplitude, √(I² + Q²), and its phase, atan2(Q, I) in degrees,
// unwrapped (each step taken as the smaller turn, so the phase runs on past
// ±180° instead of jumping back); with the Polar format both as the file
// gives them (a phase in radians, which the header or the values' range
// tells, turned into degrees). The series are "channel 1 amplitude",
// "channel 1 phase", "channel 2 amplitude", ...: the first one, unless
// another is asked for by its number (series_choice.h). A phase is a level
// on an additive scale. Warning lines are counted, other "%" lines passed
// over, and a line that is no sample of the file's channels is counted as
// broken. The header's frequency goes to the read's header; the date is that
// of the first sample.
void read_msk_log_samples(RecordingStream& stream, std::string_view station_id, SeriesRead& read,
                          const DayLimits& limits = {});
