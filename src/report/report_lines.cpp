#include "report/report_lines.h"

#include "common/text.h"

namespace {

constexpr const char* kLineEnd = "\r\n";

// The text's first `width` characters, padded with blanks to `width`.
std::string fixed_field(const std::string& text, std::size_t width) {
    std::string field = first_chars(text, width);
    field.resize(width, ' ');
    return field;
}

std::string blanks(std::size_t count) {
    return std::string(count, ' ');
}

}  // namespace

std::string report_line(const ReportEntryTexts& entry) {
    return "40" + blanks(3) + fixed_field(entry.date_code, 6) + blanks(2) +
           fixed_field(entry.begin_time, 5) + fixed_field(entry.end_time, 5) +
           fixed_field(entry.peak_time, 5) + blanks(16) + fixed_field(entry.importance, 2) +
           blanks(4) + fixed_field(entry.def_text, 5) + blanks(14) +
           fixed_field(entry.observer_id, 5);
}

std::string report_header_lines(const std::string& observer_id, const std::string& date_code) {
    std::string observer_line = "Observer: " + observer_id + blanks(3) +
                                middle_chars(date_code, 3, 2) + "/" + first_chars(date_code, 2);
    return std::string("KESTA Sudden Ionospheric Disturbance Report") + kLineEnd + observer_line +
           kLineEnd + kLineEnd + kLineEnd;
}

std::string report_entry_lines(const ReportEntryTexts& entry) {
    return report_line(entry) + kLineEnd + kLineEnd;
}

std::string report_end_marker_lines() {
    return std::string("-- end report --") + kLineEnd;
}
