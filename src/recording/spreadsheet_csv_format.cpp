#include "recording/spreadsheet_csv_format.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "recording/last_line.h"
#include "recording/sample_line_scan.h"
#include "recording/series_choice.h"
#include "recording/text_cells.h"
#include "recording/text_line.h"

namespace {

constexpr std::string_view kFirstCell = "Date and Time,";

struct SpreadsheetColumns {
    std::size_t cells = 0;  // cells of the header row, a last empty one included
    bool ends_with_comma = false;
    std::size_t column = 0;  // the loaded series' cell
    bool any_signal = false;
};

// The signal columns of the header row, and the one to load.
SpreadsheetColumns choose_column(std::string_view header_row, std::string_view station_id,
                                 SeriesRead& read) {
    SpreadsheetColumns columns;
    std::vector<std::string> names;
    std::vector<std::size_t> cells_of_names;
    CellSplitter cells{header_row};
    std::string_view cell;
    for (; cells.next(cell); ++columns.cells) {
        std::string_view name = trim_blanks(cell);
        columns.ends_with_comma = columns.cells > 0 && name.empty();
        if (columns.cells == 0 || name.empty() || is_flux_column(name)) continue;
        names.emplace_back(name);
        cells_of_names.push_back(columns.cells);
    }
    if (names.empty()) return columns;
    columns.any_signal = true;
    std::size_t chosen = chosen_series(names, station_id);
    columns.column = cells_of_names[chosen];
    read.header.station_id = station_of_series(names[chosen]);
    if (names.size() > 1) {
        read.series = names[chosen];
        read.series_number = static_cast<int64_t>(chosen) + 1;
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (i == chosen) continue;
            ++read.other_series_count;
            if (read.other_series.size() < kMaxListedSeries) read.other_series.push_back(names[i]);
        }
    }
    return columns;
}

// Linear power 10^(dB/10) of the levels, the same double std::pow gives,
// kept for the last levels seen: a spreadsheet's levels have few decimals,
// so most come again and again, and pow costs as much as reading the row.
class LinearPower {
public:
    LinearPower() : keys_(kSlots, kNoKey), values_(kSlots) {}

    double operator()(double level_db) {
        uint64_t key;
        std::memcpy(&key, &level_db, sizeof key);
        std::size_t slot =
            static_cast<std::size_t>((key * 0x9E3779B97F4A7C15u) >> (64 - kSlotBits));
        if (keys_[slot] != key) {
            keys_[slot] = key;
            values_[slot] = std::pow(10.0, level_db / 10.0);
        }
        return values_[slot];
    }

private:
    static constexpr int kSlotBits = 12;
    static constexpr std::size_t kSlots = std::size_t{1} << kSlotBits;
    // A NaN's bits: no level read is a NaN, so no level has this key.
    static constexpr uint64_t kNoKey = 0x7FF8DEADBEEF0001u;
    std::vector<uint64_t> keys_;
    std::vector<double> values_;
};

// One row after the header; false when it is not a row of this file: a time
// that does not parse, another number of cells than the header's, or a cell
// that is neither empty nor a number.
bool read_row(const SpreadsheetColumns& columns, std::string_view row, DaySeries& series,
              LinearPower& linear_power) {
    CellSplitter cells{row};
    std::string_view cell;
    std::optional<UtcTime> time;
    std::optional<double> level_db;
    std::size_t count = 0;
    bool last_empty = false;
    for (; cells.next(cell); ++count) {
        std::string_view text = trim_blanks(cell);
        last_empty = text.empty();
        if (count == 0) {
            time = parse_iso_time(text);
            if (!time) return false;
            continue;
        }
        if (text.empty()) continue;  // no sample of that series at this time
        std::optional<double> value = parse_decimal(text);
        if (!value) return false;
        if (count == columns.column) level_db = value;
    }
    // The comma at the end of each line may be missing from a row or the header.
    bool whole = count == columns.cells ||
                 (count + 1 == columns.cells && columns.ends_with_comma) ||
                 (count == columns.cells + 1 && last_empty);
    if (!whole) return false;
    if (level_db) add_day_sample(series, *time, linear_power(*level_db));
    return true;
}

// The zone after a row's time at `p`, in the forms parse_iso_time takes
// ("Z", "+HH:MM", "-HHMM", "+HH" or none) when a comma follows it: whether
// it is an offset, the seconds to add to the local time, and the comma. Null
// otherwise. (A time with an offset, even of nought, is shifted as
// parse_iso_time shifts it: a clock time that rounds up to the day's end is
// the next midnight then.)
const char* scan_zone(const char* p, bool& has_offset, double& to_utc_s) {
    has_offset = false;
    to_utc_s = 0.0;
    if (*p == ',') return p;
    if (*p == 'Z') return p[1] == ',' ? p + 1 : nullptr;
    if (*p != '+' && *p != '-') return nullptr;
    using sample_scan_detail::digit_at;
    unsigned h1 = digit_at(p + 1), h2 = digit_at(p + 2), m1 = 0, m2 = 0;
    const char* end = p + 3;
    if (*end == ':') ++end;
    if (*end != ',') {
        m1 = digit_at(end);
        m2 = digit_at(end + 1);
        end += 2;
    } else if (end != p + 3) {
        return nullptr;  // "+HH:" alone
    }
    if (*end != ',' || h1 > 9 || h2 > 9 || m1 > 9 || m2 > 9) return nullptr;
    unsigned hours = h1 * 10 + h2, minutes = m1 * 10 + m2;
    if (hours > 23 || minutes > 59) return nullptr;
    double offset_s = (hours * 60.0 + minutes) * 60.0;
    has_offset = true;
    to_utc_s = *p == '+' ? -offset_s : offset_s;
    return end;
}

