#include "plot/recording_formats.h"

#include "common/numeric_value.h"
#include "common/text.h"

namespace {

bool ends_line(int byte) { return byte == '\r' || byte == '\n' || byte == kEndOfData; }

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

// Scans one number field, appending its first kMaxKeptText_chars characters
// to `text` when a text is given. False when the data end before it begins.
bool scan_number_field(RecordingStream& stream, std::string* text) {
    int byte = peek_byte(stream);
    while (byte == ' ') {
        take_byte(stream);
        byte = peek_byte(stream);
    }
    if (byte == kEndOfData) return false;
    for (;; byte = peek_byte(stream)) {
        if (byte == kEndOfData) return true;
        if (byte == '\r' || byte == '\n') {
            take_line_end(stream);
            return true;
        }
        take_byte(stream);
        if (byte == ',') return true;
        if (byte == ' ') {
            while (peek_byte(stream) == ' ') take_byte(stream);
            if (peek_byte(stream) == ',') take_byte(stream);
            else take_line_end(stream);
            return true;
        }
        if (text && text->size() < kMaxKeptText_chars) text->push_back(static_cast<char>(byte));
    }
}

}  // namespace

RecordingFormat format_of_first_line(RecordingStream& stream) {
    // Trimming the line's spaces cannot add or remove a colon, so the raw
    // line is searched.
    for (int byte = peek_byte(stream); !ends_line(byte); byte = peek_byte(stream)) {
        if (byte == ':') return RecordingFormat::clock_time;
        take_byte(stream);
    }
    return RecordingFormat::number_pair;
}

Sample clock_time_sample(const std::string& stripped_line) {
    double hours = column_value(stripped_line, 1);
    double minutes = column_value(stripped_line, 4);
    double seconds = column_value(stripped_line, 7);
    double level = numeric_value(middle_chars(stripped_line, 12, std::string::npos));
    double time = (hours + minutes / 60.0) + seconds / 3600.0;
    return {static_cast<float>(time), static_cast<float>(level)};
}

void read_stripped_line(RecordingStream& stream, std::string& line) {
    line.clear();
    int byte = peek_byte(stream);
    while (byte == ' ') {
        take_byte(stream);
        byte = peek_byte(stream);
    }
    for (; !ends_line(byte); byte = peek_byte(stream)) {
        if (line.size() < kMaxKeptText_chars) line.push_back(static_cast<char>(byte));
        take_byte(stream);
    }
    take_line_end(stream);
    std::size_t last = line.find_last_not_of(' ');
    line.resize(last == std::string::npos ? 0 : last + 1);
}

void skip_line(RecordingStream& stream) {
    for (int byte = peek_byte(stream); !ends_line(byte); byte = peek_byte(stream))
        take_byte(stream);
    take_line_end(stream);
}

std::optional<float> read_number_field(RecordingStream& stream) {
    std::string text;
    if (!scan_number_field(stream, &text)) return std::nullopt;
    return static_cast<float>(numeric_value(text));
}

bool skip_number_field(RecordingStream& stream) { return scan_number_field(stream, nullptr); }
