#include "recording/key_value_csv_format.h"

#include <optional>

#include "common/digits.h"
#include "recording/key_value_header.h"
#include "recording/last_line.h"
#include "recording/sample_line_scan.h"
#include "recording/series_choice.h"
#include "recording/text_cells.h"
#include "recording/text_line.h"

namespace {

bool begins_with_date(std::string_view line) {
    return line.size() > 4 && is_digit(line[0]) && is_digit(line[1]) && is_digit(line[2]) &&
           is_digit(line[3]) && line[4] == '-';
}

// What one pass keeps between lines.
struct KeyValueRead {
    KeyValueHeader header;
    bool series_chosen = false;
    std::size_t columns = 1;  // levels on each line
    std::size_t column = 0;   // the loaded one
    int64_t data_lines = 0;   // lines after the header that are not "#" lines: the time slots
    bool clock_started = false;
    int64_t clock_day = 0;  // the day of clock-only times, counted on at each midnight
    double last_clock_s = 0.0;
    TimeMemo times;            // of the dated lines, fast and general
    DecimalForms level_forms;  // of the last levels read straight from the buffer
    LineForm form;             // of the first sample line
};

void list_other_series(const std::vector<std::string>& names, std::size_t chosen,
                       SeriesRead& read) {
    read.series = names[chosen];
    read.series_number = static_cast<int64_t>(chosen) + 1;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i == chosen) continue;
        ++read.other_series_count;
        if (read.other_series.size() < kMaxListedSeries) read.other_series.push_back(names[i]);
    }
}

// At the first data line, with the header read so far.
void choose_series(KeyValueRead& state, std::string_view station_id, SeriesRead& read) {
    state.series_chosen = true;
    const KeyValueHeader& header = state.header;
    read.receiver_latitude = header.latitude;
    read.receiver_longitude = header.longitude;
    if (header.stations.empty()) {
        read.header.station_id = header.station_id;
        read.header.frequency = frequency_khz_text(header.frequency);
        return;
    }
    state.columns = header.stations.size();
    state.column = chosen_series(header.stations, station_id);
    read.header.station_id = header.stations[state.column];
    if (state.column < header.frequencies.size())
        read.header.frequency = frequency_khz_text(header.frequencies[state.column]);
    if (state.columns > 1) list_other_series(header.stations, state.column, read);
}

// A clock time without a date is on the start's day, or a day later for
// each time that is earlier than the one before it.
UtcTime clock_time_on_day(KeyValueRead& state, double second_of_day, SeriesRead& read) {
    if (!state.clock_started) {
        state.clock_started = true;
        state.clock_day = state.header.start ? state.header.start->day : 0;
        if (!state.header.start) read.dates_known = false;
    } else if (second_of_day < state.last_clock_s) {
        ++state.clock_day;
    }
    state.last_clock_s = second_of_day;
    return {state.clock_day, second_of_day};
}

// After a time: blanks and one comma, or blanks alone, before the levels.
bool take_separator(std::string_view& rest) {
    std::size_t blanks = 0;
    while (blanks < rest.size() && (rest[blanks] == ' ' || rest[blanks] == '\t')) ++blanks;
    rest.remove_prefix(blanks);
    if (!rest.empty() && rest[0] == ',') {
        rest.remove_prefix(1);
        return true;
    }
    return blanks > 0 && !rest.empty();
}

// The time of a data line and, in `rest`, its levels; false when the line
// has no time it can be given.
bool line_time(KeyValueRead& state, std::string_view line, UtcTime& time, std::string_view& rest,
               SeriesRead& read) {
    int64_t slot = state.data_lines++;
    std::size_t length = 0;
    if (begins_with_date(line)) {
        if (!read_date_time(line, ' ', time, length, &state.times.date) &&
            !read_date_time(line, 'T', time, length, &state.times.date))
            return false;
    } else if (line.size() > 2 && line[2] == ':') {
        double second = 0.0;
        if (!read_clock_time(line, second, length)) return false;
        time = clock_time_on_day(state, second, read);
    } else {
        rest = line;
        if (!state.header.start || state.header.interval_s <= 0.0) {
            if (parse_decimal(trim_blanks(line.substr(0, line.find(',')))))
                read.untimed_values = true;
            return false;
        }
        time = shifted(*state.header.start, static_cast<double>(slot) * state.header.interval_s);
        return true;
    }
    rest = line.substr(length);
    return take_separator(rest);
}

