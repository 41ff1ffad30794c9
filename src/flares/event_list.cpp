#include "flares/event_list.h"

#include <cstdio>
#include <string>

#include "flares/list_fields.h"

namespace {

// Columns of an event row (1-based, both included).
constexpr std::size_t kBeginQualifier = 11, kBeginFirst = 12, kBeginLast = 15;
constexpr std::size_t kMaxQualifier = 18, kMaxFirst = 19, kMaxLast = 22;
constexpr std::size_t kEndQualifier = 28, kEndFirst = 29, kEndLast = 32;
constexpr std::size_t kTypeFirst = 44, kTypeLast = 46;
constexpr std::size_t kBandFirst = 49, kBandLast = 52;
constexpr std::size_t kClassFirst = 59, kClassLast = 63;
constexpr std::size_t kShortestFlareRow = 62;  // through a class such as "M7.1"

bool starts_with(std::string_view text, std::string_view start) {
    return text.substr(0, start.size()) == start;
}

bool is_blank(std::string_view line) {
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

// ":Date: 2014 10 27" names this date.
bool date_line_names(std::string_view line, const FlareDate& date) {
    int year = 0, month = 0, day = 0;
    std::string text(line.substr(6));
    char rest = 0;
    int fields = std::sscanf(text.c_str(), " %4d %2d %2d %c", &year, &month, &day, &rest);
    return fields == 3 && year == date.year && month == date.month && day == date.day;
}

constexpr TimeColumns kTimes[] = {
    {"begin", kBeginQualifier, kBeginFirst, kBeginLast, &Flare::begin},
    {"max", kMaxQualifier, kMaxFirst, kMaxLast, &Flare::max},
    {"end", kEndQualifier, kEndFirst, kEndLast, &Flare::end},
};

// The flare of an XRA 1-8 A row of full length, or why it cannot be read.
std::optional<Flare> flare_of_row(std::string_view row, LineProblem& problem) {
    std::string_view class_field = line_columns(row, kClassFirst + 1, kClassLast);
    std::size_t blank = class_field.find(' ');
    return read_flare_line(row, row[kClassFirst - 1], class_field.substr(0, blank), kClassFirst,
                           kClassLast, kTimes, problem);
}

}  // namespace

FlareListRead read_event_list(ListLines& lines, const FlareDate& date) {
    auto sort = [&date](std::string_view line, FlareListRead& read) {
        if (starts_with(line, ":Date:") && !date_line_names(line, date)) {
            read.flares.clear();
            read.other_day = std::string(line.substr(0, 24));
            return ListLine::ends_list;
        }
        if (starts_with(line, ":") || starts_with(line, "#") || is_blank(line) ||
            starts_with(line, "NO EVENT"))
            return ListLine::passed_over;
        if (line.size() < kTypeLast) return ListLine::cut_short;
        if (line_columns(line, kTypeFirst, kTypeLast) != "XRA" ||
            line_columns(line, kBandFirst, kBandLast) != "1-8A")
            return ListLine::passed_over;  // another kind of event, or another band
        if (line.size() < kShortestFlareRow) return ListLine::cut_short;
        return ListLine::flare;
    };
    return read_flare_lines(lines, sort, flare_of_row);
}

FlareListRead read_event_list(std::string_view text, const FlareDate& date) {
    ListLines lines(text);
    return read_event_list(lines, date);
}
