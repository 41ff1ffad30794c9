#include "flares/csv_flare_list.h"

#include <algorithm>
#include <optional>
#include <system_error>

#include "common/digits.h"
#include "common/flare_list_heading.h"
#include "common/text.h"
#include "flares/list_fields.h"

namespace {

// A list's rows beyond this many cells are not one flare's.
constexpr std::size_t kMostCells = 128;

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '"'))
        text.remove_prefix(1);
    while (!text.empty() &&
           (text.back() == ' ' || text.back() == '\t' || text.back() == '"' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

std::vector<std::string_view> cells_of(std::string_view line) {
    std::vector<std::string_view> cells;
    std::size_t from = 0;
    while (cells.size() <= kMostCells) {
        std::size_t comma = line.find(',', from);
        cells.push_back(trimmed(line.substr(from, comma - from)));
        if (comma == std::string_view::npos) break;
        from = comma + 1;
    }
    return cells;
}

int number_of(std::string_view digits) {
    int value = 0;
    for (char c : digits) value = value * 10 + (c - '0');
    return value;
}

bool all_digits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), is_digit);
}

// YYYYMMDD, YYYY-MM-DD or YYYY/MM/DD at the start of the text; `length`
// gets the characters read.
std::optional<FlareDate> date_at(std::string_view text, std::size_t& length) {
    if (text.size() >= 8 && all_digits(text.substr(0, 8)) &&
        (text.size() == 8 || !is_digit(text[8]))) {
        length = 8;
        FlareDate date{number_of(text.substr(0, 4)), number_of(text.substr(4, 2)),
                       number_of(text.substr(6, 2))};
        if (date.month >= 1 && date.month <= 12 && date.day >= 1 && date.day <= 31) return date;
        return std::nullopt;
    }
    if (text.size() < 10 || (text[4] != '-' && text[4] != '/') || text[7] != text[4] ||
        !all_digits(text.substr(0, 4)) || !all_digits(text.substr(5, 2)) ||
        !all_digits(text.substr(8, 2)))
        return std::nullopt;
    length = 10;
    FlareDate date{number_of(text.substr(0, 4)), number_of(text.substr(5, 2)),
                   number_of(text.substr(8, 2))};
    if (date.month >= 1 && date.month <= 12 && date.day >= 1 && date.day <= 31) return date;
    return std::nullopt;
}

int day_order(const FlareDate& date) {
    return (date.year * 100 + date.month) * 100 + date.day;
}

// Whether the second date is the day after the first, month and year ends
// included.
bool is_next_day(const FlareDate& day, const FlareDate& next) {
    static constexpr int kDaysOfMonth[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (day.year % 4 == 0 && day.year % 100 != 0) || day.year % 400 == 0;
    int month_days = kDaysOfMonth[day.month - 1] + (day.month == 2 && leap ? 1 : 0);
    if (day.day < month_days) return next == FlareDate{day.year, day.month, day.day + 1};
    if (day.month < 12) return next == FlareDate{day.year, day.month + 1, 1};
    return next == FlareDate{day.year + 1, 1, 1};
}

// A time cell: HHMM, HH:MM or HH:MM:SS, alone or after a date and a blank
// or "T" (a "Z" after it allowed); empty or //// for a time not known.
TimeField time_cell(std::string_view cell, const FlareDate& row_date) {
    if (cell.empty()) return {true, std::nullopt};
    bool next_day = false;
    std::size_t length = 0;
    if (std::optional<FlareDate> own = date_at(cell, length); own && cell.size() > length) {
        if (cell[length] != ' ' && cell[length] != 'T') return {};
        if (!(*own == row_date) && !(next_day = is_next_day(row_date, *own))) return {};
        cell.remove_prefix(length + 1);
        if (!cell.empty() && cell.back() == 'Z') cell.remove_suffix(1);
    }
    std::string hhmm(cell);
    if (cell.size() == 5 || cell.size() == 8) {
        if (cell[2] != ':' || (cell.size() == 8 && cell[5] != ':')) return {};
        hhmm = std::string(cell.substr(0, 2)) + std::string(cell.substr(3, 2));
    }
    TimeField field = read_time_field(hhmm);
    if (field.valid && field.time && next_day) field.time->hours += 24.0;
    return field;
}

struct RowFields {
    FlareDate date;
    std::optional<Flare> flare;
};

// The class as written ("M4.3"), or a letter alone when the list gives the
// letter and the number in columns of their own is not read.
std::optional<Flare> class_cell(std::string_view cell) {
    if (cell.empty()) return std::nullopt;
    return read_flare_class(cell[0], cell.substr(1));
}

// The date and flare of one row; false with the problem set when the row
// cannot be read.
bool read_row(std::string_view line, const FlareListHeading& heading, std::size_t line_number,
              const FlareDate& wanted, RowFields& row, LineProblem& problem) {
    problem.line_number = line_number;
    std::vector<std::string_view> cells = cells_of(line);
    if (cells.size() < heading.cells || cells.size() > heading.cells + 1) {
        problem.kind = LineProblem::Kind::cut_short;
        return false;
    }
    std::size_t shift = cells.size() - heading.cells;  // the unnamed leading cell
    std::string_view date_text = cells[heading.date + shift];
    std::size_t length = 0;
    std::optional<FlareDate> date = date_at(date_text, length);
    if (!date) {
        problem.kind = LineProblem::Kind::date_unread;
        problem.text = std::string(date_text.substr(0, 16));
        return false;
    }
    row.date = *date;
    if (!(*date == wanted)) return true;
    std::string_view class_text = cells[heading.flare_class + shift];
    row.flare = class_cell(class_text);
    if (!row.flare) {
        problem.kind = LineProblem::Kind::class_unread;
        problem.text = std::string(class_text.substr(0, 16));
        return false;
    }
    const std::pair<const char*, std::size_t> kTimes[] = {
        {"begin", heading.start}, {"max", heading.max}, {"end", heading.end}};
    std::optional<FlareTime> Flare::*const kFields[] = {&Flare::begin, &Flare::max, &Flare::end};
    for (std::size_t i = 0; i < 3; ++i) {
        std::string_view cell = cells[kTimes[i].second + shift];
        TimeField field = cell == "////" ? TimeField{true, std::nullopt} : time_cell(cell, *date);
        if (!field.valid) {
            problem.kind = LineProblem::Kind::time_not_hhmm;
            problem.time_name = kTimes[i].first;
            problem.text = std::string(cell.substr(0, 16));
            return false;
        }
        (*row.flare).*kFields[i] = field.time;
    }
    Flare& flare = *row.flare;
    const std::optional<FlareTime>& first = flare.begin ? flare.begin : flare.max;
    if (first)
        for (std::optional<FlareTime>* later : {&flare.max, &flare.end})
            if (*later && (*later)->hours < first->hours) (*later)->hours += 24.0;
    return true;
}

}  // namespace