// The level of a single-station line, the most common line of all: one
// cell, which may be followed by a comma and blanks.
bool read_single_level(std::string_view rest, const UtcTime& time, DaySeries& series) {
    double level = 0.0;
    std::string_view text = trim_blanks(rest);
    if (!text.empty() && read_decimal(text, level)) {  // the usual line: one number, nothing else
        add_day_sample(series, time, level);
        return true;
    }
    std::size_t comma = rest.find(',');
    if (comma != std::string_view::npos) {
        if (!trim_blanks(rest.substr(comma + 1)).empty()) return false;  // a second level
        rest = rest.substr(0, comma);
    }
    text = trim_blanks(rest);
    if (text.empty()) return true;  // no sample at this time
    if (!read_decimal(text, level)) return false;
    add_day_sample(series, time, level);
    return true;
}

// One line after the header; false when it is not a sample line: a time it
// cannot be given, another number of levels than stations, or a level that
// is neither empty nor a number (of any station: the line is not this file's).
bool read_data_line(KeyValueRead& state, std::string_view line, DaySeries& series,
                    SeriesRead& read) {
    std::string_view rest;
    UtcTime time;
    if (!line_time(state, line, time, rest, read)) return false;
    if (state.columns == 1) return read_single_level(rest, time, series);
    CellSplitter cells{rest};
    std::string_view cell;
    double level = 0.0;
    bool has_level = false;
    std::size_t count = 0;
    bool last_empty = false;
    for (; cells.next(cell); ++count) {
        std::string_view text = trim_blanks(cell);
        last_empty = text.empty();
        if (text.empty()) continue;  // no sample of this station at this time
        double value = 0.0;
        if (!read_decimal(text, value)) return false;
        if (count == state.column) {
            level = value;
            has_level = true;
        }
    }
    // A comma after the last level is allowed; any other count is not this file's line.
    if (count != state.columns && !(count == state.columns + 1 && last_empty)) return false;
    if (has_level) add_day_sample(series, time, level);
    return true;
}

// The level of "YYYY-MM-DD HH:MM:SS, level" at `line`, with the time, when
// the date and hour and minute are those of the last time read: the time,
// and where the level begins. Null otherwise.
inline const char* same_minute_line(const char* line, const TimeMemo& times, UtcTime& time) {
    using sample_scan_detail::digit_at;
    using sample_scan_detail::eight_bytes_at;
    unsigned tens = digit_at(line + 17), ones = digit_at(line + 18);
    if (eight_bytes_at(line) != times.minute_head ||
        eight_bytes_at(line + 8) != times.minute_tail || line[16] != ':' || tens > 5 || ones > 9 ||
        line[19] != ',' || line[20] != ' ')
        return nullptr;
    time = {times.minute_day, static_cast<double>(times.minute_start_s + tens * 10 + ones)};
    return line + 21;
}

