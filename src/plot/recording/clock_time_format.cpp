#include "plot/recording/clock_time_format.h"

#include <string>

#include "common/numeric_value.h"
#include "common/text.h"
#include "plot/recording/field_value.h"

namespace {

constexpr StopBytes kLineStops = stop_bytes("\r\n");

// numeric_value of a two-character column. Two digits are by far the common
// case and give the same value as numeric_value would, without its work.
double column_value(const std::string& line, std::size_t first) {
    if (first + 1 <= line.size()) {
        char tens = line[first - 1], units = line[first];
        if (tens >= '0' && tens <= '9' && units >= '0' && units <= '9')
            return (tens - '0') * 10 + (units - '0');
    }
    return numeric_value(middle_chars(line, first, 2));
}

// Passes over the next line and its line end without keeping it.
void skip_line(RecordingStream& stream) {
    take_until(stream, kLineStops, nullptr, 0);
    take_line_end(stream);
}

// The sample of one line already stripped of leading and trailing spaces:
// hours, minutes and seconds from columns 1-2, 4-5 and 7-8, the level from
// column 12 to the end, each by numeric_value (a missing column is empty and
// reads 0). The time is (hours + minutes/60) + seconds/3600 in double
// precision, rounded once to single precision.
Sample clock_time_sample(const std::string& stripped_line) {
    double hours = column_value(stripped_line, 1);
    double minutes = column_value(stripped_line, 4);
    double seconds = column_value(stripped_line, 7);
    double level = field_value(middle_chars(stripped_line, 12, std::string::npos));
    double time = (hours + minutes / 60.0) + seconds / 3600.0;
    return {static_cast<float>(time), static_cast<float>(level)};
}

// Reads the next line (its line end taken too) with leading and trailing
// spaces stripped, keeping at most kMaxKeptText_chars of it.
void read_stripped_line(RecordingStream& stream, std::string& line) {
    line.clear();
    skip_spaces(stream);
    take_until(stream, kLineStops, &line, kMaxKeptText_chars);
    take_line_end(stream);
    std::size_t last = line.find_last_not_of(' ');
    line.resize(last == std::string::npos ? 0 : last + 1);
}

}  // namespace

void read_clock_time_samples(RecordingStream& stream, SampleTable& table, SamplesRead& read) {
    std::string line;
    line.reserve(64);
    while (peek_byte(stream) != kEndOfData) {
        if (table_full(read)) {
            skip_line(stream);
            ++read.samples_in_file;
            continue;
        }
        read_stripped_line(stream, line);
        keep_sample(read, table, clock_time_sample(line));
    }
}
