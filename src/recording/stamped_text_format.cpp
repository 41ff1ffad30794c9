#include "recording/stamped_text_format.h"

#include <optional>

#include "common/digits.h"
#include "recording/last_line.h"
#include "recording/sample_line_scan.h"
#include "recording/text_cells.h"
#include "recording/text_line.h"

namespace {

constexpr std::size_t kEpochDigits = 10;

bool is_blank(char c) {
    return c == ' ' || c == '\t';
}

// The next blank-separated word of `rest`, which is left after it.
std::string_view next_word(std::string_view& rest) {
    std::size_t start = 0;
    while (start < rest.size() && is_blank(rest[start])) ++start;
    std::size_t end = start;
    while (end < rest.size() && !is_blank(rest[end])) ++end;
    std::string_view word = rest.substr(start, end - start);
    rest.remove_prefix(end);
    return word;
}

bool begins_with_stamp_date(std::string_view line) {
    constexpr std::string_view kShape = "dddd-dd-dd_";
    if (line.size() < kShape.size()) return false;
    for (std::size_t i = 0; i < kShape.size(); ++i)
        if (kShape[i] == 'd' ? !is_digit(line[i]) : line[i] != kShape[i]) return false;
    return true;
}

bool begins_with_epoch(std::string_view line) {
    std::size_t digits = 0;
    while (digits < line.size() && is_digit(line[digits])) ++digits;
    if (digits != kEpochDigits) return false;
    std::size_t end = digits;
    if (end < line.size() && line[end] == '.')
        for (++end; end < line.size() && is_digit(line[end]);) ++end;
    return end < line.size() && is_blank(line[end]);
}

// The time of a line's first word; false when it is none. The results come
// back through references: a returned optional stalls the loop on its store.
bool stamp_time(std::string_view word, DateMemo& date, UtcTime& time) {
    if (word.size() > 4 && word[4] == '-') {
        std::size_t length = 0;
        return read_date_time(word, '_', time, length, &date) && length == word.size();
    }
    std::optional<UtcTime> epoch = parse_epoch_seconds(word);
    if (epoch) time = *epoch;
    return epoch.has_value();
}

// The time word of a sample line at the line's start, when it is one of the
// common forms and a blank follows it: the time, and the blank.
inline const char* scan_stamp(const char* p, TimeMemo& times, UtcTime& time) {
    const char* end =
        p[4] == '-' ? scan_date_time(p, '_', times, time) : scan_epoch_seconds(p, time);
    return end && is_scan_blank(*end) ? end : nullptr;
}

// What the fast reading keeps between its runs of lines.
struct StampedScan {
    TimeMemo times;
    DecimalForms levels;
};

// The common sample line, a time of either form, blanks and a short
// decimal, then a blank or the line's end (the rest is not read), read
// straight from the buffer while the lines come in that form: what the
// general reading gives for them. Returns at the first other line, which the
// general reading takes. It is kept out of the general reading, so that its
// loop has the registers to itself.
[[gnu::noinline]] void scan_stamped_lines(StampedScan& kept, RecordingStream& stream,
                                          DaySeries& series) {
    LineScan scan = line_scan_of(stream);
    TimeMemo times = kept.times;
    DecimalForms levels = kept.levels;
    HeldRun samples(series);
    for (ScannedLine line; next_scanned_line(scan, stream.next, line);) {
        UtcTime time;
        const char* p = scan_stamp(line.begin, times, time);
        if (!p) break;
        double level = 0.0;
        const char* after = scan_decimal_like_last(skip_scan_blanks(p), levels, level);
        if (!after || (after != line.end && !is_scan_blank(*after))) break;
        stream.next = line.next;
        samples.add(time, level);
    }
    kept.times = times;
    kept.levels = levels;
}

void parse_stamped_text(RecordingStream& stream, std::string_view, DaySeries& series,
                        SeriesRead& read) {
    std::string spill;
    std::string_view line;
    StampedScan kept;
    LineForm form;  // of the first sample line
    bool first = true;
    for (LineRead got;;) {
        if (!first && form.known) scan_stamped_lines(kept, stream, series);
        if ((got = read_text_line(stream, spill, line)) == LineRead::ended) break;
        if (first) drop_byte_order_mark(line);
        std::string_view rest = trim_blanks(line);
        if (rest.empty() || rest[0] == '#') continue;
        bool heading_allowed = first;
        first = false;
        UtcTime time;
        bool timed = stamp_time(next_word(rest), kept.times.date, time);
        if (!timed && heading_allowed) continue;  // a heading line
        double level = 0.0;
        if (got == LineRead::cut || !timed ||
            (got == LineRead::unended && !unended_line_whole(form, line, ' ', timed)) ||
            !read_decimal(next_word(rest), level)) {
            ++read.broken_lines;
            continue;
        }
        if (!form.known) form = form_of_line(line, ' ', timed);
        add_day_sample(series, time, level);
    }
}

}  // namespace

// Ten digits and a blank could also be a number-pair file's first time, read
// there as hours, so the epoch form is claimed only when most of the opening
// data lines after a heading begin so. A last line that may be cut off by the
// look's limit is not counted.
bool opens_as_epoch_text(const std::vector<std::string>& first_lines) {
    std::size_t counted = first_lines.size() > 1 ? first_lines.size() - 1 : first_lines.size();
    std::size_t data_lines = 0, epoch_lines = 0;
    bool first = true;
    for (std::size_t i = 0; i < counted; ++i) {
        std::string_view line = trim_blanks(first_lines[i]);
        if (line.empty() || line[0] == '#') continue;
        bool epoch = begins_with_epoch(line);
        bool heading = first && !epoch;  // as the reader passes over one
        first = false;
        if (heading) continue;
        ++data_lines;
        epoch_lines += epoch;
    }
    return epoch_lines > 0 && 2 * epoch_lines > data_lines;
}

bool opens_as_stamped_text(const std::vector<std::string>& first_lines) {
    if (first_lines.empty()) return false;
    if (begins_with_stamp_date(first_lines[0])) return true;
    if (first_lines.size() > 1 && begins_with_stamp_date(first_lines[1])) return true;
    return opens_as_epoch_text(first_lines);
}

void read_stamped_text_samples(RecordingStream& stream, std::string_view station_id,
                               SeriesRead& read, const DayLimits& limits) {
    read_day_series(stream, station_id, parse_stamped_text, read, limits);
}
