// The two help pages and their waits for a key.
#include "screen/help_screen.h"

#include <array>
#include <cstddef>

#include "screen/main_screen.h"

namespace {

constexpr int kFirstRow = 2;
constexpr int kLastLineRow = 22;  // the page's own last line
constexpr int kTextColumn = 5;
// The first page's keys stand left of this many cells; its tables right of them.
constexpr std::size_t kLeftHalf_cells = 46;

struct PageLine {
    int row;
    const char* text;
};

// The right half of the first page: the importance of an event's duration
// and the definiteness of its rating.
constexpr PageLine kTables[] = {
    {2, "  Duration    Importance"}, {4, "< 19 minutes       1-"},
    {5, "  19 - 25          1"},     {6, "  26 - 32          1+"},
    {7, "  33 - 45          2"},     {8, "  46 - 85          2+"},
    {9, "  86 - 125         3"},     {10, "> 125 minutes      3+"},
    {12, "  Definiteness Rating"},   {14, "  Confidence   Definition"},
    {16, "  Questionable     0"},    {17, "  Possible         1"},
    {18, "  Fair             2"},    {19, "  Reasonable       3"},
    {20, "  Reasonably       4"},    {21, "   Definite"},
    {22, "  Definite         5"},
};

constexpr const char* kFirstLastLine = "* Hit Any Key to Return";
constexpr const char* kSecondLastLine = "* Hit H for the First Help Page, Any Other Key to Return";

// A page's rows, 1 to 25, each written from column 5 when it holds text.
using PageRows = std::array<std::string, kTextRows + 1>;

void write_page(Display& display, const PageRows& rows) {
    reset_viewport(display);  // so that the clear is not limited to the plot area
    clear_screen(display);
    // No colour is set: the page is drawn in the current text colour.
    for (int row = 1; row <= kTextRows; ++row)
        if (!rows[static_cast<std::size_t>(row)].empty())
            write_line_at(display, row, kTextColumn, rows[static_cast<std::size_t>(row)]);
}

PageRows first_page_rows(const HelpPages& pages) {
    PageRows rows;
    int row = kFirstRow;
    for (const std::vector<std::string>& block : pages.first) {
        for (const std::string& line : block) rows[static_cast<std::size_t>(row++)] = line;
        ++row;  // a blank row between keys
    }
    rows[kLastLineRow] = kFirstLastLine;
    for (const PageLine& table : kTables) {
        std::string& line = rows[static_cast<std::size_t>(table.row)];
        line.resize(kLeftHalf_cells, ' ');
        line += table.text;
    }
    return rows;
}

PageRows second_page_rows(const HelpPages& pages) {
    PageRows rows;
    int row = kFirstRow;
    for (const std::string& line : pages.second) rows[static_cast<std::size_t>(row++)] = line;
    rows[kLastLineRow] = kSecondLastLine;
    return rows;
}

}  // namespace

void show_help_screen(Display& display, const HelpPages& pages) {
    write_page(display, first_page_rows(pages));
    // Any key ends the wait, extended keys included; it is consumed, not a command.
    while (wait_key(display).empty()) {
    }
    draw_main_screen(display);
}

void show_view_help_screen(Display& display, const HelpPages& pages) {
    write_page(display, second_page_rows(pages));
    std::string key;
    while ((key = wait_key(display)).empty()) {
    }
    if (key == "h" || key == "H")
        show_help_screen(display, pages);  // which draws the main screen when it is dismissed
    else
        draw_main_screen(display);
}
