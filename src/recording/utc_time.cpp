#include "recording/utc_time.h"

#include <cmath>

#include "common/clock_time.h"
#include "common/digits.h"
#include "recording/powers_of_ten.h"

namespace {

// A fraction ".ddd…" at `first`: its value, and in `length` the characters
// it takes (0 when there is none). Digits past the 15th are read but add
// nothing a recording could show.
inline double fraction_at(std::string_view text, std::size_t first, std::size_t& length) {
    length = 0;
    if (first + 1 >= text.size() || text[first] != '.' || !is_digit(text[first + 1])) return 0.0;
    int64_t digits = 0;
    int used = 0;
    std::size_t i = first + 1;
    for (; i < text.size() && is_digit(text[i]); ++i) {
        if (used < 15) {
            digits = digits * 10 + (text[i] - '0');
            ++used;
        }
    }
    length = i - first;
    return static_cast<double>(digits) / kExactPowersOfTen[used];
}

UtcTime from_seconds(int64_t day, double second_of_day) {
    double whole_days = std::floor(second_of_day / kSecondsPerDay);
    UtcTime time{day + static_cast<int64_t>(whole_days),
                 second_of_day - whole_days * static_cast<double>(kSecondsPerDay)};
    if (time.second_of_day >= kSecondsPerDay) {  // a rounding at the day's very end
        time.second_of_day = 0.0;
        ++time.day;
    }
    return time;
}

}  // namespace

// The civil-from-days and days-from-civil algorithms on 400-year eras.
UtcTime shifted(const UtcTime& time, double seconds) {
    return from_seconds(time.day, time.second_of_day + seconds);
}

std::optional<CivilDate> parse_date(std::string_view text) {
    int year = digits_value(text, 0, 4), month = digits_value(text, 5, 2),
        day = digits_value(text, 8, 2);
    if (year < 0 || month < 1 || month > 12 || day < 1 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    if (day > days_in_month(year, month)) return std::nullopt;
    return CivilDate{year, month, day};
}

bool read_clock_time(std::string_view text, double& second_of_day, std::size_t& length) {
    unsigned hours = 0, minutes = 0;
    if (text.size() < 8 || text[5] != ':' || !read_hours_minutes(text, hours, minutes))
        return false;
    unsigned s1 = text[6] - '0', s2 = text[7] - '0';  // above 9 for anything but a digit
    if (s1 > 9 || s2 > 9) return false;
    unsigned seconds = s1 * 10 + s2;
    if (hours > 23 || seconds > 59) return false;
    std::size_t fraction_length = 0;
    double fraction = fraction_at(text, 8, fraction_length);
    length = 8 + fraction_length;
    second_of_day = static_cast<double>(hours * 3600 + minutes * 60 + seconds) + fraction;
    return true;
}

bool read_date_time(std::string_view text, char between, UtcTime& time, std::size_t& length,
                    DateMemo* memo) {
    if (text.size() < 11 || text[10] != between) return false;
    int64_t day = 0;
    if (memo && memo->valid && text.compare(0, 10, std::string_view(memo->kept, 10)) == 0) {
        day = memo->day;
    } else {
        std::optional<CivilDate> date = parse_date(text);
        if (!date) return false;
        day = day_number(*date);
        if (memo) {
            text.copy(memo->kept, 10);
            memo->day = day;
            memo->valid = true;
        }
    }
    std::size_t clock_length = 0;
    double second = 0.0;
    if (!read_clock_time(text.substr(11), second, clock_length)) return false;
    length = 11 + clock_length;
    time = {day, second};
    return true;
}

std::optional<UtcTime> parse_epoch_seconds(std::string_view text) {
    std::size_t i = 0;
    int64_t whole = 0;
    for (; i < text.size() && is_digit(text[i]); ++i) {
        if (i == 12) return std::nullopt;  // past any date we read
        whole = whole * 10 + (text[i] - '0');
    }
    if (i == 0 || whole > kLastEpochSecond) return std::nullopt;
    std::size_t fraction_length = 0;
    double fraction = fraction_at(text, i, fraction_length);
    if (i + fraction_length != text.size()) return std::nullopt;
    return UtcTime{whole / kSecondsPerDay, static_cast<double>(whole % kSecondsPerDay) + fraction};
}

std::optional<UtcTime> parse_iso_time(std::string_view text) {
    std::size_t length = 0;
    std::optional<UtcTime> local = parse_date_time(text, 'T', length);
    if (!local) return std::nullopt;
    std::string_view zone = text.substr(length);
    if (zone.empty() || zone == "Z") return local;
    if (zone[0] != '+' && zone[0] != '-') return std::nullopt;
    int hours = digits_value(zone, 1, 2), minutes = 0;
    if (zone.size() == 6 && zone[3] == ':')
        minutes = digits_value(zone, 4, 2);
    else if (zone.size() == 5)
        minutes = digits_value(zone, 3, 2);
    else if (zone.size() != 3)
        return std::nullopt;
    if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59) return std::nullopt;
    double offset_s = (hours * 60.0 + minutes) * 60.0;
    return shifted(*local, zone[0] == '+' ? -offset_s : offset_s);
}

bool read_stamp_time(std::string_view word, DateMemo& memo, UtcTime& time) {
    if (word.size() > 4 && word[4] == '-') {
        std::size_t length = 0;
        return read_date_time(word, '_', time, length, &memo) && length == word.size();
    }
    std::optional<UtcTime> epoch = parse_epoch_seconds(word);
    if (epoch) time = *epoch;
    return epoch.has_value();
}
