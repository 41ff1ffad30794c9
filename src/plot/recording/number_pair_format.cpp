#include "plot/recording/number_pair_format.h"

#include <optional>
#include <string>

#include "plot/recording/field_value.h"

namespace {

constexpr StopBytes kFieldStops = stop_bytes(" ,\r\n");

// Scans one number field, appending its first kMaxKeptText_chars characters
// to `text` when a text is given. False when the data end before it begins.
bool scan_number_field(RecordingStream& stream, std::string* text) {
    skip_spaces(stream);
    if (peek_byte(stream) == kEndOfData) return false;
    int stop = take_until(stream, kFieldStops, text, kMaxKeptText_chars);
    if (stop == '\r' || stop == '\n') {
        take_line_end(stream);
    } else if (stop == ',') {
        take_byte(stream);
    } else if (stop == ' ') {
        skip_spaces(stream);
        if (peek_byte(stream) == ',')
            take_byte(stream);
        else
            take_line_end(stream);
    }
    return true;
}

// Passes over the next number field as read_number_field reads it; false when
// the data end before the field begins.
bool skip_number_field(RecordingStream& stream) {
    return scan_number_field(stream, nullptr);
}

// Reads the next number field and gives its value, numeric_value of its text
// rounded to single precision (an empty field is 0). Spaces before the field
// are skipped; nothing is returned when the data end before the field begins.
// The field ends at a space, comma, CR or LF, or at the end of the data; after
// a space, more spaces and then one comma or one line end belong to the same
// separator, and after a CR a directly following LF does.
std::optional<float> read_number_field(RecordingStream& stream) {
    std::string text;
    if (!scan_number_field(stream, &text)) return std::nullopt;
    return static_cast<float>(field_value(text));
}

}  // namespace

void read_number_pair_samples(RecordingStream& stream, SampleTable& table, SamplesRead& read) {
    while (peek_byte(stream) != kEndOfData) {
        if (table_full(read)) {
            if (!skip_number_field(stream) || !skip_number_field(stream)) {
                read.incomplete_end = true;
                return;
            }
            ++read.samples_in_file;
            continue;
        }
        std::optional<float> time = read_number_field(stream);
        std::optional<float> level = time ? read_number_field(stream) : std::nullopt;
        if (!level) {
            read.incomplete_end = true;
            return;
        }
        keep_sample(read, table, {*time, *level});
    }
}
