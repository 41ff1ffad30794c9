// The help pages and the commands that restore the main screen after them,
// on whole headless runs; the pages are made from the table of commands,
// whose codes are each one command's.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/key_codes.h"
#include "control/commands.h"
#include "headless/headless_backend.h"
#include "test_support.h"

namespace {

// The page, row by row, each text printed from column 5.
struct HelpRow {
    int row;
    int last_column;
    const char* text;
};

constexpr HelpRow kHelpRows[] = {
    {2, 74, "* Select Highlighted Keys to Input              Duration    Importance"},
    {3, 37, "  Values for Associated Parameter"},
    {4, 71, "                                              < 19 minutes       1-"},
    {5, 70, "* Use UP ARROW to Increase Speed of             19 - 25          1"},
    {6, 71, "  Scrolling Cursor Across Data Plot             26 - 32          1+"},
    {7, 70, "                                                33 - 45          2"},
    {8, 71, "* Use DOWN ARROW to Decrease Speed of           46 - 85          2+"},
    {9, 70, "  Scrolling Cursor Across Data Plot             86 - 125         3"},
    {10, 71, "                                              > 125 minutes      3+"},
    {11, 46, "* SID Data NOT Recorded Until Definiteness"},
    {12, 71, "  Rating Is Entered. SID Event Times MUST       Definiteness Rating"},
    {13, 42, "  Be Completed Before the Definiteness"},
    {14, 75, "  Rating Is Entered                             Confidence   Definition"},
    {16, 70, "* SID Event Importance Computed According       Questionable     0"},
    {17, 70, "  to Input Begin and End Times                  Possible         1"},
    {18, 70, "                                                Fair             2"},
    {19, 70, "                                                Reasonable       3"},
    {20, 70, "                                                Reasonably       4"},
    {21, 61, "                                                 Definite"},
    {22, 70, "* Hit Any Key to Return                         Definite         5"},
};

// The second page, the keys of the closer look: rows 2 to 22, each from column 5.
constexpr const char* kViewHelpPage[] = {
    "* Keys for a Closer Look at the Plot (? Shows This Page)",
    "  ] [ K  Next / Previous Day of the Station from the Folder; K: Next Series",
    "  +      Narrow the Plotted Time Span Around the Cursor (to 30 min)",
    "  -      Widen It Again, Back to the Whole Recording",
    "         Zoomed, the Span's Levels Fill the Plot; Scale Reads as Before",
    "  W      All Paths of the Date Stacked; Guides Add the Quiet-Day Curve",
    "  G      Guides On/Off: Hour Ticks, the Event's Begin, End and Peak,",
    "         and the Day's Solar Flares with Their Classes",
    "  X      Cursor to the Next Flare's Maximum; Class and Times on Row 24",
    "  A      Flares of Every Class, or Only Class C and Above",
    "  L      Level Scale: Linear, Logarithmic, dB (While Zoomed or Guided)",
    "  I      Save the Screen as a PNG Picture Next to the Recording",
    "  U      With the Guides: X-Ray Flux, Clock Check, Sunlit Path in Turn",
    "  Mouse  Click in the Plot: Cursor to the Nearest Sample",
    "  Wheel  Move the Cursor by the Current Step",
    "  V , . C Proposed Events On/Off, Cursor to Previous/Next, C Takes It",
    "* Flare Lists Beside or Here: YYYYMMDDevents.txt, Yearly Report, *flare*.csv",
    "* Guides: X-Ray Flux Strip (A to X) on Top, the Path's Night Shaded",
    "  Ctrl+B/E/P  Cursor's Time into Begin/End/Peak (Shift/Ctrl/Both+Click)",
    "  T      Review the Report File; W There Withdraws This Run's Last Entry",
    "* Hit H for the First Help Page, Any Other Key to Return",
};

std::string expected_help_row(int row) {
    std::string line(80, ' ');
    for (const HelpRow& h : kHelpRows)
        if (h.row == row) line.replace(4, std::string(h.text).size(), h.text);
    return line;
}

std::string expected_view_help_row(int row) {
    std::string line(80, ' ');
    if (row >= 2 && row <= 22) {
        std::string text = kViewHelpPage[row - 2];
        line.replace(4, text.size(), text);
    }
    return line;
}

// Every row of the page is the expected one, its characters in light red.
void expect_page_rows(const Canvas& page, std::string (*expected_row)(int)) {
    TextGrid grid = read_text_grid(page);
    for (int row = 1; row <= 25; ++row) {
        std::string expected = expected_row(row);
        EXPECT_EQ(row_text(grid, row), expected) << "row " << row;
        for (int c = 1; c <= 80; ++c)
            if (expected[static_cast<std::size_t>(c - 1)] != ' ') {
                EXPECT_EQ(grid.cells[row - 1][c - 1].colour, 12)
                    << "row " << row << " column " << c;
            }
    }
}

// The page while the help page stands: after start-up and H, when the run
// asks for the key that returns (at() fails the test when it never did).
Canvas help_page() {
    const std::string before_help = std::string(kDefaultStartUp) + "h";
    HeadlessRun run = run_headless(before_help + "z");
    return run.pages.at(script_keys(before_help).size());
}

// The page as shown: the last character of each row stands in the column
// where the page's layout says that row ends.
TEST(HelpScreen, EachShownRowEndsInItsLastColumn) {
    TextGrid grid = read_text_grid(help_page());
    for (const HelpRow& h : kHelpRows) {
        std::string shown = row_text(grid, h.row);
        EXPECT_EQ(static_cast<int>(shown.find_last_not_of(' ')) + 1, h.last_column) << h.row;
    }
}

TEST(HelpScreen, PageIsTheHelpTableRowForRowInLightRed) {
    const Canvas page = help_page();
    expect_page_rows(page, expected_help_row);
    // Nothing else on the page: no plot-area border or fill pixel either.
    EXPECT_EQ(pixel_at(page, 29, 175), 0);
    EXPECT_EQ(pixel_at(page, 631, 287), 0);
}

// The second page, row for row, in the same colour; H on it shows the first.
TEST(HelpScreen, TheSecondPageIsItsTableRowForRowAndHLeadsToTheFirst) {
    const std::string before_help = std::string(kDefaultStartUp) + "?";
    HeadlessRun run = run_headless(before_help + "hz");
    const Canvas& page = run.pages.at(script_keys(before_help).size());
    expect_page_rows(page, expected_view_help_row);
    const Canvas& first = run.pages.at(script_keys(before_help).size() + 1);
    EXPECT_EQ(first.pixels, help_page().pixels);
}

// Each key code runs one command at most, and only keys run commands: the
// pointer's lines and the page's notes have none.
TEST(CommandTable, EachCodeIsOneCommandsAndEveryCommandHasACode) {
    std::vector<int16_t> codes;
    for (const Command& command : command_table()) {
        int16_t code = command_code(command);
        EXPECT_EQ(code != 0, command.run != nullptr) << code;
        EXPECT_FALSE(command.key && command.extended) << code;
        if (code == 0) continue;
        EXPECT_EQ(std::count(codes.begin(), codes.end(), code), 0) << code;
        EXPECT_TRUE(has_command(code)) << code;
        codes.push_back(code);
    }
    EXPECT_EQ(codes.size(), 38u);
    for (int without : {0, int{'z'}, int{'j'}, int{scan_code::home}, int{scan_code::f1}})
        EXPECT_FALSE(has_command(static_cast<int16_t>(without))) << without;
}

// Any key ends the page, extended ones included, and is consumed: the key
// with code 113 (that of q) does not quit and an arrow does nothing else.
// Afterwards the screen is exactly what it was before H: main screen, the
// eleven field values and the event line.
TEST(HelpScreen, AnyKeyDismissesItAndTheMainScreenComesBackAsItWas) {
    const std::string before_help = "a12\nkbc\n24.0\n1999\n3\n15\nr3\nb1200d\ne1219u\np1205e\n";
    for (const char* dismiss : {"z", "\n", "{right}", "{down}", "{f1}", "{x:113}", "{esc}"}) {
        SCOPED_TRACE(dismiss);
        std::string script = before_help + "h" + dismiss + "y2001\n";
        HeadlessRun run = run_headless(script);
        std::size_t at_h = script_keys(before_help).size();
        std::size_t after_help = at_h + 2;
        ASSERT_GT(run.pages.size(), after_help);
        EXPECT_EQ(run.pages[after_help].pixels, run.pages[at_h].pixels);
        EXPECT_EQ(run.state.loaded.table.cursor_step, 50);
        EXPECT_EQ(run.state.loaded.table.cursor_index, 0);
        EXPECT_EQ(run.state.form.year, "2001");  // the run went on after the page

        TextGrid grid = read_text_grid(run.pages[after_help]);
        struct Value {
            int row;
            int column;
            const char* text;
        };
        const Value values[] = {
            {8, 18, "     "}, {6, 55, "15"},  {10, 33, "1219U"}, {6, 21, "24.0"},
            {5, 70, "03"},    {4, 27, "A12"}, {10, 54, "1205E"}, {10, 15, "1200D"},
            {4, 61, "1999"},  {5, 26, "KBC"}, {12, 35, "3"},
        };
        for (const Value& v : values) {
            std::string text = v.text;
            EXPECT_EQ(cells_text(grid, v.row, v.column, static_cast<int>(text.size())), text)
                << "row " << v.row << " column " << v.column;
            for (std::size_t i = 0; i < text.size(); ++i)
                if (text[i] != ' ') {
                    EXPECT_EQ(grid.cells[v.row - 1][v.column - 1 + i].colour, 12);
                }
        }
        EXPECT_EQ(cells_text(grid, 23, 1, 28), "40   990315  1200D1219U1205E");
        EXPECT_EQ(cells_text(grid, 23, 50, 5), "3BC24");
        EXPECT_EQ(cells_text(grid, 23, 70, 3), "A12");
        EXPECT_EQ(cells_text(grid, 22, 1, 4), "ID  ");
        EXPECT_EQ(grid.cells[21][0].colour, 7);  // the labels are grey again
    }
}

}  // namespace
