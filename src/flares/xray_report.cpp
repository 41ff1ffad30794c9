#include "flares/xray_report.h"

#include <cstdio>
#include <string>

#include "flares/list_fields.h"

namespace {

constexpr std::string_view kLineStart = "31777";  // data code 31, station 777
constexpr std::size_t kDateFirst = 6, kDateLast = 11;
constexpr std::size_t kStartFirst = 14, kStartLast = 17;
constexpr std::size_t kEndFirst = 19, kEndLast = 22;
constexpr std::size_t kMaxFirst = 24, kMaxLast = 27;
constexpr std::size_t kClassLetter = 60, kIntensityFirst = 61, kIntensityLast = 63;

std::string yymmdd(const FlareDate& date) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d%02d%02d", date.year % 100, date.month, date.day);
    return text;
}

// "7.1" as written, or two digits such as " 71" that count tenths.
std::string intensity_text(std::string_view field) {
    std::string digits;
    for (char c : field)
        if (c != ' ') digits += c;
    bool tenths = digits.size() == 2 && digits.find('.') == std::string::npos;
    return tenths ? digits.substr(0, 1) + "." + digits.substr(1) : digits;
}

constexpr TimeColumns kTimes[] = {
    {"start", 0, kStartFirst, kStartLast, &Flare::begin},
    {"end", 0, kEndFirst, kEndLast, &Flare::end},
    {"max", 0, kMaxFirst, kMaxLast, &Flare::max},
};

std::optional<Flare> flare_of_line(std::string_view line, LineProblem& problem) {
    std::string_view intensity = line_columns(line, kIntensityFirst, kIntensityLast);
    return read_flare_line(line, line[kClassLetter - 1], intensity_text(intensity), kClassLetter,
                           kIntensityLast, kTimes, problem);
}

}  // namespace

FlareListRead read_xray_report(ListLines& lines, const FlareDate& date) {
    const std::string wanted = yymmdd(date);
    auto sort = [&wanted](std::string_view line, FlareListRead&) {
        if (line.substr(0, kLineStart.size()) != kLineStart) return ListLine::passed_over;
        if (line.size() < kDateLast) return ListLine::cut_short;
        if (line_columns(line, kDateFirst, kDateLast) != wanted) return ListLine::passed_over;
        if (line.size() < kIntensityLast) return ListLine::cut_short;
        return ListLine::flare;
    };
    return read_flare_lines(lines, sort, flare_of_line);
}

FlareListRead read_xray_report(std::string_view text, const FlareDate& date) {
    ListLines lines(text);
    return read_xray_report(lines, date);
}
