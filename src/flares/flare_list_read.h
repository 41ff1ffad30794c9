// What reading one flare list gives: the flares of the day asked for, and
// what was wrong with the rest, as data; flares/flare_day.h makes the words.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "flares/flare.h"

// Why a flare line was left out.
struct LineProblem {
    enum class Kind {
        cut_short,      // the line ends before the columns the flare needs
        class_unread,   // the class cannot be read
        time_not_hhmm,  // a time is neither HHMM nor ////
        date_unread,    // a CSV list's row whose date cannot be read
        no_heading,     // a CSV list whose first line names no flare's columns
    };
    Kind kind = Kind::cut_short;
    std::size_t line_number = 0;
    const char* time_name = "";  // time_not_hhmm: "begin", "max" or "end"
    std::string text;  // class_unread, time_not_hhmm, date_unread: the columns as they stand
};

// The most flares one day's list gives: the busiest days have had a few
// dozen X-ray flares, so a list with more is not one list of one day (a list
// copied into itself many times, say). Only so many are kept, which bounds
// the memory a list takes however large it is.
constexpr std::size_t kMostFlaresOfADay = 2000;

struct FlareListRead {
    std::vector<Flare> flares;                 // every class, in the list's order
    int beyond_most = 0;                       // flares of the day left out past kMostFlaresOfADay
    int skipped_lines = 0;                     // flare lines left out because they are broken
    std::optional<LineProblem> first_problem;  // what was wrong with the first of them
    std::optional<std::string> other_day;      // the whole list is of another day: its date line
};

// Counts a broken line; the first one's problem is kept.
void note_skipped_line(FlareListRead& read, LineProblem problem);

// Keeps the flare, or counts it when the day has kMostFlaresOfADay already.
void keep_flare(FlareListRead& read, const Flare& flare);
