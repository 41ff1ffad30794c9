// The second help page, which may lead on to the first.
#include "screen/view_help_screen.h"

#include <string>

#include "screen/help_screen.h"
#include "screen/main_screen.h"

namespace {

struct HelpLine {
    int row;
    const char* text;  // printed from column 5
};

// The second page: the keys of the closer look at the plot.
constexpr HelpLine kViewHelpPage[] = {
    {2, "* Keys for a Closer Look at the Plot (? Shows This Page)"},
    // Several days and paths at once.
    {3, "  ] [ K  Next / Previous Day of the Station from the Folder; K: Next Series"},
    {4, "  +      Narrow the Plotted Time Span Around the Cursor (to 30 min)"},
    {5, "  -      Widen It Again, Back to the Whole Recording"},
    {6, "         Zoomed, the Span's Levels Fill the Plot; Scale Reads as Before"},
    {7, "  W      All Paths of the Date Stacked; Guides Add the Quiet-Day Curve"},
    {8, "  G      Guides On/Off: Hour Ticks, the Event's Begin, End and Peak,"},
    {9, "         and the Day's Solar Flares with Their Classes"},
    {10, "  X      Cursor to the Next Flare's Maximum; Class and Times on Row 24"},
    {11, "  A      Flares of Every Class, or Only Class C and Above"},
    {12, "  L      Level Scale: Linear, Logarithmic, dB (While Zoomed or Guided)"},
    {13, "  I      Save the Screen as a PNG Picture Next to the Recording"},
    {14, "  U      With the Guides: X-Ray Flux, Clock Check, Sunlit Path in Turn"},
    {15, "  Mouse  Click in the Plot: Cursor to the Nearest Sample"},
    {16, "  Wheel  Move the Cursor by the Current Step"},
    // The finder's proposals; R still writes the one taken.
    {17, "  V , . C Proposed Events On/Off, Cursor to Previous/Next, C Takes It"},
    {18, "* Flare Lists Beside or Here: YYYYMMDDevents.txt, Yearly Report, *flare*.csv"},
    // The guides' Sun layers, and the event's times from the cursor and the
    // review of the report.
    {19, "* Guides: X-Ray Flux Strip (A to X) on Top, the Path's Night Shaded"},
    {20, "  Ctrl+B/E/P  Cursor's Time into Begin/End/Peak (Shift/Ctrl/Both+Click)"},
    {21, "  T      Review the Report File; W There Withdraws This Run's Last Entry"},
    {22, "* Hit H for the First Help Page, Any Other Key to Return"},
};

}  // namespace

void show_view_help_screen(Display& display) {
    reset_viewport(display);
    clear_screen(display);
    for (const HelpLine& line : kViewHelpPage) write_line_at(display, line.row, 5, line.text);
    std::string key;
    while ((key = wait_key(display)).empty()) {
    }
    if (key == "h" || key == "H")
        show_help_screen(display);  // which draws the main screen when it is dismissed
    else
        draw_main_screen(display);
}
