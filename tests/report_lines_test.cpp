#include "report/report_lines.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct LineCase {
    ReportEntryTexts entry;
    const char* line;
};

TEST(ReportLines, EachTextFillsItsFixedField) {
    const LineCase cases[] = {
        // Every text empty: "40" and blanks to column 74.
        {{"", "", "", "", "", "", ""},
         "40                                                                        "},
        // Shorter texts are padded: a four-character date, a two-character
        // time, a one-character importance and a four-character code.
        {{"0315", "12", "1219", "1205", "1", "0XX0", "A"},
         "40   0315    12   1219 1205                 1     0XX0               A    "},
        // Longer texts are cut at the field's width; qualifier letters make
        // the three times touch.
        {{"98031599", "02400D", "1219U", "123456789", "3+x", "5XX123", "ABCDEFG"},
         "40   980315  024001219U12345                3+    5XX12              ABCDE"},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(report_line(c.entry), c.line);
        EXPECT_EQ(report_line(c.entry).size(), 74u);
    }
}

TEST(ReportLines, EntryIsTheReportLineAndAnEmptyLine) {
    ReportEntryTexts entry{"980315", "1200", "1219", "1205", "1-", "3XX24", "A12"};
    EXPECT_EQ(report_entry_lines(entry),
              "40   980315  1200 1219 1205                 1-    3XX24              A12  \r\n\r\n");
    EXPECT_EQ(report_end_marker_lines(), "-- end report --\r\n");
}

TEST(ReportLines, HeaderShowsMonthAndYearFromTheDateCode) {
    struct HeaderCase {
        const char* observer_id;
        const char* date_code;
        const char* observer_line;
    };
    const HeaderCase cases[] = {
        {"A12", "980315", "Observer: A12   03/98"},
        // A two-digit year leaves a four-character code: day and month stand
        // in the places of month and year.
        {"AXX", "0315", "Observer: AXX   15/03"},
        {"AXX", "", "Observer: AXX   /"},
        {"", "981", "Observer:    1/98"},
    };
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(c.observer_line);
        EXPECT_EQ(report_header_lines(c.observer_id, c.date_code),
                  std::string("KESTA Sudden Ionospheric Disturbance Report\r\n") + c.observer_line +
                      "\r\n\r\n\r\n");
    }
}

}  // namespace
