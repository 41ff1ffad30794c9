// The fixed-column fields that both flare-list formats share: columns of a
// line, HHMM times and X-ray classes. Every reader checks a line's length
// before it takes a field, so nothing here reads past the line.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "flares/flare.h"
#include "flares/flare_list_read.h"

// Columns first to last (1-based, both included) of the line; only those
// that exist.
std::string_view line_columns(std::string_view line, std::size_t first, std::size_t last);

// A time field: four characters HHMM (00:00 to 23:59), or //// for a time the
// list does not know, with an optional qualifier letter before it.
struct TimeField {
    bool valid = false;             // false: neither HHMM nor ////
    std::optional<FlareTime> time;  // nothing for ////
};
TimeField read_time_field(std::string_view hhmm, char qualifier = ' ');

// The class letter and intensity, such as "M7.1": a letter A, B, C, M or X
// and a number of at most five characters. Nothing when it is not a class.
std::optional<Flare> read_flare_class(char letter, std::string_view intensity);

// Where one of a flare's times stands on a line: its name for a message, the
// column of its qualifier letter (0 when the list has none), its columns, and
// the time of the flare it gives.
struct TimeColumns {
    const char* name;
    std::size_t qualifier, first, last;
    std::optional<FlareTime> Flare::*time;
};

// Reads the flare's times from their columns, then puts the max and end on
// the next day where they come before the begin (before the max, when the
// begin is not known). False, with the problem's kind, time and text set,
// when a time is neither HHMM nor ////.
bool read_flare_times(std::string_view line, std::span<const TimeColumns> times, Flare& flare,
                      LineProblem& problem);

// The flare of a line of a list: its class from the letter and intensity
// (which stand in the columns class_first to class_last, named when they
// cannot be read), then its times. Nothing, with the problem set, when
// either cannot be read.
std::optional<Flare> read_flare_line(std::string_view line, char letter, std::string_view intensity,
                                     std::size_t class_first, std::size_t class_last,
                                     std::span<const TimeColumns> times, LineProblem& problem);
