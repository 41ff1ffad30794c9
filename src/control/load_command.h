// The N command's dialogue: the file name asked for in its field, the load
// (session/load_operation.h), and what it gave shown.
#pragma once

#include <string>

#include "screen/display.h"
#include "session/load_operation.h"
#include "session/state.h"

// What the dialogue leaves for the command dispatch to finish.
struct LoadShown {
    LoadResult result;        // the load, the notes and the form fields its header filled
    int echo_rows_below = 0;  // rows below row 8 that a very long typed name ran into
};

// Asks for a file name in the file-name field (row 8, column 18) and loads
// it. A name that cannot be opened shows "FILE NOT FOUND        " in the
// field; the load's notes and any refusal are on row 24; a loaded recording
// is plotted with its cursor. Cells beyond the field that a long typed name
// covered on row 8 (and on the rows below) get the main screen's labels
// back; the caller shows the values of the rows below again, and the fields
// the header filled. Throws SessionClosed when the load was stopped.
LoadShown load_command(Display& display, ProgramState& state);

// The same load for a file found rather than typed (the day keys' next or
// previous recording), opened by its path as the file system spells it: the
// field, the plot and row 24 as N leaves them when typed_name is typed.
LoadShown load_found_command(Display& display, ProgramState& state, const std::string& path,
                             const std::string& typed_name);

// Shows the name in the file-name field: a name that fits the field's 23
// cells as it is; a longer one runs on to the end of row 8 (cut there with
// "»"), with the rest of the row blank.
void show_file_name(Display& display, const std::string& name);
