#include <string>

#include "common/text.h"
#include "screen/field_read.h"
#include "screen/field_rules.h"
#include "screen/screen.h"

namespace {

// How one field is asked for, normalised, shown and accepted.
struct FieldEntry {
    int row;
    int column;
    int blank_width;
    bool trim_and_upper_case;                 // the first step
    const char* default_value;                // for an empty answer, after the first step
    std::string (*rule)(const std::string&);  // further normalisation, or nullptr
    bool (*accepted)(const std::string&);     // acceptance test, or nullptr
};

void blank_at(Display& display, const FieldEntry& entry) {
    place_cursor(display, entry.row, entry.column);
    write_line(display, std::string(static_cast<std::size_t>(entry.blank_width), ' '));
    place_cursor(display, entry.row, entry.column);
}

void enter_field(Display& display, const FieldEntry& entry, std::string& field) {
    for (;;) {
        blank_at(display, entry);
        read_field_text(display, field);
        if (entry.trim_and_upper_case) field = upper_case(trim_spaces(field));
        if (field.empty()) field = entry.default_value;
        if (entry.rule) field = entry.rule(field);
        blank_at(display, entry);
        write_line(display, field);
        if (!entry.accepted || entry.accepted(field)) return;
    }
}

constexpr FieldEntry kObserver{4, 27, 8, true, "AXX", observer_rule, nullptr};
constexpr FieldEntry kStation{5, 26, 5, true, "NXX", station_rule, nullptr};
constexpr FieldEntry kFrequency{6, 21, 10, true, "00.0", nullptr, nullptr};
constexpr FieldEntry kYear{4, 61, 7, false, "1998", year_rule, nullptr};
constexpr FieldEntry kMonth{5, 70, 6, false, "01", leading_zero_rule, month_accepted};
constexpr FieldEntry kDay{6, 55, 8, false, "01", leading_zero_rule, day_accepted};
constexpr FieldEntry kBeginTime{10, 15, 10, true, "0000", time_rule, nullptr};
constexpr FieldEntry kEndTime{10, 33, 10, true, "0000", time_rule, nullptr};
constexpr FieldEntry kPeakTime{10, 54, 10, true, "0000", time_rule, nullptr};
constexpr FieldEntry kRating{12, 35, 5, false, "0", nullptr, rating_accepted};

}  // namespace

void enter_observer_id(Display& display, std::string& observer_id) {
    enter_field(display, kObserver, observer_id);
}
void enter_station_id(Display& display, std::string& station_id) {
    enter_field(display, kStation, station_id);
}
void enter_frequency(Display& display, std::string& frequency) {
    enter_field(display, kFrequency, frequency);
}
void enter_year(Display& display, std::string& year) {
    enter_field(display, kYear, year);
}
void enter_month(Display& display, std::string& month) {
    enter_field(display, kMonth, month);
}
void enter_day(Display& display, std::string& day) {
    enter_field(display, kDay, day);
}
void enter_begin_time(Display& display, std::string& begin_time) {
    enter_field(display, kBeginTime, begin_time);
}
void enter_end_time(Display& display, std::string& end_time) {
    enter_field(display, kEndTime, end_time);
}
void enter_peak_time(Display& display, std::string& peak_time) {
    enter_field(display, kPeakTime, peak_time);
}
void enter_rating(Display& display, std::string& rating) {
    enter_field(display, kRating, rating);
}
