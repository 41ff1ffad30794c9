// The lines of the report file, as the bytes that go into it: every line,
// empty ones included, ends with CR LF.
#pragma once

#include <string>

// The texts of one event as the report line shows them.
struct ReportEntryTexts {
    std::string date_code;
    std::string begin_time;
    std::string end_time;
    std::string peak_time;
    std::string importance;
    std::string def_text;
    std::string observer_id;
};

// The 74-character report line of an event, without its line end: "40", the
// date code, the three times, the importance, the DEF/CODE text and the
// observer code, each left-aligned in its fixed field (padded with blanks or
// cut at the field's width), with blanks between the fields.
std::string report_line(const ReportEntryTexts& entry);

// The four header lines of a run's report: the title, the observer line with
// the month and year taken from the date code, and two empty lines.
std::string report_header_lines(const std::string& observer_id, const std::string& date_code);

// The entry of one event: its report line, then an empty line.
std::string report_entry_lines(const ReportEntryTexts& entry);

// The line that closes the report of a run.
std::string report_end_marker_lines();