FlareListRead read_csv_flare_list(ListLines& lines, const FlareDate& date) {
    std::optional<FlareListHeading> heading;
    std::optional<FlareDate> first_day, last_day;
    bool any_of_date = false;
    // The row last sorted, read whole: the loop hands its flare, or why it
    // cannot be read, to flare_of.
    RowFields row;
    LineProblem row_problem;
    bool row_read = false;
    auto sort = [&](std::string_view raw, FlareListRead& read) {
        std::string_view line = trimmed(raw);
        if (line.empty()) return ListLine::passed_over;
        if (!heading) {
            heading = read_flare_list_heading(line);
            if (heading) return ListLine::passed_over;
            note_skipped_line(read, {LineProblem::Kind::no_heading, lines.line_number(), "", {}});
            return ListLine::ends_list;
        }
        row = RowFields{};
        row_problem = LineProblem{};
        row_read = read_row(line, *heading, lines.line_number(), date, row, row_problem);
        if (!row_read) {
            if (row_problem.kind == LineProblem::Kind::cut_short) return ListLine::cut_short;
            return ListLine::flare;  // a row whose date, class or times cannot be read
        }
        if (!first_day || day_order(row.date) < day_order(*first_day)) first_day = row.date;
        if (!last_day || day_order(row.date) > day_order(*last_day)) last_day = row.date;
        return row.flare ? ListLine::flare : ListLine::passed_over;  // another day's row
    };
    auto flare_of = [&](std::string_view, LineProblem& problem) -> std::optional<Flare> {
        if (!row_read) {
            problem = row_problem;
            return std::nullopt;
        }
        any_of_date = true;
        return row.flare;
    };
    FlareListRead read = read_flare_lines(lines, sort, flare_of);
    bool outside = first_day && (day_order(date) < day_order(*first_day) ||
                                 day_order(date) > day_order(*last_day));
    if (!any_of_date && outside)
        read.other_day = "covers " + date_text(*first_day) + " to " + date_text(*last_day);
    return read;
}

FlareListRead read_csv_flare_list(std::string_view text, const FlareDate& date) {
    ListLines lines(text);
    return read_csv_flare_list(lines, date);
}

std::vector<std::string> csv_flare_list_names(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    std::filesystem::directory_iterator entries(folder.empty() ? "." : folder, error);
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        std::string name = entries->path().filename().string();
        std::string lower = lower_case(name);
        bool csv = lower.size() >= 4 && lower.compare(lower.size() - 4, 4, ".csv") == 0;
        if (csv && lower.find("flare") != std::string::npos) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}
