// The two text formats of a recording file: the clock-time format (a clock
// time HH:MM:SS and a level on every line) and the number-pair format (a
// stream of number fields read two at a time, time in decimal hours, then
// level), and the first line that chooses between them. In both, a line ends
// at CR LF, at a lone CR or at a lone LF.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "control/state.h"
#include "plot/recording_stream.h"

enum class RecordingFormat { clock_time, number_pair };

// A line or field is read up to this many characters; the rest of it, up to
// its end, is passed over unread. This bounds the memory a load needs
// whatever the file holds (a file without line ends is one line).
constexpr std::size_t kMaxKeptText_chars = 4096;

// Reads the first line from the stream's position: the clock-time format when
// it holds a colon, otherwise the number-pair format. Stops at the colon or
// at the line end.
RecordingFormat format_of_first_line(RecordingStream& stream);

// numeric_value of a field or level text, the same double to the last bit.
// Recordings are made of plain decimals ("12.345", "-0.5"); one of at most 15
// digits is its digits as a whole number (exact in a double) divided by a
// power of ten up to 10^15 (exact too), a single correctly rounded division
// at a fraction of numeric_value's cost. Every other text (blanks, "+",
// exponents, "&" forms, trailing characters, more digits) goes to
// numeric_value.
double field_value(const std::string& text);

// The sample of one clock-time line already stripped of leading and trailing
// spaces: hours, minutes and seconds from columns 1-2, 4-5 and 7-8, the level
// from column 12 to the end, each by numeric_value (a missing column is empty
// and reads 0). The time is (hours + minutes/60) + seconds/3600 in double
// precision, rounded once to single precision.
Sample clock_time_sample(const std::string& stripped_line);

// Reads the next line (its line end taken too) with leading and trailing
// spaces stripped, keeping at most kMaxKeptText_chars of it. An empty line
// gives an empty text.
void read_stripped_line(RecordingStream& stream, std::string& line);

// Passes over the next line and its line end without keeping it.
void skip_line(RecordingStream& stream);

// Reads the next number field of the number-pair format and gives its value,
// numeric_value of its text rounded to single precision (an empty field is
// 0). Spaces before the field are skipped; nothing is returned when the data
// end before the field begins. The field ends at a space, comma, CR or LF, or
// at the end of the data; after a space, more spaces and then one comma or one
// line end belong to the same separator, and after a CR a directly following
// LF does.
std::optional<float> read_number_field(RecordingStream& stream);

// Passes over the next number field as read_number_field reads it; false when
// the data end before the field begins.
bool skip_number_field(RecordingStream& stream);
