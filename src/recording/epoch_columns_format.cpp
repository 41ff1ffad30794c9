#include "recording/epoch_columns_format.h"

#include <optional>

#include "recording/last_line.h"
#include "recording/series_choice.h"
#include "recording/stamped_text_format.h"
#include "recording/text_cells.h"
#include "recording/text_line.h"

namespace {

// Columns beyond these are not offered as series.
constexpr std::size_t kMostColumns = 64;

// The numbers after the time that a line begins with, up to the first word
// that is none.
std::size_t leading_numbers(std::string_view rest) {
    std::size_t count = 0;
    double value = 0.0;
    while (count < kMostColumns && read_decimal(next_blank_word(rest), value)) ++count;
    return count;
}

// The first line that is neither empty nor a "#" comment, trimmed.
std::optional<std::string_view> first_data_line(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        std::string_view text = trim_blanks(line);
        if (!text.empty() && text[0] != '#') return text;
    }
    return std::nullopt;
}

void choose_column(std::size_t columns, std::string_view station_id, SeriesRead& read,
                   std::size_t& column) {
    std::vector<std::string> names;
    for (std::size_t c = 1; c <= columns; ++c) names.push_back(std::to_string(c));
    column = choose_numbered_series(names, station_id, read);
}

// The level of the column, the column-th number after the time.
bool column_level(std::string_view rest, std::size_t column, double& level) {
    for (std::size_t c = 0; c < column; ++c) next_blank_word(rest);
    return read_decimal(next_blank_word(rest), level);
}

void parse_epoch_columns(RecordingStream& stream, std::string_view station_id, DaySeries& series,
                         SeriesRead& read) {
    std::string spill;
    std::string_view line;
    DateMemo date;
    LineForm form;  // of the first sample line
    bool first = true;
    bool chosen = false;
    std::size_t column = 0;
    for (LineRead got; (got = read_text_line(stream, spill, line)) != LineRead::ended;) {
        if (first) drop_byte_order_mark(line);
        std::string_view rest = trim_blanks(line);
        if (rest.empty() || rest[0] == '#') continue;
        bool heading_allowed = first;
        first = false;
        UtcTime time;
        bool timed = read_stamp_time(next_blank_word(rest), date, time);
        if (!timed && heading_allowed) continue;  // a heading line, as the timestamped text has
        if (timed && !chosen) {
            chosen = true;
            choose_column(std::max<std::size_t>(1, leading_numbers(rest)), station_id, read,
                          column);
        }
        double level = 0.0;
        if (got == LineRead::cut || !timed ||
            (got == LineRead::unended && !unended_line_whole(form, line, ' ', timed)) ||
            !column_level(rest, column, level)) {
            ++read.broken_lines;
            continue;
        }
        if (!form.known) form = form_of_line(line, ' ', timed);
        add_day_sample(series, time, level);
    }
}

}  // namespace

bool opens_as_epoch_columns(const std::vector<std::string>& first_lines) {
    if (!opens_as_epoch_text(first_lines)) return false;
    std::optional<std::string_view> first = first_data_line(first_lines);
    if (!first) return false;
    std::string_view rest = *first;
    DateMemo date;
    UtcTime time;
    if (!read_stamp_time(next_blank_word(rest), date, time)) return false;  // a heading
    return leading_numbers(rest) >= 2;
}

void read_epoch_columns_samples(RecordingStream& stream, std::string_view station_id,
                                SeriesRead& read, const DayLimits& limits) {
    read_day_series(stream, station_id, parse_epoch_columns, read, limits);
}
