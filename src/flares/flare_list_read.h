// What reading one flare list gives: the flares of the day asked for, and
// what was wrong with the rest.
#pragma once

#include <string>
#include <vector>

#include "flares/flare.h"

struct FlareListRead {
    std::vector<Flare> flares;  // every class, in the list's order
    int skipped_lines = 0;      // flare lines left out because they are broken
    std::string first_problem;  // what was wrong with the first of them
    std::string refusal;        // set when the whole list is not one of that day
};

// Counts a broken line; the first one's reason is kept for the message.
void note_skipped_line(FlareListRead& read, std::size_t line_number, const std::string& why);