// The common line of a single-station file, "YYYY-MM-DD HH:MM:SS[.f], level"
// (or with a T, blanks for the comma, blanks around the level), read
// straight from the buffer while the lines come in that form: what
// read_data_line gives for them. Returns at the first other line, which the
// general reading takes.
//
// The line's fields are read from its start, and its end must stand right
// after them: no field holds a CR or LF, so that is the line's end, and
// every byte read before it is a byte of the data when it is. (The fields'
// fixed-size reads may go past the data into the buffer's search slack;
// what they find there decides nothing, as the line end is then not found
// among the data.) It is kept out of the general reading, so that its loop
// has the registers to itself.
[[gnu::noinline]] void scan_single_level_lines(KeyValueRead& state, RecordingStream& stream,
                                               DaySeries& series) {
    const char* data = reinterpret_cast<const char*>(stream.buffer.data());
    const std::size_t filled = stream.filled;
    TimeMemo times = state.times;
    DecimalForms level_forms = state.level_forms;
    HeldRun samples(series);
    int64_t lines = 0;
    for (std::size_t next = stream.next; next < filled;) {
        const char* line = data + next;
        UtcTime time;
        double level = 0.0;
        // The commonest line first: in the minute of the line before, ", "
        // and a level of the form of one shortly before it, then an LF.
        if (const char* after = same_minute_line(line, times, time)) {
            after = scan_decimal_of_forms(after, level_forms, level);
            auto end = static_cast<std::size_t>(after - data);
            if (after && end < filled && *after == '\n') {
                ++lines;
                stream.next = next = end + 1;
                samples.add(time, level);
                continue;
            }
        }
        const char* p = scan_date_time(line, ' ', times, time);
        if (!p) p = scan_date_time(line, 'T', times, time);
        if (!p) break;
        const char* level_at = p + 2;  // after ", ", as most files write it
        if (p[0] != ',' || p[1] != ' ' || is_scan_blank(*level_at)) {
            level_at = skip_scan_blanks(p);
            if (*level_at == ',')
                level_at = skip_scan_blanks(level_at + 1);
            else if (level_at == p)
                break;  // nothing between the time and the level
        }
        const char* after = scan_decimal_like_last(level_at, level_forms, level);
        if (!after) break;
        std::size_t end = static_cast<std::size_t>(skip_scan_blanks(after) - data);
        if (end >= filled || end - next >= kMaxScannedLine_bytes) break;
        std::size_t line_next = end + 1;
        if (data[end] == '\r') {
            if (line_next == filled) break;  // an LF may follow in the next block
            line_next += data[line_next] == '\n';
        } else if (data[end] != '\n') {
            break;
        }
        ++lines;
        stream.next = next = line_next;
        samples.add(time, level);
    }
    state.data_lines += lines;
    state.times = times;
    state.level_forms = level_forms;
}

void parse_key_value_csv(RecordingStream& stream, std::string_view station_id, DaySeries& series,
                         SeriesRead& read) {
    KeyValueRead state;
    std::string spill;
    std::string_view line;
    bool first = true;
    for (LineRead got;;) {
        if (!first && state.series_chosen && state.columns == 1 && state.form.known)
            scan_single_level_lines(state, stream, series);
        if ((got = read_text_line(stream, spill, line)) == LineRead::ended) break;
        if (first) drop_byte_order_mark(line);
        first = false;
        // A sample line begins with its time: only other lines need trimming.
        std::string_view text = !line.empty() && is_digit(line[0]) ? line : trim_blanks(line);
        if (text.empty()) continue;
        if (got != LineRead::cut && text[0] == '#') {
            take_header_line(state.header, text);
            continue;
        }
        if (!state.series_chosen) choose_series(state, station_id, read);
        bool timed = begins_with_date(text) || (text.size() > 2 && text[2] == ':');
        if (got == LineRead::cut ||
            (got == LineRead::unended && !unended_line_whole(state.form, text, ',', timed)) ||
            !read_data_line(state, text, series, read))
            ++read.broken_lines;
        else if (!state.form.known)
            state.form = form_of_line(text, ',', timed);
    }
}

}  // namespace

bool opens_as_key_value_csv(const std::vector<std::string>& first_lines) {
    if (first_lines.empty() || first_lines[0].empty() || first_lines[0][0] != '#') return false;
    bool key_value = false;
    for (const std::string& line : first_lines) {
        std::string_view text = trim_blanks(line), key, value;
        if (text.empty()) continue;
        if (text[0] == '#') {
            key_value = key_value || split_header_line(text, key, value);
            continue;
        }
        char c = text[0];
        return key_value && (is_digit(c) || c == '+' || c == '-' || c == '.');
    }
    return key_value;
}

void read_key_value_csv_samples(RecordingStream& stream, std::string_view station_id,
                                SeriesRead& read, const DayLimits& limits) {
    read_day_series(stream, station_id, parse_key_value_csv, read, limits);
}