// One level cell from `p` to its comma or the line's end, as read_row reads
// it: false when it is neither empty nor a number; otherwise `p` is left at
// the cell's end and `empty` says whether it held nothing.
inline bool scan_level_cell(const char*& p, const char* line_end, bool& empty, double& value) {
    const char* text = skip_scan_blanks(p);
    empty = *text == ',' || text == line_end;
    if (empty) {
        p = text;
        return true;
    }
    const char* after = scan_decimal(text, value);
    if (after) after = skip_scan_blanks(after);
    if (!after || (*after != ',' && after != line_end)) {
        // A number of another form (more digits, say): the general reading of the cell.
        const char* cell_end = text;
        while (cell_end != line_end && *cell_end != ',') ++cell_end;
        std::string_view cell =
            trim_blanks(std::string_view(text, static_cast<std::size_t>(cell_end - text)));
        if (!read_decimal(cell, value)) return false;
        after = cell_end;
    }
    p = after;
    return true;
}

// What the fast reading keeps between its runs of rows.
struct RowScan {
    TimeMemo times;
};

// The common row, "YYYY-MM-DDTHH:MM:SS[.f][zone]," and cells of numbers
// or nothing, read straight from the buffer while the rows come in
// that form: what read_row gives for them. Returns at the first other line,
// which the general reading takes. It is kept out of the general reading,
// so that its loop has the registers to itself.
[[gnu::noinline]] void scan_rows(const SpreadsheetColumns& columns, RecordingStream& stream,
                                 DaySeries& series, RowScan& kept, LinearPower& linear_power) {
    LineScan scan = line_scan_of(stream);
    TimeMemo times = kept.times;
    HeldRun samples(series);
    for (ScannedLine line; next_scanned_line(scan, stream.next, line);) {
        UtcTime local;
        const char* p = scan_date_time(line.begin, 'T', times, local);
        bool has_offset = false;
        double to_utc_s = 0.0;
        if (!p || !(p = scan_zone(p, has_offset, to_utc_s))) break;
        std::size_t count = 1;
        bool last_empty = false, has_level = false;
        double level_db = 0.0;
        bool row = true;
        while (p != line.end) {
            ++p;  // the comma before the cell
            double value = 0.0;
            if (!scan_level_cell(p, line.end, last_empty, value)) {
                row = false;
                break;
            }
            if (count == columns.column && !last_empty) {
                level_db = value;
                has_level = true;
            }
            ++count;
        }
        bool whole = row && (count == columns.cells ||
                             (count + 1 == columns.cells && columns.ends_with_comma) ||
                             (count == columns.cells + 1 && last_empty));
        if (!whole) break;
        stream.next = line.next;
        if (has_level) {
            UtcTime time = has_offset ? shifted(local, to_utc_s) : local;
            samples.add(time, linear_power(level_db));
        }
    }
    kept.times = times;
}

void parse_spreadsheet_csv(RecordingStream& stream, std::string_view station_id, DaySeries& series,
                           SeriesRead& read) {
    read.levels_in_db = true;
    std::string spill;
    std::string_view line;
    if (read_text_line(stream, spill, line) == LineRead::ended) return;
    drop_byte_order_mark(line);
    // Every row has the header row's cells: a row cut short has fewer. (The
    // header's names say nothing of the points the rows' numbers have.)
    LineForm form = form_of_line(line, ',', false);
    form.cells_with_point = 0;
    SpreadsheetColumns columns = choose_column(line, station_id, read);
    if (!columns.any_signal) return;  // X-ray or proton flux alone: nothing to plot
    LinearPower linear_power;
    RowScan kept;
    for (LineRead got;;) {
        scan_rows(columns, stream, series, kept, linear_power);
        if ((got = read_text_line(stream, spill, line)) == LineRead::ended) break;
        std::string_view row = trim_blanks(line);
        if (row.empty()) continue;
        if (got == LineRead::cut ||
            (got == LineRead::unended && !unended_line_whole(form, row, ',', false)) ||
            !read_row(columns, row, series, linear_power))
            ++read.broken_lines;
    }
}

}  // namespace

bool opens_as_spreadsheet_csv(const std::vector<std::string>& first_lines) {
    return !first_lines.empty() && first_lines[0].compare(0, kFirstCell.size(), kFirstCell) == 0;
}

void read_spreadsheet_csv_samples(RecordingStream& stream, std::string_view station_id,
                                  SeriesRead& read, const DayLimits& limits) {
    read_day_series(stream, station_id, parse_spreadsheet_csv, read, limits);
}
