// The event line on row 23 and the R command that completes an event, read
// off the screen of whole headless runs.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "test_support.h"

namespace {

// Row 23 as it must read: blanks with the given texts laid over them.
std::string event_row(const std::vector<std::pair<int, std::string>>& texts) {
    std::string row(80, ' ');
    for (const auto& [column, text] : texts)
        row.replace(static_cast<std::size_t>(column - 1), text.size(), text);
    return row;
}

void expect_event_row(const TextGrid& grid, const std::string& expected) {
    EXPECT_EQ(row_text(grid, 23), expected);
    for (int c = 1; c <= 80; ++c)
        if (expected[static_cast<std::size_t>(c - 1)] != ' ') {
            EXPECT_EQ(grid.cells[22][c - 1].colour, 12) << "column " << c;
        }
}

TEST(EventLine, StartUpWithEveryDefault) {
    HeadlessRun run = run_headless(kDefaultStartUp);
    expect_event_row(run.last_grid(), event_row({{1, "40   980101"}, {51, "XX0"}, {70, "AXX"}}));
    EXPECT_EQ(run.state.form.report_file_name, "AXXNXX.dat");
    EXPECT_EQ(run.state.form.date_code, "980101");
}

TEST(EventLine, EveryTextAtItsColumn) {
    HeadlessRun run = run_headless("a12\nkbc\n24.0\n1999\n3\n15\nb1200d\ne1219u\np1205e\n");
    expect_event_row(run.last_grid(), event_row({{1, "40   990315"},
                                                 {14, "1200D1219U1205E"},
                                                 {45, run.state.form.importance},
                                                 {51, "BC24"},
                                                 {70, "A12"}}));
}

// Texts are printed whole, in the order of the table: a longer one runs on
// to the right and the next print overwrites it; the rating's first
// character stays in column 50 and the codes are written over the rest.
TEST(EventLine, TextsAreNeitherPaddedNorCutAndLaterPrintsOverwrite) {
    HeadlessRun run =
        run_headless(std::string(kDefaultStartUp) + "r012345\nb12345678\ne130000000\np1205\n");
    expect_event_row(run.last_grid(), event_row({{1, "40   980101"},
                                                 {14, "12345"},
                                                 {19, "13000"},
                                                 {24, "1205"},
                                                 {45, run.state.form.importance},
                                                 {50, "0XX045"},
                                                 {70, "AXX"}}));
}

TEST(EventLine, RowIsClearedOnEveryCall) {
    HeadlessRun run =
        run_headless(std::string(kDefaultStartUp) + "b" + std::string(40, '1') + "\nb1200\n");
    expect_event_row(run.last_grid(), event_row({{1, "40   980101"},
                                                 {14, "1200"},
                                                 {45, run.state.form.importance},
                                                 {51, "XX0"},
                                                 {70, "AXX"}}));
}

// Column 80 of row 23 is never cleared: a typed line that wrapped into it
// (here a rating asked for on row 22 after five refused lines) keeps it.
TEST(EventLine, ClearsColumnsOneTo79Only) {
    std::string rating = "r";
    for (int i = 0; i < 5; ++i) rating += "a,b\n";  // each refusal asks two rows lower
    rating += std::string(157, ' ') + "3\n";        // "? " and 158 cells: ends at row 23, column 80
    HeadlessRun run = run_headless(std::string(kDefaultStartUp) + rating + "y\n");
    EXPECT_EQ(run.state.form.rating, "3");
    expect_event_row(run.last_grid(),
                     event_row({{1, "40   980101"}, {50, "3XX0"}, {70, "AXX"}, {80, "3"}}));
}

TEST(EventLine, StationAndFrequencyCodes) {
    struct Case {
        const char* station;
        const char* frequency;
        const char* codes;  // from column 51
    };
    const Case cases[] = {
        {"", "24.0", "XX24"},    {"", "21.4", "XX21"}, {"", "21.5", "XX22"}, {"", "9.7", "XX10"},
        {"", "99.5", "XX10"},    {"", "100", "XX10"},  {"", "00.0", "XX0"},  {"", "abc", "XX0"},
        {"", "5.0", "XX5"},      {"", "-3.7", "XX-3"}, {"", "", "XX0"},      {"", "19.6", "XX20"},
        {"", "9.4", "XX9"},      {"", "123", "XX12"},  {"kbc", "", "BC0"},   {"5", "", "X50"},
        {"12", "1 2.5", "1213"}, {"", "-0.7", "XX0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.station) + " / " + c.frequency);
        HeadlessRun run =
            run_headless(std::string("\n") + c.station + "\n" + c.frequency + "\n\n\n\n");
        std::string expected = event_row({{51, c.codes}}).substr(49, 20);  // columns 50 to 69
        EXPECT_EQ(cells_text(run.last_grid(), 23, 50, 20), expected);
    }
}

// R with B, E and P done: the event line shows the entry with its DEF/CODE
// text, the four fields are emptied and blanked at their positions, and the
// flags go back to 0. (The report file is not looked at here.)
TEST(CompleteEvent, RatingAfterTheThreeTimesBlanksTheFieldsAndKeepsTheLine) {
    ScratchFolder folder;  // the report writer may write here
    HeadlessRun run = run_headless(std::string(kDefaultStartUp) + "b1200\ne1219\np1205\nr3\n");
    const EventForm& f = run.state.form;
    EXPECT_EQ(f.def_code, "3XX0");
    EXPECT_EQ(f.begin_time, "");
    EXPECT_EQ(f.end_time, "");
    EXPECT_EQ(f.peak_time, "");
    EXPECT_EQ(f.rating, "");
    EXPECT_EQ(f.begin_entered + f.end_entered + f.peak_entered, 0);
    EXPECT_NE(run.state.report_state, 0);
    TextGrid grid = run.last_grid();
    EXPECT_EQ(cells_text(grid, 10, 15, 10), std::string(10, ' '));
    EXPECT_EQ(cells_text(grid, 10, 33, 10), std::string(10, ' '));
    EXPECT_EQ(cells_text(grid, 10, 54, 10), std::string(10, ' '));
    EXPECT_EQ(cells_text(grid, 12, 35, 5), std::string(5, ' '));
    expect_event_row(grid, event_row({{1, "40   980101"},
                                      {14, "1200 1219 1205"},
                                      {45, f.importance},
                                      {50, "3XX0"},
                                      {70, "AXX"}}));
    // The labels beside the blanked fields are untouched.
    EXPECT_EQ(cells_text(grid, 10, 5, 9), "[B]egin: ");
    EXPECT_EQ(cells_text(grid, 12, 5, 29), "Definiteness [R]ating: (0-5) ");
}

// R before the times are complete: the rating is taken and shown, nothing is
// cleared, and the event line is not shown again (column 50 stays blank).
TEST(CompleteEvent, RatingBeforeTheTimesAreCompleteOnlyShowsTheRating) {
    ScratchFolder folder;
    HeadlessRun run = run_headless(std::string(kDefaultStartUp) + "b1200\ne1219\nr3\n");
    const EventForm& f = run.state.form;
    EXPECT_EQ(f.rating, "3");
    EXPECT_EQ(f.def_code, "3XX0");
    EXPECT_EQ(f.begin_time, "1200");
    EXPECT_EQ(run.state.report_state, 0);
    TextGrid grid = run.last_grid();
    EXPECT_EQ(cells_text(grid, 12, 35, 5), "3    ");
    EXPECT_EQ(cells_text(grid, 10, 15, 4), "1200");
    expect_event_row(
        grid,
        event_row(
            {{1, "40   980101"}, {14, "1200 1219"}, {45, f.importance}, {51, "XX0"}, {70, "AXX"}}));
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

}  // namespace
