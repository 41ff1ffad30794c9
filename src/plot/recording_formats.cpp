/*
 * Turns the bytes of a recording into samples or single numbers for two text layouts.
 * format_of_first_line picks the layout by looking for a colon, which uses up part of the data, so
 * the stream must be rewound before samples are read. Clock-time data go line by line through
 * read_stripped_line and clock_time_sample, number pairs field by field through scan_number_field.
 * Both convert their level text with field_value.
 */
#include "plot/recording_formats.h"

#include <cstdint>

#include "common/numeric_value.h"
#include "common/text.h"

namespace {

// numeric_value of a two-character column. Two digits are by far the common
// case and give the same value as numeric_value would, without its work.
double column_value(const std::string& line, std::size_t first) {
    // Columns count from 1: first = 4 looks at indexes 3 and 4 and so needs at least 5 characters.
    if (first + 1 <= line.size()) {
        char tens = line[first - 1], units = line[first];
        if (tens >= '0' && tens <= '9' && units >= '0' && units <= '9')
            return (tens - '0') * 10 + (units - '0');
    }
    return numeric_value(middle_chars(line, first, 2));
}

constexpr StopBytes kLineStops = stop_bytes("\r\n");
constexpr StopBytes kFieldStops = stop_bytes(" ,\r\n");
constexpr StopBytes kFirstLineStops = stop_bytes(":\r\n");

void skip_spaces(RecordingStream& stream) {
    while (peek_byte(stream) == ' ') take_byte(stream);
}

// Scans one number field, appending its first kMaxKeptText_chars characters
// to `text` when a text is given. False when the data end before it begins.
bool scan_number_field(RecordingStream& stream, std::string* text) {
    skip_spaces(stream);
    if (peek_byte(stream) == kEndOfData) return false;
    int stop = take_until(stream, kFieldStops, text, kMaxKeptText_chars);
    // At the end of the data no branch applies, and the field just read still counts.
    if (stop == '\r' || stop == '\n') {
        // Takes CR LF as a whole; a leftover LF would read as an empty field of value 0.
        take_line_end(stream);
    } else if (stop == ',') {
        take_byte(stream);
    } else if (stop == ' ') {
        // In "12 , 3.5" the space, comma and space form one separator. Stopping at the first space
        // would make the comma end an empty field. When another field follows directly, as in "12
        // 3.5", take_line_end finds nothing to take.
        skip_spaces(stream);
        if (peek_byte(stream) == ',')
            take_byte(stream);
        else
            take_line_end(stream);
    }
    return true;
}

}  // namespace

// Gathers the digits as one whole number and divides once by a power of ten: "-12.345" becomes
// 12345 / 1000, then the sign is put back. At most 15 digits are gathered, so both operands are
// exact in a double and the division rounds only once. A 16th digit, a second point or any other
// character hands the whole text to numeric_value.
double field_value(const std::string& text) {
    constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    std::size_t i = !text.empty() && text[0] == '-';
    int64_t digits = 0;
    int digit_count = 0, fraction_digits = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c == '.' && !point) {
            point = true;
        } else if (c >= '0' && c <= '9' && digit_count < 15) {
            digits = digits * 10 + (c - '0');
            ++digit_count;
            fraction_digits += point;
        } else {
            return numeric_value(text);
        }
    }
    // Catches the empty text, "-" and ".", so text[0] exists below.
    if (digit_count == 0) return numeric_value(text);
    double magnitude = static_cast<double>(digits) / kPowersOfTen[fraction_digits];
    return text[0] == '-' ? -magnitude : magnitude;
}

RecordingFormat format_of_first_line(RecordingStream& stream) {
    // Trimming the line's spaces cannot add or remove a colon, so the raw
    // line is searched.
    if (take_until(stream, kFirstLineStops, nullptr, 0) == ':') return RecordingFormat::clock_time;
    return RecordingFormat::number_pair;
}

// For "12:34:56   7.5" the columns give 12, 34 and 56, the level text starts at column 12 with
// "7.5", and the time is about 12.5822 hours.
Sample clock_time_sample(const std::string& stripped_line) {
    double hours = column_value(stripped_line, 1);
    double minutes = column_value(stripped_line, 4);
    double seconds = column_value(stripped_line, 7);
    double level = field_value(middle_chars(stripped_line, 12, std::string::npos));
    double time = (hours + minutes / 60.0) + seconds / 3600.0;
    return {static_cast<float>(time), static_cast<float>(level)};
}

void read_stripped_line(RecordingStream& stream, std::string& line) {
    line.clear();
    // Leading spaces are dropped before the text is kept, so they neither shift the columns nor
    // count towards the length limit.
    skip_spaces(stream);
    take_until(stream, kLineStops, &line, kMaxKeptText_chars);
    take_line_end(stream);
    std::size_t last = line.find_last_not_of(' ');
    line.resize(last == std::string::npos ? 0 : last + 1);
}

void skip_line(RecordingStream& stream) {
    take_until(stream, kLineStops, nullptr, 0);
    take_line_end(stream);
}

std::optional<float> read_number_field(RecordingStream& stream) {
    std::string text;
    if (!scan_number_field(stream, &text)) return std::nullopt;
    return static_cast<float>(field_value(text));
}

// Shares the scan with read_number_field, so skipped and read fields are divided at the same
// places.
bool skip_number_field(RecordingStream& stream) {
    return scan_number_field(stream, nullptr);
}
