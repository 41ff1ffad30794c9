// Points in UTC as the timestamped recording formats write them: calendar
// dates, clock times with any number of decimals, zone offsets and Unix
// epoch seconds, each read strictly (a text that is not exactly one of them
// is not a time).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "common/civil_date.h"

constexpr int64_t kSecondsPerDay = 86400;
constexpr int64_t kLastEpochSecond = 253402300799;  // 9999-12-31 23:59:59, the last time read

// A point in UTC: the day (days since 1970-01-01) and the second of that
// day, 0 <= second_of_day < 86400, fraction included.
struct UtcTime {
    int64_t day = 0;
    double second_of_day = 0.0;
};

// The time `seconds` later (or earlier, when negative); the day changes as
// the second of the day leaves 0 to 86400.
UtcTime shifted(const UtcTime& time, double seconds);

// Seconds from `from` to `to`.
// (Inline: the readers ask it for every sample.)
inline double seconds_between(const UtcTime& from, const UtcTime& to) {
    return static_cast<double>(to.day - from.day) * kSecondsPerDay +
           (to.second_of_day - from.second_of_day);
}

// Seconds of `time` counted from the midnight that begins day `first_day`.
inline double seconds_since_midnight(const UtcTime& time, int64_t first_day) {
    return static_cast<double>((time.day - first_day) * kSecondsPerDay) + time.second_of_day;
}

// "YYYY-MM-DD" at the start of the text: its length (10) and the date when it
// is a real date. Nothing otherwise.
std::optional<CivilDate> parse_date(std::string_view text);

// "HH:MM:SS" with an optional fraction ".f…" (any number of digits) at the
// start of the text, hours 0-23, minutes and seconds 0-59: the second of the
// day and, in `length`, the characters read. (The readers' hot loops take
// their results through references: a returned optional is stored and read
// back piecewise, which stalls them.)
bool read_clock_time(std::string_view text, double& second_of_day, std::size_t& length);

// The last date text read and its day: consecutive lines of a recording
// mostly share their date, which is then not worked out again.
struct DateMemo {
    char kept[10] = {};  // the date's ten characters
    int64_t day = 0;
    bool valid = false;
};

// A date, then the separator `between`, then a clock time, at the start of the
// text; `length` gets the characters read.
bool read_date_time(std::string_view text, char between, UtcTime& time, std::size_t& length,
                    DateMemo* memo = nullptr);

inline std::optional<UtcTime> parse_date_time(std::string_view text, char between,
                                              std::size_t& length) {
    UtcTime time;
    if (!read_date_time(text, between, time, length)) return std::nullopt;
    return time;
}

// Unix epoch seconds with an optional fraction ("1414368000.0000"), the whole
// text; nothing for a text of any other form, a negative time or one past the
// year 9999.
std::optional<UtcTime> parse_epoch_seconds(std::string_view text);

// The time a timestamped text's line begins with, as its whole first word:
// epoch seconds, or a date and a time joined by "_"
// ("2014-10-27_00:00:05.0000"). False when the word is neither.
bool read_stamp_time(std::string_view word, DateMemo& memo, UtcTime& time);

// An ISO 8601 time as the whole text: "YYYY-MM-DDTHH:MM:SS[.f…]" with "Z", an
// offset "+HH:MM", "-HH:MM", "+HHMM" or "+HH", or nothing (taken as UTC). The
// offset is removed: "2024-05-10T14:00:00.000+02:00" is 12:00:00 UTC.
std::optional<UtcTime> parse_iso_time(std::string_view text);
