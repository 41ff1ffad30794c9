// The two help pages: the commands of the program, and the keys of the
// closer look at the plot. The keys' lines come from the table of commands
// (control/commands.h), so that a key cannot be added and left off its page;
// each page adds its own frame (the first page's tables of importance and
// definiteness, both pages' last line).
#pragma once

#include <string>
#include <vector>

#include "screen/display.h"

// The keys' lines of both pages, in the order of the table of commands.
struct HelpPages {
    // The first page: a block of lines a key (or a group of keys), each
    // block one row below the last; at most 20 rows in all.
    std::vector<std::vector<std::string>> first;
    // The second page: the keys' lines one below the other, from row 2 to
    // row 21 at the most.
    std::vector<std::string> second;
};

// Shows the first help page until any key is pressed (the key is consumed),
// then draws the main screen afresh. The caller shows the values again.
void show_help_screen(Display& display, const HelpPages& pages);

// The second help page until a key is pressed: H goes on to the first help
// page (as the H command shows it), any other key is consumed. Either way
// the main screen is drawn afresh at the end; the caller shows the values
// again.
void show_view_help_screen(Display& display, const HelpPages& pages);
